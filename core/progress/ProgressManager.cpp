/*
 * Tracks the current level and stage, loading both from the core facade at construction and
 * storing them again on each change. Starting, completing or failing a stage also sends an
 * analytics event, if a factory was given.
 */
#include "core/progress/ProgressManager.h"

#include "core/facade/Umbrella.h"
#include "core/progress/GameCoreEvents.h"

namespace QvGameCore::Progress {

using QvCore::Umbrella;

ProgressManager::ProgressManager(LevelProgressEventFactory makeEvent)
    : m_makeEvent(std::move(makeEvent)),
      m_currentLevel(Umbrella::Core().GetInt(LEVEL_KEY, 0)),
      m_currentStage(Umbrella::Core().GetInt(STAGE_KEY, 0)) {}

void ProgressManager::StartStage(int stageNumber) {
    Report(m_currentLevel, StageToReport(stageNumber), ProgressState::START);
}

bool ProgressManager::CompleteStage(int levelSize, int, int stageNumber) {
    // Taken before the counters move, so the report below names the level just played and not the
    // next one.
    const int level = m_currentLevel;
    const int stage = StageToReport(stageNumber);
    SetStage(m_currentStage + 1);
    // With levelSize 3 and stage 2, the stage becomes 3 and the level is complete. A size below 1
    // never completes a level.
    const bool levelCompleted = levelSize >= 1 && m_currentStage >= levelSize;
    if (levelCompleted) {
        SetStage(0);
        SetLevel(level + 1);
        // Raised after both values are stored, so listeners already see the new level and stage 0.
        Events::GameCoreEvents::SendLevelCompletedEvent();
    }
    Report(level, stage, ProgressState::COMPLETE);
    return levelCompleted;
}

void ProgressManager::FailStage(int, int stageNumber) {
    Report(m_currentLevel, StageToReport(stageNumber), ProgressState::FAIL);
}

void ProgressManager::OverrideLevel(int level) {
    SetLevel(level);
}

void ProgressManager::OverrideStage(int stage) {
    SetStage(stage);
}

void ProgressManager::SetLevel(int level) {
    m_currentLevel = level;
    Umbrella::Core().SetInt(LEVEL_KEY, level);
}

void ProgressManager::SetStage(int stage) {
    m_currentStage = stage;
    Umbrella::Core().SetInt(STAGE_KEY, stage);
}

void ProgressManager::Report(int level, int stage, ProgressState state) {
    if (m_makeEvent) {
        Umbrella::Analytics().AddEvent(m_makeEvent(level, stage, state));
    }
}

}  // namespace QvGameCore::Progress
