/*
 * Follows pop-ups from being shown to being destroyed, using TestPopUp copies made from templates.
 * Close plays the outro first if there is one that can start, and otherwise runs the callback at
 * once; the object itself goes when frames are run afterwards. The static count of open pop-ups
 * and the PopUpShown and PopUpClosed events trace the same life, so the tests compare the log step
 * by step and let a frame pass between Close and a check for destruction.
 */
#include "core/ui/PopUpBase.h"

#include "core/events/CoreEvents.h"
#include "core/ui/UiFixture.h"
#include "engine/object/Objects.h"

namespace {

using Calls = std::vector<std::string>;
using core_test::TestPopUp;
using QvCore::Events::CoreEvents;
using QvCore::UI::PopUpBase;

class PopUpBaseTest : public core_test::UiTest {};

TEST_F(PopUpBaseTest, TheBackButtonClosesOnlyTheOnePopUpLeftOpen) {
    const auto popupTemplate = MakeTemplate();
    engine::Ref<TestPopUp> first = Show(*popupTemplate, "First");
    engine::Ref<TestPopUp> second = Show(*popupTemplate, "Second");

    // Both pop-ups allow the back button, yet with two open the event closes neither.
    CoreEvents::SendSystemBackPressedEvent();
    EXPECT_FALSE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());

    second->Close(false);
    // The second pop-up is destroyed in this frame, which leaves the first as the only one open
    // when the next back event is sent.
    Frames(1);
    CoreEvents::SendSystemBackPressedEvent();
    EXPECT_EQ(m_log.Count("First.Closed"), 1);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, APopUpThatRefusesTheBackButtonStaysOpen) {
    const auto popupTemplate = MakeTemplate();
    TestPopUp* popup = Show(*popupTemplate, "Only");
    popup->allowBack = false;
    CoreEvents::SendSystemBackPressedEvent();
    EXPECT_FALSE(popup->IsClosing());
}

TEST_F(PopUpBaseTest, WithoutAnOutroTheCallbackRunsInsideClose) {
    const auto popupTemplate = MakeTemplate();
    TestPopUp* popup = Show(*popupTemplate, "Info");
    popup->Close(true);
    // No frame has run since Close, so the callback was called before Close returned. Code passed
    // as a callback must expect to run inside the caller's own call.
    EXPECT_EQ(m_log.Count("Info.Closed"), 1);
}

TEST_F(PopUpBaseTest, OpenCountsAreOneWhenShownAndZeroOnceDestroyed) {
    const auto popupTemplate = MakeTemplate();
    TestPopUp* popup = Show(*popupTemplate, "Info");
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    popup->Close(false);
    // The number in brackets is the count sent with the event. The callback comes first, and
    // PopUpClosed follows with 0 only when the next frame has destroyed the object.
    EXPECT_EQ(m_log.calls, (Calls{"PopUpShown(1)", "Info.Closed"}));
    Frames(1);
    EXPECT_EQ(m_log.calls, (Calls{"PopUpShown(1)", "Info.Closed", "PopUpClosed(0)"}));
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
}

TEST_F(PopUpBaseTest, TheOutroPlaysToItsEndBeforeTheCallbackAndTheDestruction) {
    const auto popupTemplate = MakeTemplate(0.5f);
    engine::Ref<TestPopUp> popup = Show(*popupTemplate, "Animated");
    Frames(1);
    popup->Close(false);
    EXPECT_EQ(m_log.Count("Animated.Closed"), 0);
    Frames(20);  // 0.4 s
    EXPECT_EQ(m_log.Count("Animated.Closed"), 0);
    EXPECT_EQ(popup->GetUIAnimator()->GetCurrentAnim(), PopUpBase::ANIM_OUTRO);
    // That makes 30 frames since Close, or 0.6 s, which is past the end of the 0.5 s outro.
    Frames(10);
    EXPECT_EQ(m_log.Count("Animated.Closed"), 1);
    EXPECT_FALSE(popup);
}

// The outro is known but cannot start: the pop-up closes at once instead of waiting forever.
TEST_F(PopUpBaseTest, AnOutroThatCannotStartClosesAtOnce) {
    struct Case {
        const char* name;
        // Applied to the shown copy just before Close, so the template stays usable for the next
        // case.
        void (*block)(engine::GameObject& popup);
    };
    const Case cases[] = {
        {"animator switched off",
         [](engine::GameObject& popup) {
             popup.GetComponent<QvCore::UI::UIAnimator>()->StopAnimator();
         }},
        {"object inactive", [](engine::GameObject& popup) { popup.SetActive(false); }},
        {"no such state in the state machine",
         [](engine::GameObject& popup) {
             // The new controller has no layers, while the UIAnimator still lists the outro. The
             // two disagree, and the request fails although the name is known.
             popup.GetComponent<engine::Animator>()->SetController(
                 std::make_shared<engine::AnimatorController>());
         }},
    };
    const auto popupTemplate = MakeTemplate(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        engine::Ref<TestPopUp> popup = Show(*popupTemplate, "Stuck");
        c.block(*popup->GetGameObject());
        popup->Close(false);
        EXPECT_EQ(m_log.Count("Stuck.Closed"), 1);
        Frames(1);
        EXPECT_FALSE(popup);
    }
    // A pop-up left waiting by one of the cases would still be counted here.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, ASecondCloseIsIgnored) {
    const auto popupTemplate = MakeTemplate(0.1f);
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "with an outro" : "without an outro");
        m_log.Clear();
        // The unnamed template lives until the end of this full expression, which is long enough
        // for Show to copy it.
        engine::Ref<TestPopUp> popup = Show(animated ? *popupTemplate : *MakeTemplate(), "Twice");
        Frames(1);
        popup->Close(false);
        // With the 0.1 s outro this call arrives while the outro is playing; without one, the
        // callback has already run. In both cases neither the callback nor PopUpClosed may come
        // twice.
        popup->Close(true);
        Frames(10);
        EXPECT_EQ(m_log.Count("Twice.Closed"), 1);
        EXPECT_EQ(m_log.Count("PopUpClosed(0)"), 1);
    }
}

TEST_F(PopUpBaseTest, TheCopyIsDrawnOnTopAsTheCanvasLastChild) {
    const auto popupTemplate = MakeTemplate();
    // Gives the canvas a child beforehand, so that the pop-up is not last merely by being alone.
    engine::GameObject::Create("Background", m_canvas->GetTransform());
    TestPopUp* popup = Show(*popupTemplate, "Top");
    engine::Transform* canvas = m_canvas->GetTransform();
    EXPECT_EQ(canvas->GetChild(canvas->GetChildCount() - 1), popup->GetTransform());
}

TEST_F(PopUpBaseTest, WithoutACanvasNothingIsMadeAndWithoutTheComponentTheCopyGoes) {
    const auto withoutPopUp = engine::GameObject::CreateDetached("Plain");
    // The template lacks the requested component, so the result is null. The following frame lets
    // the discarded copy leave the canvas before its children are counted.
    EXPECT_EQ(PopUpBase::ShowPopup<TestPopUp>(*withoutPopUp), nullptr);
    Frames(1);
    EXPECT_EQ(m_canvas->GetTransform()->GetChildCount(), 0u);

    // Clearing the field on the interface is enough to take the canvas away, even though the core
    // UI was created from that interface earlier.
    m_interface->m_canvas = nullptr;
    EXPECT_EQ(PopUpBase::ShowPopup<TestPopUp>(*MakeTemplate()), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PopUp"), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_TRUE(m_log.calls.empty());
}

}  // namespace
