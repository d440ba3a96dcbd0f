#pragma once

#include <string>
#include <vector>

#include "core/ui/PopUpBase.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QvRating::UI {

// The rating prompt: five stars, a message and one action button. A choice below the remote
// review threshold offers, 1.5 s of real time later, a feedback e-mail (another star may still be
// chosen until then); a choice at or above it offers the store page at once and is final. While
// the store page is open an input lock covers the game; the next pause or resume removes it and
// closes the prompt. Without a connection the action shows the info pop-up instead. Main thread.
class RatePopUp final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(RatePopUp, "QvRating.UI.RatePopUp")
public:
    static constexpr const char* TEXT_TITLE = "RatingWidget.Title";
    static constexpr const char* TEXT_GAMENAME = "Generic.GameName";
    static constexpr const char* TEXT_PLEASERATE = "RatingWidget.PleaseRate";
    static constexpr const char* TEXT_FEEDBACK = "RatingWidget.Feedback";
    static constexpr const char* RATING_LOW = "RatingWidget.Low";
    static constexpr const char* RATING_HIGH = "RatingWidget.HighPrize";
    static constexpr const char* RATING_THANKS = "RatingWidget.Thanks";
    static constexpr const char* RATING_DISMISS = "RatingWidget.Dismiss";
    static constexpr const char* TEXT_RATE = "RatingWidget.Rate";
    static constexpr const char* ANIM_EMPTY = "Empty";
    static constexpr const char* ANIM_FILLEDIN = "FilledIn";
    static constexpr const char* ANIM_FILLEDLOOP = "FilledLoop";
    static constexpr const char* PRIZE_CATEGORY = "beat";
    static constexpr float STAR_DELAY = 0.1f;
    static constexpr float SHOW_BUTTON_DELAY = 1.5f;
    static constexpr const char* CLOSE_TYPE_NOT_NOW = "Not Now";
    static constexpr const char* CLOSE_TYPE_LEAVE_FEEDBACK = "Leave Feedback";
    static constexpr const char* FEEDBACK_RECIPIENT = "Feedback.EmailRecipient";
    static constexpr const char* FEEDBACK_SUBJECT = "Feedback.EmailSubject";
    static constexpr const char* FEEDBACK_BODY = "Feedback.EmailBody";

    RatePopUp() = default;
    // The template's objects; the copy has chosen nothing.
    RatePopUp(const RatePopUp& other);

    static void Reflect(engine::TypeBuilder<RatePopUp>& t);

    // The star of that number (1 for the leftmost) was pressed; ignored once the choice is final.
    void OnStarPressed(int number);
    // The action button: the feedback e-mail or the store page.
    void OnConfirmPressed();
    void OnNotNowPressed();
    // Opens the store page; true when it opened.
    bool OpenReviewPage();

    int GetRating() const { return m_rating; }
    bool IsRated() const { return m_rated; }
    bool HasLeftFeedback() const { return m_leftFeedback; }

    std::vector<engine::Ref<QvCore::UI::UIAnimator>> m_stars;
    engine::Ref<engine::Text> m_title;
    engine::Ref<engine::Text> m_content;
    engine::Ref<engine::Text> m_buttonText;
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::GameObject> m_lockInputLayer;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    bool IsLowRating() const;
    void ShowButton(const char* textKey);
    void SetContent(const char* textKey);
    void SetCloseType(const std::string& closeType);
    void OpenFeedbackEmail();
    engine::Routine FillStars(int count);
    engine::Routine ShowFeedbackButtonAfterDelay();

    int m_rating = 0;
    bool m_rated = false;
    bool m_leftFeedback = false;
    engine::RoutineHandle m_showButtonsCoroutine;
    engine::RoutineHandle m_fillStarsCoroutine;
};

}  // namespace QvRating::UI
