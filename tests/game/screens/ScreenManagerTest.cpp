/*
 * Pins down the rules of the page stack: which page is current, which pages are switched on, where
 * a new page sits among the canvas children and when a page that left is destroyed. Pages are
 * pushed from in-memory templates, and the stack is read back as names from the bottom up. A page
 * that leaves is switched off at once but destroyed only at the end of the frame, so tests look at
 * it first, run one frame, and then expect its Ref to be empty.
 */
#include "game/screens/ScreenManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/screens/ScreenStackFixture.h"

namespace {

using QvUserInterface::Screen;
using screens_test::ScreenStackFixture;

class ScreenManagerTest : public ScreenStackFixture {
protected:
    // Pushes pages A, B, C (C on top).
    void PushThree() {
        for (const char* name : {"A", "B", "C"}) {
            stack->PushScreen(Model(name));
        }
    }
};

TEST_F(ScreenManagerTest, PushOnAnEmptyStackMakesTheOnlyPageUnderTheCanvas) {
    Screen* page = stack->PushScreen(Model("A"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(stack->GetCurrentScreen(), page);
    EXPECT_EQ(stack->GetScreenStackCount(), 1);
    EXPECT_TRUE(IsActive(page));
    EXPECT_EQ(page->GetTransform()->GetParent(), canvas->GetTransform());
}

TEST_F(ScreenManagerTest, PushSwitchesThePreviousPageOffAndKeepsItOnTheStack) {
    Screen* first = stack->PushScreen(Model("A"));
    Screen* second = stack->PushScreen(Model("B"));
    EXPECT_EQ(StackNames(), "A,B");
    EXPECT_FALSE(IsActive(first));
    EXPECT_TRUE(IsActive(second));
    EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 1) << "drawn above";
}

TEST_F(ScreenManagerTest, PushBehindWithoutDisablingDrawsTheNewPageBeneathTheVisibleOne) {
    Screen* first = stack->PushScreen(Model("A"));
    // The second argument puts the new page behind, and the third leaves the previous page
    // switched on. Draw order and stack order then differ: B has sibling index 0, beneath A, yet
    // it is the current screen.
    Screen* second = stack->PushScreen(Model("B"), true, false);
    EXPECT_TRUE(IsActive(first));
    EXPECT_TRUE(IsActive(second));
    EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_EQ(first->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_EQ(stack->GetCurrentScreen(), second);
}

TEST_F(ScreenManagerTest, ReplaceKeepsTheSizeAndDestroysTheReplacedPageAtTheEndOfTheFrame) {
    stack->PushScreen(Model("A"));
    // Held as a Ref because the page is destroyed during the test, and a raw pointer could not
    // tell.
    engine::Ref<Screen> replaced = stack->PushScreen(Model("B"));
    Screen* page = stack->ReplaceScreen(Model("C"));
    EXPECT_EQ(StackNames(), "A,C");
    // Must be read before the next frame, while the replaced page still exists.
    EXPECT_FALSE(IsActive(replaced.Get()));
    EXPECT_TRUE(IsActive(page));
    Frames(1);
    EXPECT_FALSE(replaced) << "destroyed";
    EXPECT_EQ(canvas->GetTransform()->GetChildCount(), 2u);
}

TEST_F(ScreenManagerTest, ReplaceOnAnEmptyStackActsAsAPush) {
    Screen* page = stack->ReplaceScreen(Model("A"));
    EXPECT_EQ(StackNames(), "A");
    EXPECT_TRUE(IsActive(page));
}

TEST_F(ScreenManagerTest, ReplaceBehindTakesThePlaceOfTheReplacedPageAmongTheChildren) {
    // The extra child takes index 0, so A gets 1 and B gets 2. The new page is expected at B's
    // index 2, not at 0, where it would also slip beneath the overlay.
    engine::GameObject::Create("Overlay", canvas->GetTransform());
    stack->PushScreen(Model("A"));
    stack->PushScreen(Model("B"));
    Screen* page = stack->ReplaceScreen(Model("C"), true);
    EXPECT_EQ(page->GetTransform()->GetSiblingIndex(), 2);
}

TEST_F(ScreenManagerTest, PopDestroysTheTopAndSwitchesThePageBeneathBackOn) {
    Screen* first = stack->PushScreen(Model("A"));
    engine::Ref<Screen> second = stack->PushScreen(Model("B"));
    // Pop returns the page that is current afterwards, not the one it removed.
    EXPECT_EQ(stack->PopScreen(), first);
    EXPECT_TRUE(IsActive(first));
    EXPECT_FALSE(IsActive(second.Get()));
    Frames(1);
    EXPECT_FALSE(second);
}

TEST_F(ScreenManagerTest, PopOfTheLastPageAndOfAnEmptyStackReturnNone) {
    stack->PushScreen(Model("A"));
    EXPECT_EQ(stack->PopScreen(), nullptr);
    EXPECT_EQ(stack->GetScreenStackCount(), 0);
    EXPECT_EQ(stack->GetCurrentScreen(), nullptr);
    EXPECT_EQ(stack->PopScreen(), nullptr);
}

// One replacement on the stack A,B,C. The level is the number of pages kept from the bottom, so 1
// gives A,N. A level at or above the height, such as 3 or 5, removes nothing and acts as a push,
// and a negative level acts like 0.
struct StackLevelCase {
    int stackLevel;
    const char* stackAfter;
    // True where C stays on the stack beneath N, so it must outlive the frame.
    bool oldTopStays;
};

class ReplaceAtStackLevelTest : public ScreenManagerTest,
                                public testing::WithParamInterface<StackLevelCase> {};

TEST_P(ReplaceAtStackLevelTest, PopsDownToTheLevelThenPushes) {
    PushThree();
    engine::Ref<Screen> oldTop = stack->GetCurrentScreen();
    Screen* page = stack->ReplaceScreenAtStackLevel(Model("N"), GetParam().stackLevel);
    EXPECT_EQ(StackNames(), GetParam().stackAfter);
    EXPECT_EQ(stack->GetCurrentScreen(), page);
    EXPECT_TRUE(IsActive(page));
    // Holds in every case, since the old top is either on its way to destruction or covered by the
    // new page. It has to come before the frame that may destroy it.
    EXPECT_FALSE(IsActive(oldTop.Get()));
    Frames(1);
    EXPECT_EQ(static_cast<bool>(oldTop), GetParam().oldTopStays);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ReplaceAtStackLevelTest,
    testing::Values(StackLevelCase{0, "N", false}, StackLevelCase{1, "A,N", false},
                    StackLevelCase{2, "A,B,N", false}, StackLevelCase{3, "A,B,C,N", true},
                    StackLevelCase{5, "A,B,C,N", true}, StackLevelCase{-1, "N", false}),
    [](const testing::TestParamInfo<StackLevelCase>& info) {
        const int level = info.param.stackLevel;
        // GoogleTest allows only letters, digits and underscores in these names, so -1 cannot
        // become "Level-1".
        return level < 0 ? std::string("Negative") : "Level" + std::to_string(level);
    });

TEST_F(ScreenManagerTest, ReplaceAllScreensLeavesOnlyTheNewPage) {
    PushThree();
    stack->ReplaceAllScreens(Model("N"));
    EXPECT_EQ(StackNames(), "N");
}

TEST_F(ScreenManagerTest, APageIsFittedToTheSafeAreaUnlessItsTemplateFitsItself) {
    // The safe area starts 100 units up a screen 2000 high, so the fitted page's lower anchor is
    // 100 / 2000 = 0.05.
    ui->SimulateSafeArea(engine::Rect{0.0f, 100.0f, 1000.0f, 1800.0f});
    Screen* plain = stack->PushScreen(Model("A"));
    EXPECT_EQ(plain->GetComponents<engine::SafeAreaFitter>().size(), 1u);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*plain->GetGameObject()).GetAnchorMin().y, 0.05f);

    Screen& model = Model("B");
    // Switching the top fit off marks the template's own fitter. The page must then have exactly
    // one fitter, and it must still carry this setting, which shows that no default one was added
    // or put in its place.
    model.GetGameObject()->AddComponent<engine::SafeAreaFitter>()->SetFitTop(false);
    Screen* own = stack->PushScreen(model);
    ASSERT_EQ(own->GetComponents<engine::SafeAreaFitter>().size(), 1u);
    EXPECT_FALSE(own->GetComponent<engine::SafeAreaFitter>()->FitsTop());
}

TEST_F(ScreenManagerTest, WithoutARootCanvasNothingIsCreated) {
    stack->SetRootCanvas(nullptr);
    engine::ScopedLogCapture log;
    EXPECT_EQ(stack->PushScreen(Model("A")), nullptr);
    EXPECT_EQ(stack->GetScreenStackCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no root canvas"));
}

TEST_F(ScreenManagerTest, ThePagesThatLeftAreDestroyedEvenWhenTheStackHeldADeadPage) {
    engine::Ref<Screen> first = stack->PushScreen(Model("A"));
    // The page is destroyed without a pop, so the stack still holds an entry whose object is gone
    // when the replace runs.
    engine::DestroyImmediate(first->GetGameObject());
    Screen* page = stack->ReplaceScreen(Model("B"));
    EXPECT_EQ(StackNames(), "B");
    EXPECT_TRUE(IsActive(page));
}

}  // namespace
