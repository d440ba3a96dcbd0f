#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/unittest/QvUnitTestNodeManager.h"
#include "tools/unittests/NodeDelegate.h"

namespace unittests {

enum class RunOutcome {
    Passed,    // every edit-mode test reported success
    Failed,    // every edit-mode test reported, at least one a failure
    Threw,     // a test's exception ended the run
    TimedOut,  // a test had not reported when the frame limit was reached
};

struct TestOutcome {
    std::string groupName;
    std::string testName;
    bool finished = false;
    bool passed = false;
    std::string firstFailure;  // where the first failure was reported, if one was
};

struct RunReport {
    RunOutcome outcome = RunOutcome::Passed;
    // "<group>/<test>" that threw or never reported, and what its exception said.
    std::string culprit;
    std::string error;
    int framesRun = 0;
    std::vector<TestOutcome> editTests;  // in run order
    int playTestCount = 0;               // discovered, not run
    std::vector<std::filesystem::path> resultFiles;
};

// Hosts a manager's edit-mode run on the current engine: gives every node's callback a
// delegate, steps frames until the run ends or `frameLimit` frames have run, then writes the
// results of each map ("EDIT", "PLAY"). Play-mode tests are not run. Detaches the delegates when
// destroyed, so a late report does nothing. Main thread only.
class UnitTestRunner {
public:
    static constexpr int kDefaultFrameLimit = 600;
    static constexpr const char* EDIT_MODE_TEXT = "EDIT";
    static constexpr const char* PLAY_MODE_TEXT = "PLAY";

    UnitTestRunner(QvCore::UnitTest::QvUnitTestNodeManager& manager, int frameLimit);
    ~UnitTestRunner();
    UnitTestRunner(const UnitTestRunner&) = delete;
    UnitTestRunner& operator=(const UnitTestRunner&) = delete;

    RunReport Run();

private:
    void AttachDelegates(QvCore::UnitTest::QvUnitTestGroupMap* map);
    static std::string NameOf(const QvCore::UnitTest::QvUnitTestNodeInfo& node);

    QvCore::UnitTest::QvUnitTestNodeManager& m_manager;
    int m_frameLimit;
    std::vector<std::unique_ptr<NodeDelegate>> m_delegates;
};

// 0 when every test passed, else 1.
int ExitCodeOf(const RunReport& report);

}  // namespace unittests
