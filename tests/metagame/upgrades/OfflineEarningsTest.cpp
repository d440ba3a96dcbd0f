/*
 * Checks how time spent away from the game turns into a payout offered by a pop-up. A first run
 * stamps the time when it quits or pauses; a later boot or resume compares that stamp with the
 * clock, and if the gap is long enough a pop-up shows the amount. Pressing one of its buttons
 * credits the bank, moves the stamp and reports events. The clock is a plain field the tests set,
 * so hours pass without waiting. Income must be registered before the manager is configured, and
 * again after each boot.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "metagame/upgrades/OfflineEarningsPopUp.h"
#include "metagame/upgrades/UpgradeRuns.h"
#include "settings/groups/UpgradeSettings.h"

namespace {

using QvGameplay::OfflineEarningsPopUp;
using QvGameplay::UpgradeManager;
using QvGameplay::VideoEarningsButtons;
using testing::ElementsAre;

class OfflineEarningsTest : public upgrades_test::UpgradeRunsTest {
protected:
    static OfflineEarningsPopUp* PopUp() {
        return engine::FindObjectOfType<OfflineEarningsPopUp>();
    }
    static std::string AmountText(const OfflineEarningsPopUp& popup) {
        return popup.m_amountUI.Get()->GetText();
    }
    // Looks up by path below the pop-up's own object and returns null when nothing is there, so a
    // changed layout shows up as a null result.
    static engine::GameObject* Child(const OfflineEarningsPopUp& popup, const char* path) {
        engine::Transform* found = popup.GetGameObject()->GetTransform()->Find(path);
        return found ? found->GetGameObject() : nullptr;
    }
    // Fires the click event directly, with no pointer input involved. A failed ASSERT in a helper
    // like this leaves only the helper, not the test that called it.
    static void Press(engine::GameObject* button) {
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->OnClick().Invoke();
    }

    // A first run that stamps the time at quit, and a second boot `awaySeconds` later whose
    // manager is configured with the income upgrade (from the asset).
    void AwayFor(std::int64_t awaySeconds, float perMinute) {
        // Clears the stamp and balance left by an earlier case, since several cases run over one
        // data folder.
        ForgetSaves();
        BootAt(kStartSeconds);
        ASSERT_TRUE(m_manager->RegisterOfflineEarnings("income", Income(perMinute), 0));
        m_manager->Configure();
        QuitRun();
        BootAt(kStartSeconds + awaySeconds);
        ASSERT_TRUE(m_manager->RegisterOfflineEarnings("income", Income(perMinute), 0));
        m_manager->Configure();
    }

    // Remote registration with the payout row: 4 minutes away at 10 a minute.
    void AwayWithPayoutRow(int ignoreDoubleTargetShowTriple) {
        QvGameSettings::GameSettings::UpgradeSettings upgrade;
        upgrade.value = std::make_shared<QvGameSettings::GameSettings::UpgradeSettings::Value>();
        // The remote value supplies the rate, as the asset's own is 0. The time bounds are in
        // milliseconds: just under 61 seconds and two hours.
        upgrade.value->initialValue = 10.0f;
        upgrade.minTimeAway = 60'999;
        upgrade.maxTimeAway = 7'200'000;
        QvGameSettings::GameSettings::VideoRewardButtonSettings buttons;
        buttons.earningsType = "offline";
        buttons.ignoreDoubleTargetShowTriple = ignoreDoubleTargetShowTriple;
        ForgetSaves();
        BootAt(kStartSeconds);
        ASSERT_TRUE(
            m_manager->RegisterOfflineEarnings("income", Income(0.0f), upgrade, buttons, 0));
        m_manager->Configure();
        QuitRun();
        // 250 seconds is 4 whole minutes; the odd 10 seconds earn nothing, so the amount is 4 x 10
        // = 40.
        BootAt(kStartSeconds + 250);
        ASSERT_TRUE(
            m_manager->RegisterOfflineEarnings("income", Income(0.0f), upgrade, buttons, 0));
        m_manager->Configure();
        Frames(1);
    }
};

TEST_F(OfflineEarningsTest, TheTimeAwayAcrossARestartGivesWholeMinutesWithinTheBounds) {
    struct Case {
        std::int64_t away;
        const char* shown;  // null: no pop-up
    };
    // 60 seconds is too short, and 61 pays one whole minute. Five hours is cut to the two-hour
    // maximum, 120 x 10 = 1,200. A clock that has gone backwards counts as no time away.
    for (const Case& c :
         {Case{60, nullptr}, Case{61, "$10"}, Case{5 * 3600, "$1,200"}, Case{-30, nullptr}}) {
        SCOPED_TRACE(c.away);
        AwayFor(c.away, 10.0f);
        OfflineEarningsPopUp* popup = PopUp();
        if (!c.shown) {
            EXPECT_EQ(popup, nullptr);
            EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
            EXPECT_EQ(StoredStamp(), kStartSeconds) << "the check leaves the stamp";
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(AmountText(*popup), c.shown);
            EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
            EXPECT_TRUE(Child(*popup, "Panel/ContinueButton")->IsActiveSelf())
                << "without button settings the continue button pays";
            EXPECT_FALSE(Child(*popup, "Panel/PayoutRow")->IsActiveSelf());
        }
        QuitRun();
    }
}

TEST_F(OfflineEarningsTest, AmountsAreWholeMinutesTimesTheRateRoundedHalfToEven) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::int64_t seconds;
        float perMinute;
        std::int64_t amount;
    };
    // The rate is rounded before it is multiplied: 150 seconds is 2 minutes, and 2.5 rounds to 2,
    // giving 4, while 3.5 rounds to 4, giving 8. Large results stop at the 32-bit maximum. A rate
    // of -0.4 rounds to 0, but -1 and NaN give -1 as a marker for no valid amount, not 10 x -1.
    for (const Case& c : {Case{150, 2.5f, 4}, Case{150, 3.5f, 8}, Case{119, 10.0f, 10},
                          Case{7200, 1e9f, std::numeric_limits<std::int32_t>::max()},
                          Case{600, -0.4f, 0}, Case{600, -1.0f, -1}, Case{600, nan, -1}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.perMinute));
        EXPECT_EQ(OfflineEarningsPopUp::AmountFor(c.seconds, c.perMinute), c.amount);
    }
}

TEST_F(OfflineEarningsTest, ANegativeRateShowsNoPopUp) {
    // Ten minutes is long enough for a pop-up, so it is the rate alone that prevents it here.
    AwayFor(600, -2.0f);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(Balance(), 0);
}

TEST_F(OfflineEarningsTest, ThePayoutRowPaysOnceTwiceOrThreeTimesOnTheFirstPressOnly) {
    struct Case {
        int threshold;
        const char* button;
        std::int64_t credited;
        const char* interaction;
        std::vector<std::string> bank;
    };
    // The threshold decides which multiplying button is on offer: double at 3, triple at 0. The
    // base amount is 40 in each case.
    const std::vector<Case> cases = {
        {3,
         "CollectButton",
         40,
         "reward_offline_earnings COLLECT 40",
         {"40 offline_earnings collect"}},
        {3,
         "DoubleButton",
         80,
         "reward_offline_earnings DOUBLE 80",
         {"80 offline_earnings collect"}},
        {0,
         "TripleButton",
         120,
         "reward_offline_earnings TRIPLE 120",
         {"120 offline_earnings collect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        AwayWithPayoutRow(c.threshold);
        OfflineEarningsPopUp* popup = PopUp();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(AmountText(*popup), "$40");
        EXPECT_FALSE(Child(*popup, "Panel/ContinueButton")->IsActiveSelf());
        engine::GameObject* pressed =
            Child(*popup, (std::string("Panel/PayoutRow/") + c.button).c_str());
        ASSERT_NE(pressed, nullptr);
        EXPECT_TRUE(pressed->IsActiveSelf());

        // Time passes between the boot at +250 and the press, so the stamp expected at +255 proves
        // that the payout uses the moment of the press.
        m_nowSeconds += 5;
        Press(pressed);
        // The second press and the direct call to the continue handler both come after the payout
        // and must add nothing to the balance or the reports.
        Press(pressed);
        popup->OnContinueButtonPressed();
        EXPECT_EQ(Balance(), c.credited);
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
        EXPECT_EQ(StoredStamp(), kStartSeconds + 255) << "the payout moves the stamp";
        EXPECT_THAT(Reported("player_interaction"), ElementsAre(c.interaction));
        EXPECT_EQ(Reported(QvGameplay::BaseBank::EARNED_EVENT), c.bank);
        // The pop-up stops counting as showing at the press itself; its object gets these frames
        // to disappear.
        Frames(30);
        EXPECT_EQ(PopUp(), nullptr) << "the pop-up closes";
        QuitRun();
    }
}

TEST_F(OfflineEarningsTest, TheContinueButtonPaysTheAmountOnce) {
    AwayFor(4 * 60 + 30, 10.0f);
    OfflineEarningsPopUp* popup = PopUp();
    ASSERT_NE(popup, nullptr);
    Press(Child(*popup, "Panel/ContinueButton"));
    popup->OnContinueButtonPressed();
    EXPECT_EQ(Balance(), 40);
    EXPECT_THAT(Reported("player_interaction"), ElementsAre("reward_offline_earnings COLLECT 40"));
    EXPECT_THAT(Reported(QvGameplay::BaseBank::EARNED_EVENT),
                ElementsAre("40 offline_earnings collect"));
    QuitRun();

    // The second boot is at the same second and registers no income, so the balance can only come
    // from the save.
    BootAt(m_nowSeconds);
    EXPECT_EQ(Balance(), 40) << "the payout survives a restart";
}

TEST_F(OfflineEarningsTest, PausesStampOnlyOnceConfiguredAndTheResumeChecks) {
    ForgetSaves();
    BootAt(kStartSeconds);
    ASSERT_TRUE(m_manager->RegisterOfflineEarnings("income", Income(10.0f), 0));
    PauseRun(true);
    EXPECT_EQ(StoredStamp(), -1) << "a pause before Configure writes no stamp";
    m_manager->Configure();
    EXPECT_EQ(PopUp(), nullptr) << "no stamp reads as now";
    PauseRun(true);
    EXPECT_EQ(StoredStamp(), kStartSeconds);

    // Thirty seconds is below the minimum, so the resume offers nothing, and the next pause moves
    // the stamp to +30.
    m_nowSeconds += 30;
    PauseRun(false);
    EXPECT_EQ(PopUp(), nullptr);
    PauseRun(true);
    EXPECT_EQ(StoredStamp(), kStartSeconds + 30);
    // The gap runs from the stamp at +30, not from the first one: 185 seconds is 3 whole minutes,
    // or $30.
    m_nowSeconds += 185;
    PauseRun(false);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(AmountText(*PopUp()), "$30");
    // Another ten minutes would be enough for a further pop-up, but the open one blocks it.
    m_nowSeconds += 600;
    m_manager->CheckOfflineEarnings();
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<OfflineEarningsPopUp>().size(), 1u)
        << "one offline pop-up at a time";

    // The open pop-up was never collected, so no payout has moved the stamp either, and it stays
    // where the last enabled pause put it.
    m_manager->EnableOfflineEarnings(false);
    PauseRun(true);
    EXPECT_EQ(StoredStamp(), kStartSeconds + 30) << "switched off: no stamp";
    QuitRun();
}

}  // namespace
