#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"

namespace QvCore::Input {

// The scene's input gating settings, read by the start-up object's input step: how many fingers
// the input controller tracks, and the pop-up templates whose kinds (the run-time class of the
// template's PopUpBase) block game input while one of them is open. Main thread only.
class CoreInputInterface final : public engine::Behaviour {
    ENGINE_COMPONENT(CoreInputInterface, "QvCore.Input.CoreInputInterface")
public:
    CoreInputInterface() = default;
    CoreInputInterface(const CoreInputInterface&) = default;

    int GetMaxFingerCount() const { return m_maxFingerCount; }
    bool GetStopInputDuringAds() const { return m_stopInputDuringAds; }
    const std::vector<engine::AssetRef<engine::GameObject>>& GetPopUpsToStopInput() const {
        return m_popUpsToStopInput;
    }

    static void Reflect(engine::TypeBuilder<CoreInputInterface>& t) {
        t.Field("m_maxFingerCount", &CoreInputInterface::m_maxFingerCount)
            .Field("m_stopInputDuringAds", &CoreInputInterface::m_stopInputDuringAds)
            .Field("m_popUpsToStopInput", &CoreInputInterface::m_popUpsToStopInput);
    }

    // Finger (or pointer button) indexes 0 to count - 1 are tracked.
    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<engine::AssetRef<engine::GameObject>> m_popUpsToStopInput;
};

}  // namespace QvCore::Input
