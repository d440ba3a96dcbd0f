#pragma once

namespace QvGameCore::Progress {

// The player's progress record (level and stage, from 0) as the facade reaches it. Main thread.
class IProgressManager {
public:
    virtual ~IProgressManager() = default;
    virtual int GetCurrentLevel() = 0;
    virtual int GetCurrentStage() = 0;
    // A negative stageNumber means the current stage.
    virtual void StartStage(int stageNumber) = 0;
    // True when the level was completed.
    virtual bool CompleteStage(int levelSize, int score, int stageNumber) = 0;
    virtual void FailStage(int score, int stageNumber) = 0;
    virtual void OverrideLevel(int level) = 0;
    virtual void OverrideStage(int stage) = 0;
};

}  // namespace QvGameCore::Progress
