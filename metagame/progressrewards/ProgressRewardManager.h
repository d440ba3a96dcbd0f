#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/utils/MonoSingleton.h"

namespace QvGameplay {

// The per-level increases of the progress-reward bar, from the remote group
// progressRewardSettings.
struct ProgressRewardIncreases {
    // Percent added per completed level.
    std::int32_t progressTowardsRewardDefault = 0;
    // Percent for the level at that index; a negative entry uses the default.
    std::vector<std::int32_t> progressTowardsRewardOverride;
};

// The progress-reward rules: how much each completed level fills the bar towards the next
// reward item, and after how many levels each reward arrives. Main thread.
class ProgressRewardManager final : public QvCore::Utils::MonoSingleton<ProgressRewardManager> {
    ENGINE_COMPONENT(ProgressRewardManager, "QvGameplay.ProgressRewardManager")
public:
    static constexpr int TARGET_PERCENT = 100;
    // What GetUnlockByIndex answers when the bar can never fill.
    static constexpr int NEVER = -1;

    // The increases in force; without them every increase is 0.
    void ApplySettings(std::optional<ProgressRewardIncreases> increases) {
        m_increases = std::move(increases);
    }

    // The override for this level when there is one and it is 0 or more, else the default.
    int GetRewardIncreaseForLevel(int levelCompletionIndex) const;
    int GetDefaultReward() const;
    // The number of completed levels after which the reward at `index` of the reward list
    // arrives, each reward filling from 0: 0 for a negative index, NEVER when the increases
    // stop adding before the bar is full.
    int GetUnlockByIndex(int index) const;

private:
    std::optional<ProgressRewardIncreases> m_increases;
};

}  // namespace QvGameplay
