#pragma once

#include "core/utils/BaseBehaviour.h"

namespace QvCore::UI {

// Stops scaled time while it exists: each one counts itself in when created (the time scale
// becomes 0) and out when destroyed; the time scale returns to 1 once none is left. Main thread.
class PauseTimeScale final : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(PauseTimeScale, "QvCore.UI.PauseTimeScale")
public:
    PauseTimeScale() = default;
    PauseTimeScale(const PauseTimeScale& other) : Utils::BaseBehaviour(other) {}

    static int GetPauseCount() { return m_pauseCount; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline int m_pauseCount = 0;
    bool m_counted = false;
};

}  // namespace QvCore::UI
