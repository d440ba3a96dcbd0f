/*
 * Runs the first start-up factory on the shipped resources and checks that the static Debugger
 * then holds settings with 50 entries.
 */
#include <gtest/gtest.h>

#include "app/ContentTypes.h"
#include "app/Services.h"
#include "core/debug/Debugger.h"
#include "core/debug/DebuggerSettingsScriptable.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "support/EngineTest.h"

namespace {

using QvCore::Debug::Debugger;

class StartupDebuggerTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The settings are static and would otherwise reach the next test.
        Debugger::Reset();
        EngineTest::TearDown();
    }
};

// The program's first start-up step loads the shipped debugger settings.
TEST_F(StartupDebuggerTest, FirstStepLoadsTheDebuggerSettings) {
    // The root folder and the content types are set first, because the factory loads a typed asset
    // from there.
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    app::RegisterContentTypes(engine::TypeRegistry::Global());
    const QvCore::ServiceFactories factories = app::MakeServiceFactories();
    ASSERT_TRUE(factories.initDebugger);
    factories.initDebugger();
    ASSERT_NE(Debugger::Settings(), nullptr);
    EXPECT_EQ(Debugger::Settings()->DebuggerSettings().size(), 50u);
}

}  // namespace
