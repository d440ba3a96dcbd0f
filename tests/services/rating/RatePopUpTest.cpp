/*
 * Drives the star rating prompt as a player would, calling its press handlers and then stepping
 * frames of 0.02 s to see stars, texts, button and input lock change. A choice at or above the
 * threshold gives the rate button at once, while a lower one gives the feedback button after 1.5 s
 * and may be changed until then. Confirming leads to the store page, a mail or the no-connection
 * pop-up, and the URL opener, sounds and pop-up events recorded by the fixture show which. The
 * last test checks the authored template and its texts in both languages instead of a running
 * prompt.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RatingTestSupport.h"
#include "engine/time/Time.h"
#include "services/localisation/LocalisationManager.h"

namespace rating_test {
namespace {

using QvRating::UI::RatePopUp;
using testing::ElementsAre;

class RatePopUpTest : public RatingTest {
protected:
    // The state each star's state machine plays now, left to right.
    static std::vector<std::string> StarStates(const RatePopUp& popUp) {
        // A star that plays none of the three states adds nothing, so the list comes out shorter
        // than five and an ElementsAre over five names fails.
        std::vector<std::string> states;
        for (const auto& star : popUp.m_stars) {
            const engine::AnimatorStateInfo info = star->GetAnimator()->GetCurrentStateInfo(0);
            for (const char* name :
                 {RatePopUp::ANIM_EMPTY, RatePopUp::ANIM_FILLEDIN, RatePopUp::ANIM_FILLEDLOOP}) {
                if (info.IsName(name)) {
                    states.emplace_back(name);
                }
            }
        }
        return states;
    }

    // Chose stars and waited out the feedback button.
    RatePopUp& ShowRated(int stars) {
        // 80 frames are 1.6 s, just past the 1.5 s wait of a low choice, so this works for low and
        // high ratings alike. The sounds of the star press are dropped so that tests count what
        // follows.
        RatePopUp& popUp = Show();
        popUp.OnStarPressed(stars);
        Frames(80);
        EXPECT_TRUE(popUp.IsRated());
        audio->played.clear();
        return popUp;
    }

    // The count covers pop-ups of any kind, so this holds only while the rating prompt is the
    // single one open.
    bool Open() const { return QvCore::UI::PopUpBase::NumPopupsActive() == 1; }
};

TEST_F(RatePopUpTest, OpensWithTheGameInTheTitleTheRequestAndNoButtonOrLock) {
    RatePopUp& popUp = Show();
    EXPECT_EQ(popUp.m_title->GetText(), "Enjoying Crate Loft?");
    EXPECT_EQ(popUp.m_content->GetText(), RatePopUp::TEXT_PLEASERATE);
    EXPECT_FALSE(ButtonShown(popUp));
    EXPECT_FALSE(LockShown(popUp));
    EXPECT_THAT(StarStates(popUp), ElementsAre("Empty", "Empty", "Empty", "Empty", "Empty"));
    ASSERT_EQ(popUpEvents->events.size(), 1u);
    EXPECT_FALSE(PopUpEvent().closed);
}

TEST_F(RatePopUpTest, StarsFillOneByOneOnRealTimeAndFallBackWhenFewerAreChosen) {
    Ratings().ratingReviewThreshold = 5;  // four stars leave the choice open
    RatePopUp& popUp = Show();
    // With scaled time stopped, the stars can move on only if both their delays and their
    // animators run on real time.
    engine::Time::SetTimeScale(0.0f);
    popUp.OnStarPressed(4);
    ASSERT_EQ(audio->played.size(), 1u);
    // Clips are compared by address, which works because the audio service hands out its own sound
    // list.
    EXPECT_EQ(audio->played[0].clip, &audio->sounds.ButtonNegative);
    EXPECT_EQ(audio->played[0].channel, QvCore::Services::CHANNEL_SFX);
    // Frame by frame (0.02 s), the first frame each star leaves "Empty".
    std::vector<int> filledAt(5, -1);
    // Twenty frames are enough for four stars that start five frames apart: if the first leaves
    // "Empty" at frame 1, the fourth follows near frame 16.
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        const std::vector<std::string> states = StarStates(popUp);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // The -1 marks a star not yet seen to move, so later frames cannot overwrite the first
            // one noted.
            if (filledAt[i] == -1 && states[i] != RatePopUp::ANIM_EMPTY) {
                filledAt[i] = frame;
            }
        }
    }
    // The gap is five frames, or 0.1 s, per star: star 3 is expected 15 frames after star 0. One
    // frame of tolerance allows for a delay that ends on a frame boundary.
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(filledAt[static_cast<std::size_t>(i)] - filledAt[0], i * 5, 1) << "star " << i;
    }
    EXPECT_EQ(filledAt[4], -1) << "the fifth star stays empty";
    // Another 0.8 s lets the last star finish filling in and reach its loop.
    Frames(40);
    EXPECT_THAT(StarStates(popUp),
                ElementsAre("FilledLoop", "FilledLoop", "FilledLoop", "FilledLoop", "Empty"));

    // Fewer stars while the choice is still open (1.2 s in): the rest go back to empty.
    popUp.OnStarPressed(2);
    Frames(30);
    EXPECT_THAT(StarStates(popUp),
                ElementsAre("FilledLoop", "FilledLoop", "Empty", "Empty", "Empty"));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RatePopUpTest, ALowChoiceOffersFeedbackAfterTheDelayAndMayStillBeChanged) {
    RatePopUp& popUp = Show();
    engine::Time::SetTimeScale(0.0f);
    popUp.OnStarPressed(3);
    EXPECT_EQ(popUp.m_content->GetText(), RatePopUp::RATING_LOW);
    EXPECT_FALSE(ButtonShown(popUp));
    EXPECT_FALSE(popUp.IsRated());

    // Another low choice 1 s later waits its own 1.5 s.
    Frames(50);
    // The second choice must restart the wait. A timer left over from the first would end 1.5 s
    // after it, only 0.5 s from here, and show the button too early.
    popUp.OnStarPressed(2);
    Frames(70);
    EXPECT_FALSE(ButtonShown(popUp)) << "1.4 s after the second choice";
    // 76 frames after the second choice make 1.52 s, the first check beyond the 1.5 s wait.
    Frames(6);
    EXPECT_TRUE(ButtonShown(popUp));
    EXPECT_EQ(popUp.m_buttonText->GetText(), RatePopUp::TEXT_FEEDBACK);
    EXPECT_TRUE(popUp.IsRated());
    popUp.OnStarPressed(5);
    EXPECT_EQ(popUp.GetRating(), 2) << "final once the button shows";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RatePopUpTest, AHighChoiceWithinTheDelaySwitchesToTheRateButtonAtOnce) {
    RatePopUp& popUp = Show();
    popUp.OnStarPressed(3);
    // 70 frames are 1.4 s, so the feedback button is still pending when the high choice arrives.
    Frames(70);
    EXPECT_FALSE(ButtonShown(popUp));
    popUp.OnStarPressed(5);
    EXPECT_TRUE(ButtonShown(popUp));
    EXPECT_EQ(popUp.m_buttonText->GetText(), RatePopUp::TEXT_RATE);
    EXPECT_EQ(popUp.m_content->GetText(), RatePopUp::RATING_HIGH);
    EXPECT_TRUE(popUp.IsRated());
    // This goes 2.4 s past the first choice, well beyond the moment its feedback button was due.
    // Had that wait survived, the button text would have changed.
    Frames(50);
    EXPECT_EQ(popUp.m_buttonText->GetText(), RatePopUp::TEXT_RATE)
        << "the pending feedback button was stopped";
    // The rating became final with the button, so a later press leaves it at 5.
    popUp.OnStarPressed(1);
    EXPECT_EQ(popUp.GetRating(), 5);
}

TEST_F(RatePopUpTest, TheThresholdItselfTakesTheRatePath) {
    struct Case {
        int stars;
        int threshold;
        bool ratePath;
    };
    // The comparison is "at least": 4 of 4 and 2 of 2 take the rate path, 3 of 4 and 4 of 5 do
    // not. The pair 2 of 2 also shows that the threshold comes from the settings and is not a
    // fixed number of stars.
    for (const Case& c :
         {Case{4, 4, true}, Case{3, 4, false}, Case{2, 2, true}, Case{4, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " of threshold " + std::to_string(c.threshold));
        // Set before the prompt is shown, so that it holds from the first press on.
        Ratings().ratingReviewThreshold = c.threshold;
        RatePopUp& popUp = Show();
        popUp.OnStarPressed(c.stars);
        EXPECT_EQ(ButtonShown(popUp), c.ratePath);
        EXPECT_EQ(popUp.IsRated(), c.ratePath);
        EXPECT_EQ(popUp.m_content->GetText(),
                  c.ratePath ? RatePopUp::RATING_HIGH : RatePopUp::RATING_LOW);
        // Each round closes its prompt and gives it 30 frames to go away, so the next one starts
        // with none open.
        popUp.Close(false);
        Frames(30);
    }
}

TEST_F(RatePopUpTest, TheStorePageLocksInputUntilTheNextPauseOrResume) {
    SetStoreLink(kStoreLink);
    // Either change of the pause state releases the lock. The first round runs unpaused and then
    // pauses, the second starts paused and then resumes.
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "released on resume" : "released on pause");
        if (pausedBefore) {
            GetEngine().SetPaused(true);
        }
        RatePopUp& popUp = ShowRated(5);
        popUp.OnConfirmPressed();
        EXPECT_EQ(audio->played.size(), 1u) << "the button sound";
        EXPECT_EQ(Opened().back(), kStoreLink);
        EXPECT_TRUE(popUp.HasLeftFeedback());
        EXPECT_TRUE(LockShown(popUp));
        // One second without a pause change must not close the prompt by itself.
        Frames(50);
        EXPECT_TRUE(Open()) << "waits for the player to come back";

        // Flips the state the round began with: false becomes a pause, true becomes a resume.
        GetEngine().SetPaused(!pausedBefore);
        EXPECT_FALSE(LockShown(popUp));
        EXPECT_TRUE(popUp.IsClosing());
        Frames(30);
        EXPECT_FALSE(Open());
        // Undoes the pause of the first round. In the second the engine is already running.
        GetEngine().SetPaused(false);
    }
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(RatePopUpTest, WithoutAStoreLinkThatOpensNothingIsLockedAndThePromptCloses) {
    for (const char* link : {"", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        // The first round leaves the settings without a link, and the second sets one whose scheme
        // is not opened. Both have to end the same way, since a lock with no page to return from
        // would never be released.
        if (*link) {
            SetStoreLink(link);
        }
        RatePopUp& popUp = ShowRated(5);
        popUp.OnConfirmPressed();
        EXPECT_TRUE(Opened().empty());
        EXPECT_FALSE(popUp.HasLeftFeedback());
        EXPECT_FALSE(LockShown(popUp));
        EXPECT_TRUE(popUp.IsClosing());
        Frames(30);
        EXPECT_FALSE(Open());
    }
}

TEST_F(RatePopUpTest, FeedbackOpensAMailWithSpacesAsPercent20AndCloses) {
    // The space and the plus sign show the escaping: "p 1+2" becomes "p%201%2b2". A space written
    // as "+" would be read literally by mail programs.
    server->playerId = "p 1+2";
    RatePopUp& popUp = ShowRated(2);
    EXPECT_EQ(popUp.m_buttonText->GetText(), RatePopUp::TEXT_FEEDBACK);
    popUp.OnConfirmPressed();
    ASSERT_THAT(Opened(), ElementsAre("mailto:support@crateloft.example"
                                      "?subject=Crate%20Loft%20feedback"
                                      "&body=Tell%20us%20more%0aPlayer%20ID%3a%20p%201%2b2"));
    EXPECT_FALSE(LockShown(popUp));
    // The close type is recorded as soon as closing starts, while the event itself is marked
    // closed only after the frames below.
    EXPECT_EQ(PopUpEvent().closeType, RatePopUp::CLOSE_TYPE_LEAVE_FEEDBACK);
    Frames(30);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(PopUpEvent().closed);
}

TEST_F(RatePopUpTest, WithoutAConnectionTheActionShowsTheInfoPopUpInstead) {
    SetStoreLink(kStoreLink);
    reachability->Set(engine::NetworkReachability::NotReachable);
    // Two stars lead to the mail and five to the store, so both actions are tried without a
    // connection.
    for (const int stars : {2, 5}) {
        SCOPED_TRACE(stars);
        RatePopUp& popUp = ShowRated(stars);
        popUp.OnConfirmPressed();
        EXPECT_TRUE(Opened().empty());
        EXPECT_FALSE(LockShown(popUp));
        // The prompt stays open behind the info pop-up, which is why the round has to close it by
        // hand.
        EXPECT_FALSE(popUp.IsClosing());
        popUp.Close(false);
        Frames(30);
    }
    // One info pop-up for each of the two rounds.
    EXPECT_EQ(coreUI->infoPopUps, 2);
}

TEST_F(RatePopUpTest, NotNowClosesAsNotNow) {
    RatePopUp& popUp = Show();
    popUp.OnNotNowPressed();
    EXPECT_FALSE(audio->played.empty());
    EXPECT_EQ(PopUpEvent().closeType, RatePopUp::CLOSE_TYPE_NOT_NOW);
    Frames(30);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(RatePopUpTest, TheHookNamesATemplateWhoseStarsAndTextsAreAllThere) {
    engine::GameObject* popUpTemplate = hook->GetRatingPrefabObject();
    ASSERT_NE(popUpTemplate, nullptr);
    // Reads the template itself, without an instance, so missing references show up here and not
    // in the middle of a running prompt.
    const auto* popUp = popUpTemplate->GetComponent<RatePopUp>();
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->m_stars.size(), 5u);
    for (const auto& star : popUp->m_stars) {
        ASSERT_TRUE(star.IsSet());
        // The prompt selects states by these names, so renaming one in the animator asset without
        // changing the constant fails here.
        for (const char* state :
             {RatePopUp::ANIM_EMPTY, RatePopUp::ANIM_FILLEDIN, RatePopUp::ANIM_FILLEDLOOP}) {
            EXPECT_TRUE(star->HasAnimationStateWithName(state)) << state;
        }
    }
    for (const bool set :
         {popUp->m_title.IsSet(), popUp->m_content.IsSet(), popUp->m_buttonText.IsSet(),
          popUp->m_button.IsSet(), popUp->m_closeButton.IsSet(), popUp->m_lockInputLayer.IsSet()}) {
        EXPECT_TRUE(set);
    }

    using QvLocalisation::Localisation::LocalisationManager;
    for (const char* language : {"en", "de"}) {
        LocalisationManager localised;
        // Each language gets its own manager, so that a text found for "en" cannot hide a gap in
        // "de".
        localised.SetLanguage(language);
        for (const char* key :
             {RatePopUp::TEXT_TITLE, RatePopUp::TEXT_GAMENAME, RatePopUp::TEXT_PLEASERATE,
              RatePopUp::TEXT_FEEDBACK, RatePopUp::RATING_LOW, RatePopUp::RATING_HIGH,
              RatePopUp::TEXT_RATE, RatePopUp::RATING_DISMISS, RatePopUp::FEEDBACK_RECIPIENT,
              RatePopUp::FEEDBACK_SUBJECT, RatePopUp::FEEDBACK_BODY}) {
            EXPECT_NE(localised.GetString(key), LocalisationManager::FALLBACK_TEXT)
                << language << " " << key;
        }
        // Without the placeholder the formatted title would silently leave out the game's name.
        EXPECT_NE(localised.GetString(RatePopUp::TEXT_TITLE).find("{0}"), std::string::npos)
            << "the title names the game";
    }
}

}  // namespace
}  // namespace rating_test
