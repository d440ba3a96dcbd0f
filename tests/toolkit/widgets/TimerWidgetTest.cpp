/*
 * Runs a timer in quarter-second frames and checks when its actions fire, what the display shows
 * and when a count-down finishes. The fixture's actions note the timer's state at the moment they
 * fire, because by the time Frames returns the timer has moved on. Actions are added out of order
 * on purpose: the timer has to fire them in the order in which its time reaches them.
 */
#include "toolkit/widgets/TimerWidget.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::TimerWidget;
using Format = TimerWidget::Format;

// Frames of 0.25 s; a timer with a display.
class TimerWidgetTest : public testing_support::EngineTest {
protected:
    // A quarter of a second is exact in binary, so the tests can compare timer values for
    // equality.
    TimerWidgetTest() : EngineTest(0.25) {
        engine::GameObject* object = engine::GameObject::Create("Timer");
        display = object->AddComponent<engine::Text>();
        timer = object->AddComponent<TimerWidget>();
        timer->SetDisplay(display);
        Frames(1);
    }

    // Actions at these seconds, in this order, each writing down its second and the timer's.
    void AddActions(std::vector<int> seconds) {
        for (int second : seconds) {
            TimerWidget::TimeAction action;
            action.time = second;
            action.action.AddListener([this, second] {
                // Notes both the second the action was set for and the one that ActionTime()
                // reports during the call; the two should agree.
                fired.push_back({second, TimerWidget::ActionTime(), timer->GetTime()});
            });
            timer->m_timeActions.push_back(std::move(action));
        }
    }

    struct Fired {
        int time;
        int actionTime;
        float timer;
    };

    engine::Text* display;
    TimerWidget* timer;
    std::vector<Fired> fired;
};

TEST(TimerFormatTest, ShowsMinutesAndSecondsOrWholeSeconds) {
    // The fraction is cut off, not rounded: 75.4 s is 1 minute and 15 seconds. The last format
    // adds one to the whole seconds, giving 76.
    EXPECT_EQ(TimerWidget::FormatTime(75.4f, Format::MINUTES_SECONDS), "01:15");
    EXPECT_EQ(TimerWidget::FormatTime(0.0f, Format::MINUTES_SECONDS), "00:00");
    EXPECT_EQ(TimerWidget::FormatTime(75.4f, Format::SECONDS), "75");
    EXPECT_EQ(TimerWidget::FormatTime(75.4f, Format::SECONDS_PLUS_1), "76");
}

TEST_F(TimerWidgetTest, ACountDownFiresItsActionsLargestFirstThenFinishes) {
    AddActions({5, 8});
    int finished = 0;
    timer->StartCountDown(10.0f, [&finished] { ++finished; });
    // Thirty frames are 7.5 s of the 10, past both actions but short of the end.
    Frames(30);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].time, 8);
    EXPECT_EQ(fired[0].actionTime, 8);
    // The first frame at which the whole second is 8, then the one at which it is 5.
    EXPECT_EQ(fired[0].timer, 8.75f);
    EXPECT_EQ(fired[1].time, 5);
    EXPECT_EQ(fired[1].timer, 5.75f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(timer->IsRunning());

    // Reset sends a count-down to 0: it finishes at the next update.
    timer->Reset();
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetTime(), 0.0f);
    EXPECT_EQ(display->GetText(), "00:00");
}

TEST_F(TimerWidgetTest, SecondsPlusOneCountsThreeTwoOneDownToTheEnd) {
    timer->m_displayFormat = Format::SECONDS_PLUS_1;
    timer->StartCountDown(3.0f);
    std::vector<std::string> shown;
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != display->GetText()) {
            shown.push_back(display->GetText());
        }
    }
    // The first frame leaves 2.75 s, shown as 2 + 1 = 3, so "4" is never seen. At 0 the text is 0
    // + 1 = 1, so the last entry stays "1" although 16 frames run past the end.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(TimerWidgetTest, ACountUpFiresItsActionsSmallestFirstWhenTheSecondReachesThem) {
    AddActions({3, 1, 2});
    timer->StartTimer();
    // Four frames make exactly 1.0 s, which is already enough for the action at 1.
    Frames(4);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].time, 1);
    timer->PauseTimer();
    Frames(8);
    EXPECT_EQ(timer->GetTime(), 1.0f);
    timer->ResumeTimer();
    // From 1.0 s, the added 0.5 s and twelve frames of 0.25 s give 4.5 s, shown as 00:04 and past
    // the actions at 2 and 3.
    timer->AddTime(0.5f);
    Frames(12);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[1].time, 2);
    EXPECT_EQ(fired[2].time, 3);
    EXPECT_EQ(fired[2].actionTime, 3);
    EXPECT_EQ(display->GetText(), "00:04");
}

}  // namespace
