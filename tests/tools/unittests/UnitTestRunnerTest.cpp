/*
 * These tests run the in-game unit test runner on small registered tests and check its report, its
 * exit code and the JSON result files it writes. A test fills the registry, then Run builds a
 * manager from it and a runner on that manager, and the files land under a temporary data folder.
 * Covered are passing and failing samples, a test that throws, one that never reports, and a
 * report that arrives after the runner is gone. The last test leaves the runner out and feeds a
 * node delegate directly.
 */
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "services/unittest/QvUnitTestNodeManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "tools/unittests/NodeDelegate.h"
#include "tools/unittests/SampleTests.h"
#include "tools/unittests/UnitTestRunner.h"

namespace {

using QvCore::UnitTest::QvUnitTestCallback;
using QvCore::UnitTest::QvUnitTestFunction;
using QvCore::UnitTest::QvUnitTestNodeInfo;
using QvCore::UnitTest::QvUnitTestNodeManager;
using QvCore::UnitTest::QvUnitTestRegistry;
using QvCore::UnitTest::UnitTestType;
using unittests::RunOutcome;
using unittests::RunReport;
using unittests::UnitTestRunner;

// Lets a test reach the silent test's callback after the run. The fixture clears it, so a non-null
// value means the silent test ran in the current test.
QvUnitTestCallback* gRunnerHeldCallback = nullptr;

void RunnerPassingTest(QvUnitTestCallback& callback) {
    callback.Success();
}
void RunnerThrowingTest(QvUnitTestCallback&) {
    throw std::runtime_error("lid jammed");
}
// Returns without reporting, so the runner has to wait until its frame limit ends the run.
void RunnerSilentTest(QvUnitTestCallback& callback) {
    gRunnerHeldCallback = &callback;
}

class UnitTestRunnerTest : public testing_support::EngineTest {
protected:
    // The data folder is redirected before a test body runs, so that result files go to the
    // temporary folder.
    UnitTestRunnerTest() {
        engine::Paths::SetDataFolder(m_folder.Path());
        gRunnerHeldCallback = nullptr;
    }
    // The path is reset in the destructor body, before the member m_folder is destroyed, so the
    // engine does not point at a folder that has gone.
    ~UnitTestRunnerTest() override { engine::Paths::Reset(); }

    // The old runner was built on the old manager, so it is released before the manager is
    // replaced. The manager is made at each call from the registry as it stands, so tests must be
    // registered beforehand.
    RunReport Run(int frameLimit = UnitTestRunner::kDefaultFrameLimit) {
        m_runner.reset();
        m_manager = std::make_unique<QvUnitTestNodeManager>(registry);
        m_runner = std::make_unique<UnitTestRunner>(*m_manager, frameLimit);
        return m_runner->Run();
    }
    // Releases the runner but leaves the manager in place, which is the state needed for a late
    // report.
    void EndRunner() { m_runner.reset(); }

    std::filesystem::path ResultsFile(const char* mode) const {
        return m_folder / "QvTools" / "tmp" /
               ("VorlaneUnitTestResults_" + std::string(mode) + ".json");
    }

    QvUnitTestRegistry registry;

private:
    testing_support::TempFolder m_folder;
    std::unique_ptr<QvUnitTestNodeManager> m_manager;
    // Members are destroyed in reverse order, so the runner goes before the manager it refers to.
    std::unique_ptr<UnitTestRunner> m_runner;
};

TEST_F(UnitTestRunnerTest, ThePassingSamplesPassAndWriteBothMapsResults) {
    unittests::RegisterPassingSamples(registry);
    const RunReport report = Run();

    EXPECT_EQ(report.outcome, RunOutcome::Passed);
    EXPECT_EQ(unittests::ExitCodeOf(report), 0);
    ASSERT_EQ(report.editTests.size(), 3u);
    for (const unittests::TestOutcome& test : report.editTests) {
        EXPECT_TRUE(test.finished && test.passed) << test.testName;
    }
    EXPECT_EQ(report.editTests.back().testName, "Reports three frames later");
    // The frame count follows from the last sample, which reports three frames after it was
    // started.
    EXPECT_EQ(report.framesRun, 3);
    // Play mode tests appear in the report as a count, not as outcomes, yet they still get a
    // result file of their own.
    EXPECT_EQ(report.playTestCount, 1);
    EXPECT_EQ(report.resultFiles,
              (std::vector<std::filesystem::path>{ResultsFile("EDIT"), ResultsFile("PLAY")}));
    EXPECT_TRUE(engine::Files::FileExists(ResultsFile("EDIT")));
    EXPECT_TRUE(engine::Files::FileExists(ResultsFile("PLAY")));
}

TEST_F(UnitTestRunnerTest, AFailingSampleFailsTheRunWhichStillRunsTheRest) {
    unittests::RegisterFailingSamples(registry);
    const RunReport report = Run();

    EXPECT_EQ(report.outcome, RunOutcome::Failed);
    EXPECT_EQ(unittests::ExitCodeOf(report), 1);
    ASSERT_EQ(report.editTests.size(), 3u);
    EXPECT_TRUE(report.editTests[0].passed);
    EXPECT_FALSE(report.editTests[1].passed);
    // A failed test is still a finished one; the two flags differ for a test that the run did not
    // reach.
    EXPECT_TRUE(report.editTests[1].finished);
    // The match stops at the colon, so the line number in the sample file may change without
    // breaking this check.
    EXPECT_THAT(report.editTests[1].firstFailure, testing::HasSubstr("SampleTests.cpp:"));
    EXPECT_TRUE(report.editTests[2].finished && report.editTests[2].passed);
}

struct EndedRunCase {
    const char* name;
    QvUnitTestFunction function;
    RunOutcome outcome;
    std::string error;
    int framesRun;
};

TEST_F(UnitTestRunnerTest, AThrowingOrSilentTestEndsTheRunNamingItAndTheResultsAreStillWritten) {
    // A throw ends the run before a frame has passed, hence 0 and the exception's text. Silence
    // uses up the limit of 5 frames handed to Run and leaves no error text.
    const EndedRunCase cases[] = {
        {"throws", &RunnerThrowingTest, RunOutcome::Threw, "lid jammed", 0},
        {"silent", &RunnerSilentTest, RunOutcome::TimedOut, "", 5},
    };
    for (const EndedRunCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Emptied for each case, otherwise the tests of the first case would be run again in the
        // second.
        registry = {};
        // Priorities 0, 1 and 2 match the order of registration and put the ending test in the
        // middle, with one test done before it and one left over.
        registry.Register({UnitTestType::EDIT_MODE, "G", "passes", 0}, "Tests", "passes",
                          &RunnerPassingTest);
        registry.Register({UnitTestType::EDIT_MODE, "G", entry.name, 1}, "Tests", entry.name,
                          entry.function);
        registry.Register({UnitTestType::EDIT_MODE, "G", "never run", 2}, "Tests", "never run",
                          &RunnerPassingTest);
        const RunReport report = Run(5);

        EXPECT_EQ(report.outcome, entry.outcome);
        EXPECT_EQ(unittests::ExitCodeOf(report), 1);
        // The culprit is named by group and test, for example "G/throws".
        EXPECT_EQ(report.culprit, "G/" + std::string(entry.name));
        EXPECT_EQ(report.error, entry.error);
        EXPECT_EQ(report.framesRun, entry.framesRun);
        ASSERT_EQ(report.editTests.size(), 3u);
        EXPECT_TRUE(report.editTests[0].passed);
        EXPECT_FALSE(report.editTests[2].finished);
        // The test that was not reached is still listed in the file, with a false result, so a
        // cut-off run cannot be read as complete.
        EXPECT_THAT(engine::Files::ReadText(ResultsFile("EDIT")).value_or(""),
                    testing::HasSubstr("\"TestName\": \"never run\",\n      \"Priority\": 2,\n"
                                       "      \"Result\": false"));
    }
}

TEST_F(UnitTestRunnerTest, AReportAfterTheRunnerHasGoneChangesNothing) {
    registry.Register({UnitTestType::EDIT_MODE, "G", "silent", 0}, "Tests", "silent",
                      &RunnerSilentTest);
    // One frame is enough: the silent test has been started and has handed over its callback, and
    // the run then times out.
    Run(1);
    EndRunner();
    ASSERT_NE(gRunnerHeldCallback, nullptr);
    gRunnerHeldCallback->Success();
    // The file was written as false when the run ended, and the late success does not alter it.
    EXPECT_THAT(engine::Files::ReadText(ResultsFile("EDIT")).value_or(""),
                testing::HasSubstr("\"Result\": false"));
}

// Which reports a node heard, and what it ends with.
struct ReportSequenceCase {
    const char* reports;  // 's' success, 'f' failure, in order
    bool result;
    int failureLine;  // line of the first failure report; 0 for none
};

TEST(NodeDelegateTest, AFailureStaysWhateverComesAfterIt) {
    // In "sf" the failure is the second report, so its line is 2 and the expected text is
    // "file.cpp:2 (Test)". In "ff" the first failure's line is kept, so it is 1.
    const ReportSequenceCase cases[] = {
        {"s", true, 0}, {"ss", true, 0}, {"fs", false, 1}, {"sf", false, 2}, {"ff", false, 1},
    };
    for (const ReportSequenceCase& entry : cases) {
        SCOPED_TRACE(entry.reports);
        QvUnitTestNodeInfo node(
            {"Tests", "method", &RunnerPassingTest, {UnitTestType::EDIT_MODE, "G", "test", 0}});
        unittests::NodeDelegate delegate(node);
        int line = 0;
        for (const char* report = entry.reports; *report; ++report) {
            // Raised before the report is made, so lines count from 1 and 0 is free to mean that
            // there was no failure.
            ++line;
            *report == 's' ? delegate.OnSuccess("Test", "file.cpp", line)
                           : delegate.OnFailure("Test", "file.cpp", line);
        }
        // True for the one-report case as well, so a single report is enough to finish the node.
        EXPECT_TRUE(node.GetOnFinishedCallback());
        EXPECT_EQ(node.GetOutputCallback(), entry.result);
        EXPECT_EQ(
            delegate.GetFirstFailure(),
            entry.failureLine ? "file.cpp:" + std::to_string(entry.failureLine) + " (Test)" : "");
    }
}

}  // namespace
