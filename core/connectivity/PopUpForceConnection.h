#pragma once

#include "core/ui/PopUpBase.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvCore::UI {

// The pop-up that stops offline play: every CHECK_TIME seconds of game time it asks whether the
// device is still offline and, with m_autoCloseWhenConnection, closes itself (with its sound)
// once it is online. The back button does not close it. Main thread.
class PopUpForceConnection final : public PopUpBase {
    ENGINE_COMPONENT(PopUpForceConnection, "QvCore.UI.PopUpForceConnection")
public:
    static constexpr float CHECK_TIME = 1.0f;

    PopUpForceConnection() = default;
    // The settings; the copy's timer starts afresh.
    PopUpForceConnection(const PopUpForceConnection& other)
        : PopUpBase(other), m_autoCloseWhenConnection(other.m_autoCloseWhenConnection) {}

    static void Reflect(engine::TypeBuilder<PopUpForceConnection>& t) {
        t.Field("m_autoCloseWhenConnection", &PopUpForceConnection::m_autoCloseWhenConnection);
    }

    bool AllowHardBackButtonPress() const override { return false; }

    bool m_autoCloseWhenConnection = true;

protected:
    void Update() override;

private:
    float m_timer = 0.0f;
};

}  // namespace QvCore::UI
