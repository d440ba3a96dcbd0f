/*
 * A static count shared by all instances decides when time runs again.
 */
#include "core/ui/PauseTimeScale.h"

#include "engine/time/Time.h"

namespace QvCore::UI {

void PauseTimeScale::Awake() {
    m_counted = true;
    ++m_pauseCount;
    engine::Time::SetTimeScale(0.0f);
}

void PauseTimeScale::OnDestroy() {
    Utils::BaseBehaviour::OnDestroy();
    // An instance that never ran Awake must not lower the count.
    if (!m_counted) {
        return;
    }
    m_counted = false;
    if (--m_pauseCount <= 0) {
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace QvCore::UI
