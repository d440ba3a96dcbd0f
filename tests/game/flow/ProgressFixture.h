/*
 * Places a logging progress record behind the game core facade, so stage starts and completions
 * appear in the same trace as the rest of a test's entries. The factory is set before the umbrella
 * is initialised, so the record made for the facade is the logging one.
 */
#pragma once

#include <memory>
#include <string>

#include "core/facade/GameCoreAccess.h"
#include "core/facade/Umbrella.h"
#include "core/progress/ProgressManager.h"
#include "support/EngineTest.h"

namespace flow_test {

// The real progress record, its steps written to a call log as "Progress.StartStage" and
// "Progress.CompleteStage(levelSize)".
class TracedProgress final : public QvGameCore::Progress::IProgressManager {
public:
    explicit TracedProgress(testing_support::CallLog& log) : m_log(log) {}

    int GetCurrentLevel() override { return m_record.GetCurrentLevel(); }
    int GetCurrentStage() override { return m_record.GetCurrentStage(); }
    void StartStage(int stageNumber) override {
        // Logged before the call is passed on, so the entry stands ahead of anything the record
        // sets off.
        m_log.Add("Progress.StartStage");
        m_record.StartStage(stageNumber);
    }
    bool CompleteStage(int levelSize, int score, int stageNumber) override {
        m_log.Add("Progress.CompleteStage(" + std::to_string(levelSize) + ")");
        return m_record.CompleteStage(levelSize, score, stageNumber);
    }
    void FailStage(int score, int stageNumber) override { m_record.FailStage(score, stageNumber); }
    // Leaves no entry, so a test can choose its level without changing the trace it compares.
    void OverrideLevel(int level) override { m_record.OverrideLevel(level); }
    void OverrideStage(int stage) override { m_record.OverrideStage(stage); }

private:
    testing_support::CallLog& m_log;
    QvGameCore::Progress::ProgressManager m_record;
};

// A fresh engine with the game core registered behind the facade; the facade is dropped after
// the engine.
class ProgressFixture : public testing_support::EngineTest {
protected:
    ProgressFixture() {
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
            [this] { return std::make_unique<TracedProgress>(trace); });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
        // The factory captures this fixture, so it is emptied before the fixture goes.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // Valid between the constructor, which initialises the umbrella, and the reset in TearDown.
    static QvCore::Facade::ProgressManagerAccess& Progress() {
        return QvCore::Umbrella::GameCore().ProgressManager();
    }

    testing_support::CallLog trace;
};

}  // namespace flow_test
