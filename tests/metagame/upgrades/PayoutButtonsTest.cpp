/*
 * Drives the payout row of the offline pop-up and checks which button it offers, when a button
 * appears and what a press pays. A test boots a run, instantiates the pop-up, configures the row
 * and runs a frame before it presses anything. The row's callbacks write into `calls`, so order
 * and multiplier are compared as plain strings. The count of passed-over doubles is kept per
 * earnings type in the save values, so a fresh row or a restart carries on from it. The last test
 * covers the analytics of an offer button instead.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "metagame/payout/InGameRVOfferedAnalyticsButton.h"
#include "metagame/payout/VideoEarningsButtons.h"
#include "metagame/upgrades/UpgradeRuns.h"

namespace {

using QvGameplay::InGameRVOfferedAnalyticsButton;
using QvGameplay::VideoEarningsButtons;
using Pressed = VideoEarningsButtons::ButtonTypePressed;
using testing::ElementsAre;

// The shipped payout row (from the offline pop-up's template), its presses written to `calls`
// as "click <type>" and "success <type> x<multiplier>".
class PayoutButtonsTest : public upgrades_test::UpgradeRunsTest {
protected:
    // Needs BootAt first, since the canvas is set there. A further call builds another pop-up with
    // its own row and leaves the earlier ones in the scene.
    VideoEarningsButtons* NewRow() {
        engine::GameObject* popup = engine::Resources::Instantiate(
            "Prefabs/Popups/OfflineEarningsPopUp", m_canvas->GetTransform());
        return popup->GetComponentInChildren<VideoEarningsButtons>(true);
    }
    // The threshold is the number of passed-over doubles after which the triple is offered: 3
    // takes three collects, 0 offers it at once.
    static QvGameSettings::GameSettings::VideoRewardButtonSettings Settings(
        const std::string& earningsType, int threshold = 3) {
        QvGameSettings::GameSettings::VideoRewardButtonSettings settings;
        settings.earningsType = earningsType;
        settings.ignoreDoubleTargetShowTriple = threshold;
        return settings;
    }
    // The payout is fixed at 40, so the texts show 40 and the multiplier turns up in the success
    // call. A `claimDelayOverrideSeconds` of 0 leaves the delay to the settings.
    void Configure(VideoEarningsButtons& row,
                   const QvGameSettings::GameSettings::VideoRewardButtonSettings& settings,
                   bool forceTriple = false, float claimDelayOverrideSeconds = 0.0f) {
        row.Config(
            40, settings, [this](Pressed type) { calls.push_back("click " + Name(type)); },
            [this](Pressed type, int mult) {
                calls.push_back("success " + Name(type) + " x" + std::to_string(mult));
            },
            forceTriple, {}, claimDelayOverrideSeconds);
    }
    static std::string Name(Pressed type) {
        switch (type) {
            case Pressed::COLLECT:
                return "COLLECT";
            case Pressed::DOUBLE:
                return "DOUBLE";
            case Pressed::TRIPLE:
                return "TRIPLE";
            default:
                return "NONE";
        }
    }
    static bool Shown(const VideoEarningsButtons::ButtonConfig& button) {
        return button.m_visual.Get()->IsActiveSelf();
    }
    static void Press(const VideoEarningsButtons::ButtonConfig& button) {
        button.m_button.Get()->OnClick().Invoke();
    }
    std::vector<std::string> calls;
};

TEST_F(PayoutButtonsTest, DelaysAreWholeSecondsOfRealTimeUnlessOverridden) {
    BootAt(kStartSeconds);
    auto settings = Settings("offline");
    // Delays are in milliseconds and cut to whole seconds: 2500 waits 2 s and 999 waits 0 s, which
    // still keeps the button hidden until the next frame.
    settings.collectButtonDelayTime = 2500;
    settings.doubleTripleButtonDelayTime = 999;
    // Scaled time stands still at 0, so the buttons can appear only if their waits run on real
    // time.
    engine::Time::SetTimeScale(0.0f);
    struct Case {
        float override;
        double hiddenUntil;
    };
    // Zero and negative overrides fall back to the 2 s from the settings, while 1.5 is used
    // unrounded. The override concerns the collect button: the double shows after one frame in all
    // three cases.
    for (const Case& c : {Case{0.0f, 2.0}, Case{-1.0f, 2.0}, Case{1.5f, 1.5}}) {
        SCOPED_TRACE(c.override);
        VideoEarningsButtons* row = NewRow();
        Configure(*row, settings, false, c.override);
        EXPECT_FALSE(Shown(row->m_doubleButton));
        EXPECT_EQ(row->m_collectButton.m_text.Get()->GetText(), "Collect 40");
        Frames(1);
        EXPECT_TRUE(Shown(row->m_doubleButton)) << "999 ms is a wait of 0 s";
        EXPECT_EQ(row->m_doubleButton.m_text.Get()->GetText(), "Double: 40");
        // The two runs straddle the deadline: for 2.0 the button is still hidden at about 1.9 s
        // and shown at about 2.1 s.
        Run(c.hiddenUntil - 0.1);
        EXPECT_FALSE(Shown(row->m_collectButton));
        Run(0.2);
        EXPECT_TRUE(Shown(row->m_collectButton));
    }
}

TEST_F(PayoutButtonsTest, TheTripleFollowsThreePassedOverDoublesPerEarningsTypeAcrossARestart) {
    BootAt(kStartSeconds);
    std::vector<std::string> offered;
    auto payout = [&](const std::string& type, bool collect) {
        VideoEarningsButtons* row = NewRow();
        Configure(*row, Settings(type));
        Frames(1);
        // Noted before the press, because the press changes the count that the next row decides
        // on.
        offered.push_back(type + ":" + Name(row->VideoRewardTryingToShow()));
        const bool triple = row->VideoRewardTryingToShow() == Pressed::TRIPLE;
        Press(collect ? row->m_collectButton : triple ? row->m_tripleButton : row->m_doubleButton);
    };
    payout("offline", true);
    payout("offline", false);  // a double press leaves the count
    payout("offline", true);
    // The offline count stands at 2 here, from two collects, and the next boot has to bring it
    // back from the save.
    QuitRun();
    BootAt(kStartSeconds + 10);
    // A level payout counts for its own type. The next offline collect takes 2 to 3, still under a
    // double, and the payout after it finds 3 and offers the triple.
    payout("level", true);
    payout("offline", true);
    payout("offline", false);  // the triple, pressed: back to 0
    payout("offline", true);
    EXPECT_THAT(offered,
                ElementsAre("offline:DOUBLE", "offline:DOUBLE", "offline:DOUBLE", "level:DOUBLE",
                            "offline:DOUBLE", "offline:TRIPLE", "offline:DOUBLE"));
    EXPECT_THAT(calls, ElementsAre("click COLLECT", "success COLLECT x1", "click DOUBLE",
                                   "success DOUBLE x2", "click COLLECT", "success COLLECT x1",
                                   "click COLLECT", "success COLLECT x1", "click COLLECT",
                                   "success COLLECT x1", "click TRIPLE", "success TRIPLE x3",
                                   "click COLLECT", "success COLLECT x1"));
}

TEST_F(PayoutButtonsTest, ForcedOrZeroThresholdTriplesAndTheResetFlagClearTheCount) {
    BootAt(kStartSeconds);
    VideoEarningsButtons* forced = NewRow();
    Configure(*forced, Settings("offline"), true);
    Frames(1);
    EXPECT_EQ(forced->VideoRewardTryingToShow(), Pressed::TRIPLE);
    EXPECT_FALSE(Shown(forced->m_doubleButton));
    EXPECT_EQ(forced->m_tripleButton.m_text.Get()->GetText(), "Triple: 40");

    // A threshold of 0 is already met by a count of 0, so the triple comes with the first offer.
    auto settings = Settings("offline", 0);
    settings.resetDoubleIgnoreCount = true;
    VideoEarningsButtons* row = NewRow();
    Configure(*row, settings);
    Frames(1);
    EXPECT_EQ(row->VideoRewardTryingToShow(), Pressed::TRIPLE);
    Press(row->m_collectButton);
    EXPECT_EQ(row->GetNumberOfTimesIgnoredDouble(), 0)
        << "collect while the triple is offered resets with the flag";
    Press(row->m_tripleButton);
    EXPECT_THAT(calls, ElementsAre("click COLLECT", "success COLLECT x1"))
        << "only the first press counts";
}

TEST_F(PayoutButtonsTest, WithoutNetworkDoubleOpensTheInfoPopUpAndPaysNothing) {
    BootAt(kStartSeconds);
    VideoEarningsButtons* row = NewRow();
    Configure(*row, Settings("offline"));
    Frames(1);
    // The network goes away when the double is already on screen, so the row has to check it at
    // the press.
    m_reachability->Set(engine::NetworkReachability::NotReachable);
    Press(row->m_doubleButton);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(row->GetNumberOfTimesIgnoredDouble(), 0);
    EXPECT_EQ(m_popUpCanvas->infoPopUps, 1);
    // The refused double did not use up the row's single press, so collect still pays and counts
    // as a passed-over double.
    Press(row->m_collectButton);
    EXPECT_THAT(calls, ElementsAre("click COLLECT", "success COLLECT x1"))
        << "collect works offline";
    EXPECT_EQ(row->GetNumberOfTimesIgnoredDouble(), 1);
}

TEST_F(PayoutButtonsTest, AfterTheShortConfigDoubleAndTriplePayAsCollect) {
    BootAt(kStartSeconds);
    VideoEarningsButtons* row = NewRow();
    // The short form takes neither video settings nor a success callback, so a press on the triple
    // reports COLLECT through the click callback alone.
    row->Config(40, [this](Pressed type) { calls.push_back("click " + Name(type)); });
    Frames(1);
    EXPECT_FALSE(Shown(row->m_doubleButton));
    Press(row->m_tripleButton);
    EXPECT_THAT(calls, ElementsAre("click COLLECT"));
}

TEST_F(PayoutButtonsTest, AnOfferEventCoversOneAppearanceOfTheOfferButton) {
    BootAt(kStartSeconds);
    auto offerButton = [](const std::string& reward) {
        engine::GameObject* object = engine::GameObject::Create("Offer");
        object->AddComponent<engine::Button>();
        object->AddComponent<InGameRVOfferedAnalyticsButton>()->SetOfferReward(reward);
        return object;
    };
    engine::GameObject* ignored = offerButton("coins");
    engine::GameObject* taken = offerButton("skin");
    engine::GameObject* gone = offerButton("never");
    // Destroyed before its first frame, this button never appeared, so its reward must not turn up
    // among the events.
    engine::DestroyImmediate(gone);
    Frames(1);
    taken->GetComponent<engine::Button>()->OnClick().Invoke();
    engine::DestroyImmediate(ignored);
    engine::DestroyImmediate(taken);
    m_analytics->FlushSession();
    std::vector<std::string> events;
    for (const auto& table : provider->tables) {
        if (std::get<std::string>(table.at("event_info_type")) == "in_game_rv_offered") {
            events.push_back(std::get<std::string>(table.at("generic_string_0")) + " " +
                             (std::get<bool>(table.at("generic_bool_0")) ? "accepted" : "not"));
        }
    }
    EXPECT_THAT(events, ElementsAre("coins not", "skin accepted"));
}

}  // namespace
