#pragma once

#include <functional>
#include <memory>

#include "core/gamecore/IProgressManager.h"
#include "core/services/AnalyticsServices.h"

namespace QvGameCore::Progress {

// The steps of a level reported to analytics.
enum class ProgressState {
    START = 0,
    COMPLETE = 1,
    FAIL = 2,
};

// Makes the analytics level-progress event of one step (the analytics side owns the schema).
using LevelProgressEventFactory = std::function<std::shared_ptr<QvCore::Services::ClosedSchema>(
    int level, int stage, ProgressState state)>;

// The player's place in the game: level and stage, both from 0, read from save data when the
// record is made and written through the facade's save values at every change. Every step is
// reported as a level-progress event through the facade's analytics access. Main thread only.
class ProgressManager final : public IProgressManager {
public:
    static constexpr const char* LEVEL_KEY = "progress_manager_level_index";
    static constexpr const char* STAGE_KEY = "progress_manager_stage_index";

    // Without an event factory no events are made.
    explicit ProgressManager(LevelProgressEventFactory makeEvent = {});

    int GetCurrentLevel() override { return m_currentLevel; }
    int GetCurrentStage() override { return m_currentStage; }
    void StartStage(int stageNumber) override;
    // The stage moves on; reaching levelSize (when at least 1) completes the level: stage 0 of
    // the next level and GameCoreEvents.LevelCompleted. `score` is not used.
    bool CompleteStage(int levelSize, int score, int stageNumber) override;
    void FailStage(int score, int stageNumber) override;
    void OverrideLevel(int level) override;
    void OverrideStage(int stage) override;

private:
    int StageToReport(int stageNumber) const {
        return stageNumber >= 0 ? stageNumber : m_currentStage;
    }
    void SetLevel(int level);
    void SetStage(int stage);
    void Report(int level, int stage, ProgressState state);

    LevelProgressEventFactory m_makeEvent;
    int m_currentLevel;
    int m_currentStage;
};

}  // namespace QvGameCore::Progress
