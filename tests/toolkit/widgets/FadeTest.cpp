/*
 * Drives two fade widgets frame by frame and checks opacity, active state and callback order at
 * chosen frames. The first fixture builds its panel by hand with known settings, so alpha can be
 * worked out for a given frame; the second copies the shipped popup template, and its tests only
 * bound the timing. Once a fade has been started, Frames is what moves it on, and the callbacks
 * write into variables that the test reads afterwards. The frame counts therefore depend on the
 * fade durations and must change with them.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "toolkit/easing/QvEase.h"
#include "toolkit/types/GameplayTypes.h"
#include "toolkit/widgets/FadeWidget.h"
#include "toolkit/widgets/PopUpFullScreenFade.h"

namespace {

using engine::GameObject;
using QvGameplay::FadeWidget;
using Action = FadeWidget::FadeAction;
using Ease = QvGameplay::QvEase::Type;

// Frames of 0.1 s; a panel with a group and a background picture on a canvas. A fade takes its
// first step when it starts and calls back one step after reaching its end.
class FadeWidgetTest : public testing_support::EngineTest {
protected:
    FadeWidgetTest() : EngineTest(0.1) {
        GetEngine().AddSystem<engine::UiSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
        group = panel->AddComponent<engine::CanvasGroup>();
        background = panel->AddComponent<engine::Image>();
        widget = panel->AddComponent<FadeWidget>();
        widget->m_backgroundImage = background;
        widget->m_fadeType = Ease::IN_QUAD;
        widget->m_opaqueColor = engine::Color::Black;
        widget->m_transparentColor = {0.0f, 0.0f, 0.0f, 0.0f};
        // This start action runs in the frames below. With a fade time of 0 it is over within
        // them, so each test begins with the panel switched off.
        widget->m_fadeActionOnStart = Action::FADE_OUT;
        widget->m_fadeTimeMs = 0;
        Frames(2);
    }

    engine::CanvasGroup* group;
    engine::Image* background;
    FadeWidget* widget;
};

TEST_F(FadeWidgetTest, FadeInTakesItsTimeWithTheWidgetsOwnEaseThenCallsBack) {
    EXPECT_FALSE(widget->GetGameObject()->IsActiveSelf()) << "faded out on its first frame";
    widget->m_fadeTimeMs = 500;
    int called = 0;
    // The start takes one step of 0.1 s out of 0.5 s, so two frames later the fade is at 0.3 / 0.5
    // = 0.6, which the quadratic ease turns into 0.36. Two more frames reach the end, and the
    // callback waits for the frame after that.
    widget->Fade(Action::FADE_IN, [&called] { ++called; });
    EXPECT_TRUE(widget->GetGameObject()->IsActiveSelf());
    Frames(2);
    EXPECT_NEAR(group->GetAlpha(), QvGameplay::QvEase::EaseInQuad(0.6f), 1e-4f);
    EXPECT_NEAR(background->GetColor().a, QvGameplay::QvEase::EaseInQuad(0.6f), 1e-4f);
    Frames(2);
    EXPECT_EQ(called, 0);
    Frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_EQ(background->GetColor(), engine::Color::Black);
}

TEST_F(FadeWidgetTest, FadeOutEndsSwitchedOffAtOpacityZeroBeforeItsCallback) {
    widget->Fade(Action::FADE_IN, {}, Ease::NONE, 0);
    Frames(2);
    ASSERT_EQ(group->GetAlpha(), 1.0f) << "an override of 0 is at once";
    bool offBeforeCallback = false;
    // Linear over 300 ms: the step taken at the start leaves alpha at 2/3 and the single frame
    // below brings it to 1/3. The three frames after that cover reaching 0 and the callback.
    widget->Fade(
        Action::FADE_OUT,
        [&] {
            // Read inside the callback, because a check made afterwards could not tell which came
            // first.
            offBeforeCallback = !widget->GetGameObject()->IsActiveSelf() && group->GetAlpha() == 0;
        },
        Ease::LINEAR, 300);
    Frames(1);
    EXPECT_TRUE(widget->GetGameObject()->IsActiveSelf());
    EXPECT_NEAR(group->GetAlpha(), 0.33333f, 1e-3f);
    Frames(3);
    EXPECT_TRUE(offBeforeCallback);
}

TEST_F(FadeWidgetTest, NothingHidesAndAnUnknownActionIsLoggedAndIgnored) {
    widget->Fade(Action::FADE_IN, {}, Ease::NONE, 0);
    Frames(1);
    engine::ScopedLogCapture log;
    // The value stands for no known action. It must leave the panel showing and log one warning;
    // the capture begins just before it, so messages from the setup are not counted.
    widget->Fade(static_cast<Action>(7));
    Frames(1);
    EXPECT_TRUE(widget->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // No frame runs between this call and the checks, so the panel has to be off and its alpha 0
    // when the call returns.
    widget->Fade(Action::NOTHING);
    EXPECT_FALSE(widget->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(group->GetAlpha(), 0.0f);
}

TEST_F(FadeWidgetTest, ADestroyedWidgetStopsItsFades) {
    int called = 0;
    widget->Fade(
        Action::FADE_IN, [&called] { ++called; }, Ease::LINEAR, 500);
    Frames(1);
    // Only the component is destroyed, so the group can still be read. Left alone, the fade would
    // go from 0.4 here to 1.0 in three frames and call back in the fourth, so five frames are
    // enough to show that it stopped.
    engine::Destroy(widget);
    Frames(5);
    EXPECT_EQ(called, 0);
    EXPECT_LT(group->GetAlpha(), 1.0f);
}

// The shipped full-screen fade template, copied onto a canvas.
class PopUpFullScreenFadeTest : public testing_support::EngineTest {
protected:
    PopUpFullScreenFadeTest() {
        GetEngine().AddSystem<engine::UiSystem>();
        // Registering the types and setting the root folder come before the load, since the
        // template is looked up by name and carries components of these types.
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        QvGameplay::RegisterGameplayTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        const auto popupTemplate =
            engine::Resources::Load<GameObject>(QvGameplay::PopUpFullScreenFade::PREFAB_NAME);
        EXPECT_NE(popupTemplate, nullptr);
        popup = engine::Instantiate(*popupTemplate, canvas->GetTransform())
                    ->GetComponent<QvGameplay::PopUpFullScreenFade>();
        Frames(1);
    }

    void Record(const char* what) { calls.emplace_back(what); }

    // Turns false once the popup is gone, which is how the tests see that it closed; a plain
    // pointer would be left dangling.
    engine::Ref<QvGameplay::PopUpFullScreenFade> popup;
    std::vector<std::string> calls;
};

TEST_F(PopUpFullScreenFadeTest, DoFadeTwiceRunsOneFadeWithTheFirstCallsCallbacksThenCloses) {
    ASSERT_TRUE(popup);
    auto* group = popup->GetComponent<engine::CanvasGroup>();
    popup->DoFade([this] { Record("covered"); }, [this] { Record("finished"); });
    // Made while the first fade is running, so it must neither start a fade of its own nor replace
    // the callbacks: no "second" entry may turn up in calls.
    popup->DoFade([this] { Record("second covered"); }, [this] { Record("second finished"); });
    Frames(15);
    EXPECT_GT(group->GetAlpha(), 0.7f);
    EXPECT_TRUE(calls.empty());
    // At 25 frames the covered callback has run, but the fade is not over and the finished
    // callback is still to come.
    Frames(10);
    EXPECT_TRUE(popup->IsFading());
    EXPECT_THAT(calls, testing::ElementsAre("covered"));
    Frames(30);
    EXPECT_THAT(calls, testing::ElementsAre("covered", "finished"));
    EXPECT_FALSE(popup) << "closed";
}

TEST_F(PopUpFullScreenFadeTest, DoDownFadeClosesOrDestroysAfterItsCallback) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close);
        calls.clear();
        // The first pass uses the fixture's popup and ends with it gone, so the second pass has to
        // make its own copy.
        if (!popup) {
            GameObject* copy = engine::Instantiate(
                *engine::Resources::Load<GameObject>(QvGameplay::PopUpFullScreenFade::PREFAB_NAME));
            popup = copy->GetComponent<QvGameplay::PopUpFullScreenFade>();
        }
        popup->DoUpFade([this] { Record("up"); });
        Frames(30);
        popup->DoDownFade([this] { Record("down"); }, close);
        Frames(10);
        // Ten frames into the down fade the popup must still exist and not be closing, whatever
        // the flag says. By thirty frames both ways of ending have left the reference empty.
        EXPECT_TRUE(popup);
        EXPECT_EQ(popup->IsClosing(), false);
        Frames(20);
        EXPECT_THAT(calls, testing::ElementsAre("up", "down"));
        EXPECT_FALSE(popup);
    }
}

}  // namespace
