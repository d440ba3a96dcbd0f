/*
 * Adds up frame time and checks the connection whenever the sum reaches CHECK_TIME.
 */
#include "core/connectivity/PopUpForceConnection.h"

#include "core/facade/Umbrella.h"
#include "engine/time/Time.h"

namespace QvCore::UI {

void PopUpForceConnection::Update() {
    m_timer += engine::Time::DeltaTime();
    if (m_timer < CHECK_TIME) {
        return;
    }
    // The excess is dropped: a sum of 1.1 restarts at 0.
    m_timer = 0.0f;
    if (m_autoCloseWhenConnection && !Umbrella::Core().IsAirplaneMode()) {
        Close(true);
    }
}

}  // namespace QvCore::UI
