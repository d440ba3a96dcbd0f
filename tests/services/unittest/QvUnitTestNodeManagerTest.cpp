/*
 * Drives a unit-test runner with small registered functions that log their name and frame, so one
 * global log shows what ran, in which order and when. Functions go into a registry, StartRun
 * builds the manager from it, gives each node a marking delegate and starts the awaiting routine.
 * A function's report travels through its callback to the delegate, which marks the node and lets
 * the run move on. Registration has to come before StartRun, and the fixture clears the global
 * state before each of its tests.
 */
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/time/Time.h"
#include "services/unittest/QvUnitTestNodeManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using QvCore::UnitTest::QvUnitTestCallback;
using QvCore::UnitTest::QvUnitTestGroupMap;
using QvCore::UnitTest::QvUnitTestNodeInfo;
using QvCore::UnitTest::QvUnitTestNodeManager;
using QvCore::UnitTest::QvUnitTestRegistry;
using QvCore::UnitTest::UnitTestType;
using testing::ElementsAre;

namespace {

// What the registered test functions of this file did: "<test name>@<frame>".
std::vector<std::string> gUnitTestRunLog;
// Not owned, and null until HoldingUnitTest runs. The fixture's constructor resets it, because a
// pointer left by an earlier test would refer to a callback that is gone.
QvUnitTestCallback* gHeldUnitTestCallback = nullptr;

// The frame suffix makes waiting visible as well as order: a test that starts after four frames is
// logged as "c@4".
void LogUnitTestRun(const std::string& name) {
    gUnitTestRunLog.push_back(name + "@" + std::to_string(engine::Time::FrameCount()));
}

// The letter is a template argument, so each letter yields a separate plain function and the log
// can tell them apart without the callback carrying a name.
template <char Name>
void PassingUnitTest(QvUnitTestCallback& callback) {
    LogUnitTestRun(std::string(1, Name));
    callback.Success();
}

template <char Name>
void FailingUnitTest(QvUnitTestCallback& callback) {
    LogUnitTestRun(std::string(1, Name));
    callback.Failed();
}

// Reports only when the test body calls the held callback.
void HoldingUnitTest(QvUnitTestCallback& callback) {
    LogUnitTestRun("held");
    // The address is used after this function has returned, so it stays usable only while the
    // manager that holds the node is alive.
    gHeldUnitTestCallback = &callback;
}

void ThrowingUnitTest(QvUnitTestCallback&) {
    LogUnitTestRun("throws");
    // Leaves without reporting, so the node stays unmarked and the run can end only through the
    // exception.
    throw std::runtime_error("the crate broke");
}

// A recording double of the tool's delegate: marks its node finished with the outcome.
class UnitTestMarkingDelegate final : public QvUnitTestCallback::IDelegate {
public:
    explicit UnitTestMarkingDelegate(QvUnitTestNodeInfo& node) : m_node(node) {}
    void OnSuccess(std::string_view, std::string_view, int) override { Mark(true); }
    void OnFailure(std::string_view, std::string_view, int) override { Mark(false); }

private:
    void Mark(bool success) {
        // The outcome goes in before the finished flag, so a node seen as finished already has its
        // result.
        m_node.SetOutputCallback(success);
        m_node.SetOnFinishedCallback(true);
    }
    QvUnitTestNodeInfo& m_node;
};

// Awaits a run and keeps what its exception said.
class UnitTestRunAwaiter final : public engine::Behaviour {
    ENGINE_COMPONENT(UnitTestRunAwaiter, "Tests.UnitTestRunAwaiter")
public:
    bool done = false;
    std::string error;

    // The routine keeps the raw manager pointer across suspensions, so the manager has to outlive
    // the run.
    engine::Routine Await(QvUnitTestNodeManager* manager) {
        try {
            co_await manager->RunAllMethodsEdit();
        } catch (const std::exception& thrown) {
            error = thrown.what();
        }
        // Reached after a normal end and after a caught exception alike, so a test that cares
        // about the difference has to look at the error text too.
        done = true;
    }
};

// A recording delegate for the callback's own test.
struct UnitTestCallerLog final : QvUnitTestCallback::IDelegate {
    std::vector<std::string> reports;
    void OnSuccess(std::string_view name, std::string_view path, int line) override {
        Add("success", name, path, line);
    }
    void OnFailure(std::string_view name, std::string_view path, int line) override {
        Add("failure", name, path, line);
    }
    // Cuts the path down to its file name, since the folder part depends on where the build ran.
    // The function name is searched for "TestBody", the method GoogleTest generates for a test,
    // because compilers spell the full name differently. A report then reads like "success
    // Some.cpp:12 in the test body".
    void Add(const char* kind, std::string_view name, std::string_view path, int line) {
        reports.push_back(
            std::string(kind) + " " + std::filesystem::path(path).filename().string() + ":" +
            std::to_string(line) +
            (std::string_view(name).find("TestBody") != std::string_view::npos ? " in the test body"
                                                                               : " elsewhere"));
    }
};

class UnitTestManagerTest : public testing_support::EngineTest {
protected:
    // The temporary folder is a member and so exists before this body runs. Pointing the data
    // folder at it keeps result files out of the real one.
    UnitTestManagerTest() {
        engine::Paths::SetDataFolder(m_folder.Path());
        gUnitTestRunLog.clear();
        gHeldUnitTestCallback = nullptr;
    }
    // Runs before the members are destroyed, so the global data folder no longer names the
    // temporary folder when that goes away.
    ~UnitTestManagerTest() override { engine::Paths::Reset(); }

    void Add(UnitTestType type, const std::string& group, const std::string& test, int priority,
             QvCore::UnitTest::QvUnitTestFunction function) {
        registry.Register({type, group, test, priority}, "UnitTestManagerTest", test, function);
    }

    // Builds the manager, marks every node through a delegate and starts the edit-mode run.
    QvUnitTestNodeManager& StartRun() {
        m_manager = std::make_unique<QvUnitTestNodeManager>(registry);
        for (QvUnitTestGroupMap* map :
             {m_manager->GetNodeInfoGroupEDIT(), m_manager->GetNodeInfoGroupPLAY()}) {
            for (QvUnitTestGroupMap::Group& group : map ? *map : m_noGroups) {
                for (QvUnitTestNodeInfo& node : group.nodes) {
                    // The callback receives the delegate's raw address. Separate heap objects keep
                    // that address valid when the vector grows.
                    m_delegates.push_back(std::make_unique<UnitTestMarkingDelegate>(node));
                    node.GetCallback().Initialise(m_delegates.back().get());
                }
            }
        }
        // The delegates have to be in place by now: the routine runs at once up to its first wait,
        // so tests that report immediately have finished before StartRoutine returns.
        awaiter->StartRoutine(awaiter->Await(m_manager.get()));
        return *m_manager;
    }

    static std::vector<std::string> GroupNames(const QvUnitTestGroupMap& map) {
        std::vector<std::string> names;
        for (const QvUnitTestGroupMap::Group& group : map) {
            names.push_back(group.name);
        }
        return names;
    }

    // Two levels below the data folder. Tests check the parent to show that a refused or empty
    // save creates no folder at all.
    std::filesystem::path ResultsFolder() const { return m_folder / "QvTools" / "tmp"; }

    QvUnitTestRegistry registry;
    UnitTestRunAwaiter* awaiter =
        engine::GameObject::Create("awaiter")->AddComponent<UnitTestRunAwaiter>();

private:
    testing_support::TempFolder m_folder;
    QvUnitTestGroupMap m_noGroups;
    std::unique_ptr<QvUnitTestNodeManager> m_manager;
    // Declared after the manager so that the delegates, which refer to its nodes, are destroyed
    // first.
    std::vector<std::unique_ptr<UnitTestMarkingDelegate>> m_delegates;
};

TEST_F(UnitTestManagerTest, NoTestsLeaveBothMapsAbsentEndTheRunAtOnceAndWriteNoFile) {
    QvUnitTestNodeManager& manager = StartRun();
    EXPECT_EQ(manager.GetNodeInfoGroupEDIT(), nullptr);
    EXPECT_EQ(manager.GetNodeInfoGroupPLAY(), nullptr);
    // No frame has passed since StartRun, so an empty run ends without suspending.
    EXPECT_TRUE(awaiter->done);

    const QvUnitTestGroupMap empty;
    // A null map and an empty one are both accepted and both write nothing.
    QvUnitTestNodeManager::SaveToJson(nullptr, "EDIT");
    QvUnitTestNodeManager::SaveToJson(&empty, "EDIT");
    EXPECT_FALSE(std::filesystem::exists(ResultsFolder().parent_path()));
}

TEST_F(UnitTestManagerTest, ATestWithoutAFunctionIsRefused) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(
        registry.Register({UnitTestType::EDIT_MODE, "G", "none", 0}, "Class", "none", nullptr));
    EXPECT_TRUE(registry.GetMethods().empty());
    // The error names the test as class and method joined by a dot, built from the second and
    // third arguments of Register.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Class.none not registered"));
}

TEST_F(UnitTestManagerTest, OneGroupNameOfBothTypesLandsInEachMapUnderThatName) {
    Add(UnitTestType::EDIT_MODE, "Shared", "edit", 0, &PassingUnitTest<'e'>);
    Add(UnitTestType::PLAY_MODE, "Shared", "play", 0, &PassingUnitTest<'p'>);
    Add(UnitTestType::EDIT_MODE, "EditOnly", "other", 0, &PassingUnitTest<'o'>);
    QvUnitTestNodeManager& manager = StartRun();

    ASSERT_NE(manager.GetNodeInfoGroupEDIT(), nullptr);
    ASSERT_NE(manager.GetNodeInfoGroupPLAY(), nullptr);
    // "EditOnly" was registered after "Shared" but comes first, so groups are sorted by name and
    // do not keep registration order.
    EXPECT_THAT(GroupNames(*manager.GetNodeInfoGroupEDIT()), ElementsAre("EditOnly", "Shared"));
    EXPECT_THAT(GroupNames(*manager.GetNodeInfoGroupPLAY()), ElementsAre("Shared"));
    const auto* edit = manager.GetNodeInfoGroupEDIT()->Find("Shared");
    const auto* play = manager.GetNodeInfoGroupPLAY()->Find("Shared");
    ASSERT_TRUE(edit && play);
    ASSERT_EQ(edit->size(), 1u);
    ASSERT_EQ(play->size(), 1u);
    EXPECT_EQ(edit->front().GetTestName(), "edit");
    EXPECT_EQ(play->front().GetTestName(), "play");
    // Play-mode tests are never run.
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("o@0", "e@0"));
}

// Each function's digit is its expected place in the run, while registration is scrambled. Within
// "Zebra" priority -1 runs before 2. Within "apple" priority 0 runs first, then the two tests of
// priority 1 in the order they were registered, which an unstable sort could swap.
TEST_F(UnitTestManagerTest, GroupsRunInCultureAwareOrderThenByPriorityKeepingTiesInOrder) {
    Add(UnitTestType::EDIT_MODE, "Zebra", "z-late", 2, &PassingUnitTest<'6'>);
    Add(UnitTestType::EDIT_MODE, "apple", "a-one", 1, &PassingUnitTest<'2'>);
    Add(UnitTestType::EDIT_MODE, "mango", "m", 0, &PassingUnitTest<'4'>);
    Add(UnitTestType::EDIT_MODE, "Zebra", "z-early", -1, &PassingUnitTest<'5'>);
    Add(UnitTestType::EDIT_MODE, "apple", "a-one-too", 1, &PassingUnitTest<'3'>);
    Add(UnitTestType::EDIT_MODE, "apple", "a-zero", 0, &PassingUnitTest<'1'>);
    QvUnitTestNodeManager& manager = StartRun();

    // Byte order would put "Zebra" first.
    EXPECT_THAT(GroupNames(*manager.GetNodeInfoGroupEDIT()),
                ElementsAre("apple", "mango", "Zebra"));
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("1@0", "2@0", "3@0", "4@0", "5@0", "6@0"));
    EXPECT_TRUE(awaiter->done);
}

TEST_F(UnitTestManagerTest, ATestThatReportedLetsTheNextStartInTheSameFrameAndASilentOneHolds) {
    Add(UnitTestType::EDIT_MODE, "G", "first", 0, &PassingUnitTest<'a'>);
    Add(UnitTestType::EDIT_MODE, "G", "held", 1, &HoldingUnitTest);
    Add(UnitTestType::EDIT_MODE, "G", "last", 2, &PassingUnitTest<'c'>);
    QvUnitTestNodeManager& manager = StartRun();
    // The first test reported inside its own call, so the held one starts in frame 0 as well. It
    // never reports by itself, so the last test has to wait.
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("a@0", "held@0"));

    Frames(3);
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("a@0", "held@0"));
    ASSERT_NE(manager.GetRunningNode(), nullptr);
    EXPECT_EQ(manager.GetRunningNode()->GetTestName(), "held");

    // Marks the node from outside the run. The waiting routine notices on the next frame, and with
    // three frames already passed the last test is logged at 4.
    gHeldUnitTestCallback->Success();
    Frames(1);
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("a@0", "held@0", "c@4"));
    EXPECT_TRUE(awaiter->done);
    // A run that ends normally clears the running node, unlike one ended by an exception.
    EXPECT_EQ(manager.GetRunningNode(), nullptr);

    // Nodes keep their state: a second run invokes every test without waiting.
    awaiter->done = false;
    awaiter->StartRoutine(awaiter->Await(&manager));
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("a@0", "held@0", "c@4", "a@4", "held@4", "c@4"));
    EXPECT_TRUE(awaiter->done);
}

TEST_F(UnitTestManagerTest, AThrowingTestEndsTheRunWithItsError) {
    Add(UnitTestType::EDIT_MODE, "G", "first", 0, &PassingUnitTest<'a'>);
    Add(UnitTestType::EDIT_MODE, "G", "throws", 1, &ThrowingUnitTest);
    Add(UnitTestType::EDIT_MODE, "G", "never", 2, &PassingUnitTest<'n'>);
    QvUnitTestNodeManager& manager = StartRun();
    Frames(2);

    EXPECT_TRUE(awaiter->done);
    EXPECT_EQ(awaiter->error, "the crate broke");
    EXPECT_THAT(gUnitTestRunLog, ElementsAre("a@0", "throws@0"));
    // After an exception the running node still points at the test that threw, which tells a
    // caller where the run stopped.
    ASSERT_NE(manager.GetRunningNode(), nullptr);
    EXPECT_EQ(manager.GetRunningNode()->GetTestName(), "throws");
}

TEST_F(UnitTestManagerTest, TheResultsFileHoldsThePassedMapInRunOrderUnderTheModeText) {
    Add(UnitTestType::EDIT_MODE, "Codec", "second", 1, &PassingUnitTest<'s'>);
    Add(UnitTestType::EDIT_MODE, "Codec", "first", 0, &FailingUnitTest<'f'>);
    Add(UnitTestType::EDIT_MODE, "Audio", "mute", 0, &PassingUnitTest<'m'>);
    Add(UnitTestType::PLAY_MODE, "Codec", "play", 0, &PassingUnitTest<'p'>);
    QvUnitTestNodeManager& manager = StartRun();
    // The mode text mixes letters, a hyphen, an underscore and a digit, so each permitted kind of
    // character is shown to pass into the file name unchanged.
    const std::filesystem::path file = ResultsFolder() / "VorlaneUnitTestResults_Edit-run_2.json";
    ASSERT_TRUE(engine::Files::CreateDirectory(ResultsFolder()));
    // An existing file at the target shows that saving replaces the old content and does not
    // append to it.
    ASSERT_TRUE(engine::Files::WriteText(file, "an older run"));

    QvUnitTestNodeManager::SaveToJson(manager.GetNodeInfoGroupEDIT(), "Edit-run_2");

    EXPECT_EQ(QvUnitTestNodeManager::GetResultsFile("Edit-run_2"), file);
    // Compared as exact text, so key order and indentation count too. "Audio" precedes "Codec",
    // and "first" with priority 0 precedes "second" although it was registered later. The
    // play-mode test is missing because only the edit map was passed.
    EXPECT_EQ(engine::Files::ReadText(file).value_or(""), R"({
  "UnitTestInfo": [
    {
      "GroupName": "Audio",
      "TestName": "mute",
      "Priority": 0,
      "Result": true
    },
    {
      "GroupName": "Codec",
      "TestName": "first",
      "Priority": 0,
      "Result": false
    },
    {
      "GroupName": "Codec",
      "TestName": "second",
      "Priority": 1,
      "Result": true
    }
  ]
})");
    // A single file means that saving leaves no temporary file beside the result.
    EXPECT_EQ(engine::Files::ListFiles(ResultsFolder()).size(), 1u);
}

TEST_F(UnitTestManagerTest, AModeTextOutsideLettersDigitsUnderscoreAndHyphenIsRefused) {
    Add(UnitTestType::EDIT_MODE, "G", "test", 0, &PassingUnitTest<'t'>);
    QvUnitTestNodeManager& manager = StartRun();
    // The list covers a path that climbs out of the folder, a subfolder, a space, a dot and bytes
    // outside ASCII, so "letters" means ASCII letters here.
    for (const char* mode : {"../EDIT", "EDIT/x", "a b", "x.json", "\xC3\x89"}) {
        SCOPED_TRACE(mode);
        // A fresh capture for each mode, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        QvUnitTestNodeManager::SaveToJson(manager.GetNodeInfoGroupEDIT(), mode);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unit-test results not written"));
    }
    EXPECT_FALSE(std::filesystem::exists(ResultsFolder().parent_path()));
}

TEST(UnitTestCallbackTest, ReportsNameTheirCallerAndDoNothingWithoutADelegate) {
    QvUnitTestCallback callback;
    // No delegate is set yet, so this call must do nothing. The log expected below has no entry
    // for it.
    callback.Success();
    UnitTestCallerLog log;
    callback.Initialise(&log);
    // The two reporting calls have to stay on the next two lines, because the expected texts are
    // computed from this number. A line put between them breaks the test.
    const int line = __LINE__ + 1;
    callback.Success();
    callback.Failed();
    // Passing null detaches the log, so the following failure must not add a third entry.
    callback.Initialise(nullptr);
    callback.Failed();

    const std::string at = "QvUnitTestNodeManagerTest.cpp:";
    EXPECT_THAT(log.reports,
                ElementsAre("success " + at + std::to_string(line) + " in the test body",
                            "failure " + at + std::to_string(line + 1) + " in the test body"));
}

}  // namespace
