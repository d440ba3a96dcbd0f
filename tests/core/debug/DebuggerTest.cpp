/*
 * Checks the debug facade from three sides: its text helpers return exact strings, its logging
 * calls leave the engine log and both standard streams empty, and its settings come either from
 * defaults or from the asset that Init loads. Debugger keeps its settings and ignored stack traces
 * in static state, so a test that fills them has to end with Reset. Tests that call Init use the
 * fixture, which also puts the resource root back.
 */
#include "core/debug/Debugger.h"

#include <string>

#include <gtest/gtest.h>

#include "core/debug/DebuggerSettingsScriptable.h"
#include "core/startup/CoreTypes.h"
#include "engine/codec/JsonTree.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using QvCore::Debug::Debugger;
using QvCore::Debug::DebuggerSettingsScriptable;
using QvCore::Debug::SharedSystems;
using DebugSystems = SharedSystems::Systems;

class DebuggerTest : public testing_support::EngineTest {
protected:
    DebuggerTest() { QvCore::RegisterCoreTypes(engine::TypeRegistry::Global()); }
    // Both the debugger's state and the resource root outlive a test, so they are put back here;
    // otherwise the next test would start with these settings or look for assets in this test's
    // folder.
    void TearDown() override {
        Debugger::Reset();
        engine::Resources::SetRootFolder(m_previousRoot);
        EngineTest::TearDown();
    }

    // Read while the fixture is constructed, before a test body can change the root, so it holds
    // the folder to return to.
    std::filesystem::path m_previousRoot = engine::Resources::GetRootFolder();
};

TEST(DebuggerTextTest, ColoursTabsAndNames) {
    struct ColourCase {
        int value;
        const char* text;
    };
    // 9 and -1 come out with the same text as 0, so a value without a colour of its own still
    // yields a usable string.
    for (const ColourCase& c :
         {ColourCase{0, "C0C0C0FF"}, ColourCase{1, "FF0000FF"}, ColourCase{2, "00FFFFFF"},
          ColourCase{3, "00FF00FF"}, ColourCase{5, "000000FF"}, ColourCase{9, "C0C0C0FF"},
          ColourCase{-1, "C0C0C0FF"}}) {
        EXPECT_EQ(Debugger::GetColour(static_cast<Debugger::Colour>(c.value)), c.text) << c.value;
    }
    EXPECT_EQ(Debugger::GetTabs(2), "\t\t");
    EXPECT_EQ(Debugger::GetTabs(0), "");
    // A negative count acts like zero instead of turning into a huge length.
    EXPECT_EQ(Debugger::GetTabs(-3), "");
    EXPECT_EQ(SharedSystems::Name(DebugSystems::WEB_IMAGE), "WEB_IMAGE");
    EXPECT_EQ(SharedSystems::Name(DebugSystems::MAX_SYSTEMS), "MAX_SYSTEMS");
    // The end marker has a name of its own. 50 is one past it and gives an empty name, so a lookup
    // outside the range must not index the names.
    EXPECT_EQ(static_cast<int>(DebugSystems::MAX_SYSTEMS), 49);
    EXPECT_EQ(SharedSystems::Name(static_cast<DebugSystems>(50)), "");
}

// Every logging call, with absent objects and sensitive text alike, writes nothing anywhere.
TEST(DebuggerTextTest, LoggingCallsWriteNothing) {
    // Three outlets are watched at once: the engine log through this capture, and stdout and
    // stderr through GoogleTest.
    engine::ScopedLogCapture capture;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const engine::JsonTree table = {{"token", "secret-token"}};
    Debugger::Log("secret-token");
    Debugger::Log("secret-token", Debugger::Severity::ERROR, nullptr, DebugSystems::SERVER,
                  Debugger::Colour::RED);
    Debugger::Log("secret-token", DebugSystems::HTTP_REQUEST);
    Debugger::Warning("secret-token", DebugSystems::ADS, nullptr);
    Debugger::Error("secret-token", nullptr);
    // A failed assertion has to return to the caller, or the calls below would not run.
    Debugger::Assert(false, "secret-token");
    Debugger::LogHashtableAsJson("secret-token", table);
    Debugger::PrintHashTableAsServerObject(table, "name");
    Debugger::PrintDictionaryAsServerObject({{"token", "secret-token"}}, "name");
    Debugger::PrintHashTableKeys(table, "name");
    Debugger::SetLoggingEnabled(true, DebugSystems::SERVER);
    Debugger::EnableDebugPopups(true);
    Debugger::EnableAllSystems(true);
    Debugger::SetLoggingLevel(Debugger::Severity::MESSAGE);
    Debugger::CloseFileStream();
    // Reading the captured text also ends the capture, so from here on output reaches the real
    // streams again.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (engine::LogLevel level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
        EXPECT_EQ(capture.Count(level), 0u);
    }
}

TEST(DebuggerTextTest, ServerObjectReadsAsIndentedText) {
    // The single braces of "tags" make an array of two values, while the doubled braces of "inner"
    // make an object with one key.
    const engine::JsonTree table = {{"name", "box"},
                                    {"count", 3},
                                    {"gone", nullptr},
                                    {"tags", {"a", 1}},
                                    {"inner", {{"x", true}}}};
    // Members keep the order in which they were written, not alphabetical order. At level 0 the
    // outer braces have no tab, members have one and nested values two; the last entry of a level
    // has no comma.
    EXPECT_EQ(Debugger::ServerObjectAsString(table, 0),
              "{\n"
              "\t\"name\" : \"box\",\n"
              "\t\"count\" : 3,\n"
              "\t\"gone\" : null,\n"
              "\t\"tags\" : [\n\t\t\"a\",\n\t\t1\n\t],\n"
              "\t\"inner\" : {\n\t\t\"x\" : true\n\t}\n"
              "}");
}

// A hostile nesting depth is cut off, not followed to the bottom.
TEST(DebuggerTextTest, ServerObjectDepthIsCapped) {
    engine::JsonTree deep = engine::JsonTree::object();
    // Each pass wraps the tree so far as the value of "k", which ends in 5000 nested objects.
    for (int i = 0; i < 5000; ++i) {
        deep = engine::JsonTree{{"k", std::move(deep)}};
    }
    const std::string text = Debugger::ServerObjectAsString(deep, 0);
    // The dots mark the place of the cut. The size limit matters because indentation grows with
    // depth: 1 + 2 + ... + 5000 is over 12 million tabs for the opening lines alone.
    EXPECT_NE(text.find("..."), std::string::npos);
    EXPECT_LT(text.size(), 10000u);
}

TEST(DebuggerTextTest, IgnoredStackTracesAreKept) {
    Debugger::IgnoreStackTrace("at Foo()");
    // The second, equal entry must leave no trace, so the set below holds one string.
    Debugger::IgnoreStackTrace("at Foo()");
    EXPECT_EQ(Debugger::IgnoredStackTraces(), (std::set<std::string>{"at Foo()"}));
    Debugger::Reset();
    EXPECT_TRUE(Debugger::IgnoredStackTraces().empty());
}

// One disabled entry per tag, MAX_SYSTEMS included, sorted by name.
TEST(DebuggerSettingsTest, DefaultsCoverEveryTagSortedAndDisabled) {
    DebuggerSettingsScriptable settings;
    const auto& entries = settings.DebuggerSettings();
    // The tags run from 0 to MAX_SYSTEMS, which is 49, so there are 50 entries.
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.front().SystemName(), "ADS");
    EXPECT_EQ(entries.back().SystemName(), "XPSYSTEM");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_FALSE(entries[i].IsEnabled());
        if (i > 0) {
            // Strictly less, so the check rules out duplicate names as well as a wrong order.
            EXPECT_LT(entries[i - 1].SystemName(), entries[i].SystemName());
        }
    }
    EXPECT_TRUE(settings.DebugConsoleEnabled());
    settings.SetAllEnabled(true);
    for (const auto& entry : settings.DebuggerSettings()) {
        EXPECT_TRUE(entry.IsEnabled());
    }
    // The clone starts out enabled, like its source. Turning it off must not reach the entry in
    // the settings, which would happen if the two shared state.
    auto clone = entries[0].Clone();
    clone.SetIsEnabled(false);
    EXPECT_TRUE(settings.DebuggerSettings()[0].IsEnabled());
}

TEST_F(DebuggerTest, InitLoadsTheShippedSettings) {
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    // Opened before Init, so that errors logged while loading are counted.
    engine::ScopedLogCapture capture;
    Debugger::Init();
    ASSERT_NE(Debugger::Settings(), nullptr);
    EXPECT_EQ(Debugger::Settings()->DebuggerSettings().size(), 50u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DebuggerTest, InitWithoutTheAssetDoesNothing) {
    // An empty folder as root stands for a missing asset: Settings() stays null and no error is
    // logged, so callers have to expect null after Init.
    testing_support::TempFolder empty;
    engine::Resources::SetRootFolder(empty.Path());
    engine::ScopedLogCapture capture;
    Debugger::Init();
    EXPECT_EQ(Debugger::Settings(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
