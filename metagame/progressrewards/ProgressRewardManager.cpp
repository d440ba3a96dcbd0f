#include "metagame/progressrewards/ProgressRewardManager.h"

#include "core/events/GameSettingsEvents.h"

namespace QvGameplay {

void ProgressRewardManager::Init() {
    m_settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Subscribe(
        [this] { ReadSettings(); });
    ReadSettings();
}

void ProgressRewardManager::OnDestroy() {
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Unsubscribe(m_settingsUpdated);
    MonoSingleton::OnDestroy();
}

void ProgressRewardManager::ReadSettings() {
    if (s_settings) {
        ApplySettings(s_settings());
    }
}

int ProgressRewardManager::GetDefaultReward() const {
    return m_increases ? m_increases->progressTowardsRewardDefault : 0;
}

int ProgressRewardManager::GetRewardIncreaseForLevel(int levelCompletionIndex) const {
    if (m_increases) {
        const std::vector<std::int32_t>& overrides = m_increases->progressTowardsRewardOverride;
        if (levelCompletionIndex >= 0 &&
            levelCompletionIndex < static_cast<int>(overrides.size()) &&
            overrides[static_cast<std::size_t>(levelCompletionIndex)] >= 0) {
            return overrides[static_cast<std::size_t>(levelCompletionIndex)];
        }
    }
    return GetDefaultReward();
}

int ProgressRewardManager::GetUnlockByIndex(int index) const {
    const int overrideCount =
        m_increases ? static_cast<int>(m_increases->progressTowardsRewardOverride.size()) : 0;
    const bool defaultAdds = GetDefaultReward() > 0;
    int level = 0;
    for (int reward = 0; reward <= index; ++reward) {
        std::int64_t sum = 0;
        do {
            if (level >= overrideCount && !defaultAdds) {
                return NEVER;
            }
            sum += GetRewardIncreaseForLevel(level);
            ++level;
        } while (sum < TARGET_PERCENT);
    }
    return level;
}

}  // namespace QvGameplay
