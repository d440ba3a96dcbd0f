/*
 * Drives the coin widget one frame at a time and checks the number it shows, its label, and its
 * sound and haptic calls. A balance announced by the bank moves the target at once, while the
 * shown value follows in steps. A step is the rest divided by the interpolation speed in whole
 * numbers, but at least 1, so a tally slows down and still ends exactly. MakeWidget builds the
 * widget, and TallyToTarget runs the frames and collects the values.
 */
#include "metagame/bank/CoinWidget.h"

#include <gmock/gmock.h>

#include "engine/ui/Text.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/bank/BaseBank.h"

namespace {

using QvGameplay::BaseBank;
using QvGameplay::CoinWidget;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Frames of 1/32 s, a little longer than the widget's 0.03 s between tally steps, so each frame
// takes one step.
class CoinWidgetTest : public bank_test::BankTest {
protected:
    // 1/32 has an exact binary form, so frame times add up without rounding.
    static constexpr double kFrame = 1.0 / 32.0;

    CoinWidgetTest() : BankTest(kFrame) {}

    // A widget over a label, set up by `configure` before it wakes.
    CoinWidget& MakeWidget(const std::function<void(CoinWidget&)>& configure = {}) {
        engine::GameObject* root = engine::GameObject::Create("Coins");
        // The root stays inactive while the label and the fields are set, so that the widget wakes
        // with them in place.
        root->SetActive(false);
        engine::GameObject* label = engine::GameObject::Create("Amount");
        label->GetTransform()->SetParent(root->GetTransform());
        text = label->AddComponent<engine::Text>();
        CoinWidget* widget = root->AddComponent<CoinWidget>();
        widget->m_currentMoney = label;
        if (configure) {
            configure(*widget);
        }
        root->SetActive(true);
        Frames(1);
        return *widget;
    }
    // The values shown, one per frame, until the target is reached (at most `limit` frames).
    std::vector<std::int64_t> TallyToTarget(const CoinWidget& widget, int limit = 60) {
        std::vector<std::int64_t> shown;
        // The limit ends a tally that never arrives, and the last value then differs from the
        // target. A widget already at its target gives an empty list.
        while (widget.GetShownValue() != widget.GetTargetValue() && limit-- > 0) {
            Frames(1);
            shown.push_back(widget.GetShownValue());
        }
        return shown;
    }

    engine::Text* text = nullptr;
};

TEST_F(CoinWidgetTest, AWidgetShowsTheBalanceOfItsCurrencyWhenEnabled) {
    BaseBank::Instance()->AddMoney(7, "none", "collect", "gems");
    BaseBank::Instance()->AddMoney(1250, "none", "collect");
    CoinWidget& widget = MakeWidget([](CoinWidget& w) {
        w.m_currencyID = "gems";
        w.m_currencyPrefix = "x";
        w.m_currencySuffix = " gems";
    });
    // A tally from 0 would have reached only 1 (7 / 4) after the frame in MakeWidget, so 7 shows
    // that the first value is set without one.
    EXPECT_EQ(widget.GetShownValue(), 7);
    EXPECT_EQ(text->GetText(), "x7 gems");
}

TEST_F(CoinWidgetTest, ATallyFromZeroToAHundredStepsByAQuarterOfTheRestAndEndsExactly) {
    CoinWidget& widget = MakeWidget();
    BaseBank::Instance()->AddMoney(100, "none", "collect");
    EXPECT_EQ(widget.GetShownValue(), 0) << "the tally starts at the next step";

    // The first steps are 100 / 4 = 25, 75 / 4 = 18, 57 / 4 = 14, 43 / 4 = 10 and 33 / 4 = 8.
    const std::vector<std::int64_t> shown = TallyToTarget(widget);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_THAT(std::vector<std::int64_t>(shown.begin(), shown.begin() + 5),
                ElementsAre(25, 43, 57, 67, 75));
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(text->GetText(), "100");
}

TEST_F(CoinWidgetTest, TheTallyUpSoundPlaysOnceOnTheEffectsChannelAndStopsAtTheTarget) {
    CoinWidget& widget = MakeWidget();
    BaseBank::Instance()->AddMoney(100, "none", "collect");
    TallyToTarget(widget);
    EXPECT_THAT(log.calls, ElementsAre("Play(TallyUp,2,force)"));
    // The sound is stopped in the frame after the one that reaches the target, and not again
    // later.
    Frames(1);
    EXPECT_THAT(log.calls, ElementsAre("Play(TallyUp,2,force)", "Stop(2)"));
    Frames(3);
    EXPECT_EQ(log.Count("Stop(2)"), 1);
}

TEST_F(CoinWidgetTest, GoingDownStepsTheSameWayWithTheTallyDownSound) {
    BaseBank::Instance()->AddMoney(100, "none", "collect");
    // Made after the payout, the widget starts at 100 in silence, so the log holds only the way
    // down.
    CoinWidget& widget = MakeWidget();
    ASSERT_TRUE(BaseBank::Instance()->Purchase(100, "crate"));

    const std::vector<std::int64_t> shown = TallyToTarget(widget);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_THAT(std::vector<std::int64_t>(shown.begin(), shown.begin() + 3),
                ElementsAre(75, 57, 43));
    EXPECT_EQ(shown.back(), 0);
    EXPECT_THAT(log.calls, ElementsAre("Play(TallyDown,2,force)"));
}

TEST_F(CoinWidgetTest, ANewBalanceDuringATallyJumpsToThePreviousTargetAndTalliesOn) {
    CoinWidget& widget = MakeWidget();
    BaseBank::Instance()->AddMoney(100, "none", "collect");
    Frames(2);
    ASSERT_EQ(widget.GetShownValue(), 43);

    BaseBank::Instance()->AddMoney(100, "none", "collect");
    // The old target of 100 is shown at once and the tally goes on from there. The rest is 100
    // again, so the next step of 25 shows 125.
    EXPECT_EQ(widget.GetShownValue(), 100);
    EXPECT_EQ(text->GetText(), "100");
    Frames(1);
    EXPECT_EQ(widget.GetShownValue(), 125);
    EXPECT_EQ(TallyToTarget(widget).back(), 200);
    EXPECT_EQ(log.Count("Play(TallyUp,2,force)"), 1) << "one sound for the whole run";
}

TEST_F(CoinWidgetTest, SettingAValueWithoutAnimationShowsItAtOnce) {
    CoinWidget& widget = MakeWidget();
    widget.SetValue(42, false);
    EXPECT_EQ(widget.GetShownValue(), 42);
    Frames(3);
    EXPECT_EQ(widget.GetShownValue(), 42);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(CoinWidgetTest, AnInterpolationSpeedBelowOneIsTakenAsOne) {
    // Without that lower bound a speed of 0 would be a division by zero.
    CoinWidget& widget = MakeWidget([](CoinWidget& w) { w.m_valueInterpSpeed = 0; });
    widget.SetValue(1000, true);
    Frames(1);
    EXPECT_EQ(widget.GetShownValue(), 1000) << "a divisor of 1 reaches the target in one step";
}

TEST_F(CoinWidgetTest, ALocalisedWidgetWritesTheNumberWithTheMoneyFormat) {
    // The format has to be there before MakeWidget, which already writes the label.
    texts->texts[CoinWidget::MONEY_FORMAT] = "#,##0";
    BaseBank::Instance()->AddMoney(1234567, "none", "collect");
    MakeWidget([](CoinWidget& w) { w.m_localised = true; });
    EXPECT_EQ(text->GetText(), "1,234,567");
}

TEST_F(CoinWidgetTest, HapticTicksFollowTheFrameTimeWhileTallying) {
    CoinWidget& widget = MakeWidget([](CoinWidget& w) {
        w.m_hapticsEnabled = true;
        w.m_timeBetweenHaptics = 0.0625f;
        w.m_hapticType = QvCore::Services::HapticType::MEDIUM;
    });
    widget.SetValue(8, true);
    // Steps read the speed as they run, so setting it after SetValue still counts. The first step
    // is 8 / 8 = 1 and the others are the least step of 1, which makes eight steps, or 0.25 s.
    widget.m_valueInterpSpeed = 8;
    TallyToTarget(widget);
    EXPECT_EQ(log.Count("Haptic(2)"), 4) << "eight steps of 1/32 s, a tick every 1/16 s";
}

TEST_F(CoinWidgetTest, AWidgetWithoutALabelKeepsTallying) {
    engine::GameObject* root = engine::GameObject::Create("Coins");
    CoinWidget* widget = root->AddComponent<CoinWidget>();
    Frames(1);
    BaseBank::Instance()->AddMoney(10, "none", "collect");
    const std::vector<std::int64_t> shown = TallyToTarget(*widget);
    // The rest of 10 gives two steps of 2 (10 / 4 and 8 / 4) and then single ones.
    EXPECT_THAT(shown, ElementsAreArray({2, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
