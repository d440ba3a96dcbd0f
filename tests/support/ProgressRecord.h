/*
 * Level and stage are plain public numbers that a test sets directly or through the override
 * calls; starting, completing or failing a stage leaves both unchanged, and completing one reports
 * false.
 */
#pragma once

#include "core/gamecore/IProgressManager.h"

namespace testing_support {

// A progress record that only holds level and stage.
class ProgressRecord final : public QvGameCore::Progress::IProgressManager {
public:
    int level = 0;
    int stage = 0;
    int GetCurrentLevel() override { return level; }
    int GetCurrentStage() override { return stage; }
    void StartStage(int) override {}
    bool CompleteStage(int, int, int) override { return false; }
    void FailStage(int, int) override {}
    void OverrideLevel(int newLevel) override { level = newLevel; }
    void OverrideStage(int newStage) override { stage = newStage; }
};

}  // namespace testing_support
