/*
 * Covers the timing parts of cross-promotion: the growing retry delay, the count-down with its
 * text, fill and button, the duration timer and the audio toggle. ExponentialRetry and the text
 * format are tested on their own by passing in seconds, while the components run on engine frames
 * of one second unless a test changes that. Results leave the components either through the
 * objects assigned to them or through the events in XPromoDisplayDriverEvents, to which tests
 * subscribe before acting.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/crosspromotion/BaseTimerCount.h"
#include "services/crosspromotion/DisplayControls.h"
#include "services/crosspromotion/DurationTimer.h"
#include "services/crosspromotion/ExponentialRetry.h"
#include "services/crosspromotion/XPromoEvents.h"

namespace crosspromotion_test {
namespace {

using QvXPromo::XPromoDisplayDriverEvents;

TEST(ExponentialRetryTest, DelaysGrowToAMinuteAndEachFiresOnce) {
    int fired = 0;
    ExponentialRetry retry([&fired] { ++fired; }, 3);
    std::vector<float> delays;
    for (int i = 0; i < 5; ++i) {
        retry.StartRetryTimer();
        delays.push_back(retry.GetRetryTimer());
        // 130 steps of 0.5 s make 65 s, longer than the longest delay of 60, so every round runs
        // out. The steps left over would show a timer that fires again, and five rounds must give
        // five calls.
        for (int step = 0; step < 130; ++step) {
            retry.Update(0.5f);
        }
    }
    // The first delays are 5 times 1, 3 and 7. The next in that pattern would be 75, which is held
    // at 60, and so is the one after it.
    EXPECT_EQ(delays, (std::vector<float>{5, 15, 35, 60, 60}));
    EXPECT_EQ(fired, 5);

    // After the reset the next delay is 5 again instead of 60. Four seconds leave 1 on the timer,
    // and the fifth brings it to exactly 0.
    retry.ResetPow();
    retry.StartRetryTimer();
    EXPECT_EQ(retry.GetRetryTimer(), 5);
    retry.Update(4.0f);
    EXPECT_EQ(fired, 5);
    retry.Update(1.0f);
    EXPECT_EQ(fired, 6) << "reaching exactly 0 fires";
}

TEST(BaseTimerCountFormatTest, ShowsTheSecondsWithinTheMinutePlusOne) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // The one is added before the minutes are taken off, and the fraction is dropped: 75 becomes
    // 76 and shows 16, 74.5 becomes 75.5 and shows 15. That is why 59.5 shows 0 and not 60: 60.5
    // is already past the full minute.
    const Case cases[] = {{75.0f, "16"}, {74.5f, "15"}, {59.5f, "0"}, {0.3f, "1"}, {9.0f, "10"}};
    for (const Case& c : cases) {
        EXPECT_EQ(QvXPromo::BaseTimerCount::FormatRemaining(c.remaining), c.shown) << c.remaining;
    }
}

// Frames of one unscaled second.
class CrossPromotionTimerTest : public core_test::CoreTest {
protected:
    CrossPromotionTimerTest() : core_test::CoreTest(1.0) {}

    template <class Counter>
    Counter* MakeCounter(int fullTime) {
        engine::GameObject* root = engine::GameObject::Create("Counter");
        engine::GameObject* text = engine::GameObject::Create("Text", root->GetTransform());
        text->AddComponent<engine::Text>();
        engine::GameObject* sprite = engine::GameObject::Create("Sprite", root->GetTransform());
        sprite->AddComponent<engine::Image>();
        engine::GameObject* button = engine::GameObject::Create("Button", root->GetTransform());
        button->AddComponent<engine::Button>();
        // The button starts hidden so that a test can see the counter bring it up at the end.
        button->SetActive(false);
        auto* counter = root->AddComponent<Counter>();
        counter->m_timerText = text;
        counter->m_timerSprite = sprite;
        counter->m_button = button;
        // The objects and the total time are set after the component is added but before any frame
        // runs, and the timer is left for the test to start.
        counter->SetTotalTime(fullTime);
        return counter;
    }
};

TEST_F(CrossPromotionTimerTest, ACountDownShowsItsSecondsAndEndsWithTheButton) {
    auto* counter = MakeCounter<QvXPromo::BaseTimerCount>(76);
    counter->StartTimer();
    Frames(1);
    // One frame takes 76 down to 75, which the format shows as 16, and the fill is the share of
    // time left.
    EXPECT_EQ(counter->m_timerText->GetComponent<engine::Text>()->GetText(), "16");
    EXPECT_FLOAT_EQ(counter->m_timerSprite->GetComponent<engine::Image>()->GetFillAmount(),
                    75.0f / 76.0f);

    // These frames bring the time from 75 to 0, but the timer ends only on the frame after that.
    // Moving the end one frame earlier would break this order of writing first and finishing next.
    Frames(75);
    EXPECT_TRUE(counter->IsRunning()) << "the frame that reaches 0 still writes";
    EXPECT_TRUE(counter->m_timerText->IsActiveSelf());
    Frames(1);
    EXPECT_FALSE(counter->IsRunning());
    EXPECT_FALSE(counter->m_timerText->IsActiveSelf());
    EXPECT_TRUE(counter->m_button->IsActiveSelf());
    EXPECT_EQ(counter->GetTimeRemaining(), 0.0f);
}

TEST_F(CrossPromotionTimerTest, AStoppedCountDownHoldsItsTime) {
    auto* counter = MakeCounter<QvXPromo::BaseTimerCount>(10);
    counter->StartTimer();
    Frames(2);
    // Two frames have used 2 of the 10 seconds; the five that follow must not take off more.
    counter->EnableTimer(false);
    Frames(5);
    EXPECT_EQ(counter->GetTimeRemaining(), 8.0f);
}

TEST_F(CrossPromotionTimerTest, TheCounterButtonsRaiseTheirPresses) {
    int exits = 0;
    int skips = 0;
    // The events are static and outlive the test, while the handlers hold references to its local
    // counters. The scoped subscription ties each handler to the test's own scope.
    QvCore::Events::ScopedSubscription exit(
        XPromoDisplayDriverEvents::OnExitButtonPressedEvent,
        XPromoDisplayDriverEvents::OnExitButtonPressedEvent.Subscribe([&exits] { ++exits; }));
    QvCore::Events::ScopedSubscription skip(
        XPromoDisplayDriverEvents::OnSkipButtonPressedEvent,
        XPromoDisplayDriverEvents::OnSkipButtonPressedEvent.Subscribe([&skips] { ++skips; }));
    auto* close = MakeCounter<QvXPromo::CloseCounterController>(1);
    auto* skipper = MakeCounter<QvXPromo::SkipCounterController>(1);
    Frames(1);
    close->m_button->GetComponent<engine::Button>()->OnClick().Invoke();
    skipper->m_button->GetComponent<engine::Button>()->OnClick().Invoke();
    // The skip button is pressed twice and the close button once, so the counts would differ if
    // the two events were mixed up.
    skipper->m_button->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(skips, 2);
}

TEST_F(CrossPromotionTimerTest, ADurationTimerEndsOnceWithItsEvent) {
    // With 0.3 s frames the one second does not divide evenly: 0.7, 0.4 and 0.1 remain after three
    // frames, and the fourth goes past the end. The time left must then read exactly 0, not a
    // negative rest.
    SetFrameSeconds(0.3);
    int ended = 0;
    QvCore::Events::ScopedSubscription subscription(
        XPromoDisplayDriverEvents::OnDurationTimerEndedEvent,
        XPromoDisplayDriverEvents::OnDurationTimerEndedEvent.Subscribe([&ended] { ++ended; }));
    auto* timer = engine::GameObject::Create("Duration")->AddComponent<QvXPromo::DurationTimer>();
    timer->SetTotalTime(1);
    Frames(5);
    EXPECT_EQ(ended, 0) << "idle until started";
    timer->StartTimer();
    Frames(3);
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetTimeRemaining(), 0.0f);
    Frames(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(CrossPromotionTimerTest, TheAudioButtonSwapsItsIconsAndSaysTheNewState) {
    std::vector<bool> states;
    QvCore::Events::ScopedSubscription subscription(
        XPromoDisplayDriverEvents::OnAudioButtonClickedEvent,
        XPromoDisplayDriverEvents::OnAudioButtonClickedEvent.Subscribe(
            [&states](bool enabled) { states.push_back(enabled); }));
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<QvXPromo::AdAudioController>();
    audio->m_AudioOnGB = engine::GameObject::Create("On");
    audio->m_AudioOffGB = engine::GameObject::Create("Off");
    // The control starts in the on state, so the first toggle shows the off icon and sends false.
    // The event carries the state after the change, not the one before it.
    audio->ToggleAudio();
    EXPECT_FALSE(audio->m_AudioOnGB->IsActiveSelf());
    EXPECT_TRUE(audio->m_AudioOffGB->IsActiveSelf());
    audio->ToggleAudio();
    EXPECT_TRUE(audio->m_AudioOnGB->IsActiveSelf());
    EXPECT_FALSE(audio->m_AudioOffGB->IsActiveSelf());
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace crosspromotion_test
