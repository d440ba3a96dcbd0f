#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/events/Event.h"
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

    // Reads the remote group progressRewardSettings of the current settings document; nullopt
    // when the document has none.
    using SettingsSource = std::function<std::optional<ProgressRewardIncreases>()>;

    // The program sets it at start-up; the manager applies what it reads at its wake and at
    // every settings update.
    static void SetSettingsSource(SettingsSource source) { s_settings = std::move(source); }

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

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void ReadSettings();

    static inline SettingsSource s_settings;

    std::optional<ProgressRewardIncreases> m_increases;
    QvCore::Events::Subscription m_settingsUpdated;
};

}  // namespace QvGameplay
