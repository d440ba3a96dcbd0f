/*
 * Checks how screen ids map to template paths and how the screen stack behaves when pages are
 * named by path. Tests that need a page write a small JSON template into the fixture's resource
 * folder, then push or replace by id or path and compare the names on the stack. Failed loads are
 * judged by the null result, the logged error and a stack that stays empty.
 */
#include "game/screens/GameScreenManager.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/screens/ScreenStackFixture.h"
#include "game/screens/ScreensTypes.h"

namespace {

using QvUserInterface::Screen;
using QvUserInterface::ScreenManager;

class GameScreenManagerTest : public screens_test::ScreenStackFixture {
protected:
    // Templates name their components by type string, so the screen types have to be registered
    // before a template with a QvUserInterface.Screen is loaded.
    GameScreenManagerTest() { RegisterScreensTypes(engine::TypeRegistry::Global()); }

    void WritePage(const std::string& path, const std::string& name) {
        WriteTemplate(path, R"({"name": ")" + name +
                                R"(", "components": [{"type": "QvUserInterface.Screen"}]})");
    }
};

TEST(GameScreenDirTest, EachScreenNamesItsTemplate) {
    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::NONE), "NONE");
    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::GAME_SCREEN), "Prefabs/Screens/GameScreen");
    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::LEVEL_COMPLETE),
              "Prefabs/Screens/LevelCompleteScreen");
    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::BRUSHING),
              "Prefabs/Screens/BrushingScreen");
    // A value that matches no known id gives the same "NONE" as ScreenID::NONE.
    EXPECT_EQ(GameScreenManager::GetScreenDir(static_cast<ScreenID>(42)), "NONE");
}

TEST_F(GameScreenManagerTest, PagesAreLoadedByTheirScreensTemplatePath) {
    WritePage("Prefabs/Screens/GameScreen", "Game");
    WritePage("Prefabs/Screens/LevelCompleteScreen", "Complete");
    Screen* game = GameScreenManager::PushScreen(ScreenID::GAME_SCREEN);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(NameOf(game), "Game");
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE);
    EXPECT_EQ(StackNames(), "Complete");
    // The replaced page was the only one, so popping leaves nothing beneath to return.
    EXPECT_EQ(GameScreenManager::PopScreen(), nullptr);
    EXPECT_EQ(stack->GetScreenStackCount(), 0);
}

TEST_F(GameScreenManagerTest, ThePathFormOfReplaceDownToALevelWorksLikeTheTemplateForm) {
    WritePage("Pages/One", "One");
    WritePage("Pages/Two", "Two");
    stack->PushScreen("Pages/One");
    stack->PushScreen("Pages/One");
    // Level 1 keeps one page from the bottom: One,One is cut to One, and Two is pushed on top.
    stack->ReplaceScreenAtStackLevel("Pages/Two", 1);
    EXPECT_EQ(StackNames(), "One,Two");
    stack->ReplaceAllScreens("Pages/One");
    EXPECT_EQ(StackNames(), "One");
}

TEST_F(GameScreenManagerTest, APathThatNamesNoPageCreatesNothingAndSaysSo) {
    // This template loads but carries no Screen component, so it reaches a different error from
    // the path that has no file.
    WriteTemplate("Pages/Plain", R"({"name": "Plain"})");
    engine::ScopedLogCapture log;
    EXPECT_EQ(GameScreenManager::PushScreen(ScreenID::NONE), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NONE"));
    EXPECT_EQ(stack->ReplaceScreen("Pages/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pages/Missing"));
    EXPECT_EQ(stack->PushScreen("Pages/Plain"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Pages/Plain' has no Screen"));
    EXPECT_EQ(stack->GetScreenStackCount(), 0);
    // The stack count alone would miss an object left behind under the canvas, so the children are
    // counted too.
    EXPECT_EQ(canvas->GetTransform()->GetChildCount(), 0u);
}

TEST_F(GameScreenManagerTest, TheModelSharesTheTemplate) {
    WritePage("Pages/One", "One");
    const std::shared_ptr<const Screen> model = ScreenManager::GetScreenModel("Pages/One");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetGameObject()->GetName(), "One");
    EXPECT_EQ(model->GetGameObject()->GetScene(), nullptr) << "the template itself, detached";
}

}  // namespace
