#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvCore::Input {

// The scene's input gating settings, read by the start-up object's input step: how many fingers
// the input controller tracks. Main thread only.
class CoreInputInterface final : public engine::Behaviour {
    ENGINE_COMPONENT(CoreInputInterface, "QvCore.Input.CoreInputInterface")
public:
    CoreInputInterface() = default;
    CoreInputInterface(const CoreInputInterface&) = default;

    int GetMaxFingerCount() const { return m_maxFingerCount; }
    bool GetStopInputDuringAds() const { return m_stopInputDuringAds; }

    static void Reflect(engine::TypeBuilder<CoreInputInterface>& t) {
        t.Field("m_maxFingerCount", &CoreInputInterface::m_maxFingerCount)
            .Field("m_stopInputDuringAds", &CoreInputInterface::m_stopInputDuringAds);
    }

    // Finger (or pointer button) indexes 0 to count - 1 are tracked.
    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
};

}  // namespace QvCore::Input
