/*
 * Runs a pop-up that asks for a star rating and sends the player on according to the answer.
 * OnStarPressed stores the rating and starts the star animation; a low rating brings a feedback
 * button after a delay, a high one a rate button at once. OnConfirmPressed then opens an e-mail or
 * the store page. m_rated ends the choice of stars, and m_leftFeedback records that the store page
 * was opened, after which the next application pause callback closes the pop-up.
 */
#include "services/rating/RatePopUp.h"

#include <memory>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/ui/PopUpReporting.h"
#include "core/utils/MailLink.h"
#include "engine/device/Reachability.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "engine/routine/Waits.h"
#include "services/audio/AudioSoundList.h"
#include "services/rating/RatingSettings.h"
#include "settings/SettingsReaders.h"

namespace QvRating::UI {
namespace {

void WriteRatingText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// The button sound: the negative interface sound, forced, on the effects channel.
void PlayRatingButtonSound() {
    if (const QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList()) {
        Vorlane::PlaySFX(&sounds->ButtonNegative, 0, true, false, {}, QvCore::Services::CHANNEL_SFX,
                         1.0f);
    }
}

// False means that there is no network system or that the opener refused the link; the callers use
// it to close the pop-up or log a warning.
bool OpenRatingLink(const std::string& link) {
    engine::NetSystem* net = engine::NetSystem::Current();
    return net && net->GetUrlOpener().Open(link);
}

}  // namespace

// The rating, the flags and the running routines are not copied and are left to their own
// initialisers. A new reflected field has to be added here as well, or copies lose it.
RatePopUp::RatePopUp(const RatePopUp& other)
    : PopUpBase(other),
      m_stars(other.m_stars),
      m_title(other.m_title),
      m_content(other.m_content),
      m_buttonText(other.m_buttonText),
      m_button(other.m_button),
      m_closeButton(other.m_closeButton),
      m_lockInputLayer(other.m_lockInputLayer) {}

void RatePopUp::Reflect(engine::TypeBuilder<RatePopUp>& t) {
    t.Field("m_stars", &RatePopUp::m_stars)
        .Field("m_title", &RatePopUp::m_title)
        .Field("m_content", &RatePopUp::m_content)
        .Field("m_buttonText", &RatePopUp::m_buttonText)
        .Field("m_button", &RatePopUp::m_button)
        .Field("m_closeButton", &RatePopUp::m_closeButton)
        .Field("m_lockInputLayer", &RatePopUp::m_lockInputLayer)
        .Method("OnStarPressed", &RatePopUp::OnStarPressed)
        .Method("OnConfirmPressed", &RatePopUp::OnConfirmPressed)
        .Method("OnNotNowPressed", &RatePopUp::OnNotNowPressed);
}

void RatePopUp::Awake() {
    PopUpBase::Awake();
    CreateSchema();
    // The game name is itself a localised text and is passed as an argument to the title.
    WriteRatingText(
        m_title, Vorlane::GetLocalisedText(TEXT_TITLE, {Vorlane::GetLocalisedText(TEXT_GAMENAME)}));
    SetContent(TEXT_PLEASERATE);
    // The button stays hidden until ShowButton, so nothing can be confirmed through it before a
    // star is chosen.
    if (m_button) {
        m_button->GetGameObject()->SetActive(false);
    }
    if (m_lockInputLayer) {
        m_lockInputLayer->SetActive(false);
    }
}

bool RatePopUp::IsLowRating() const {
    // The threshold itself counts as high: with a threshold of 4, a rating of 3 is low and 4 is
    // not.
    return m_rating < Rating::CurrentRatingsSettings()->ratingReviewThreshold;
}

void RatePopUp::SetContent(const char* textKey) {
    WriteRatingText(m_content, Vorlane::GetLocalisedText(textKey));
}

void RatePopUp::ShowButton(const char* textKey) {
    WriteRatingText(m_buttonText, Vorlane::GetLocalisedText(textKey));
    if (m_button) {
        m_button->GetGameObject()->SetActive(true);
    }
}

void RatePopUp::OnStarPressed(int number) {
    if (m_rated || IsClosing()) {
        return;
    }
    PlayRatingButtonSound();
    m_rating = number;
    // The earlier fill is stopped before the stars are emptied; otherwise it could go on filling
    // stars of the previous choice.
    StopRoutine(m_fillStarsCoroutine);
    for (const engine::Ref<QvCore::UI::UIAnimator>& star : m_stars) {
        if (star) {
            star->PlayAnimation(ANIM_EMPTY);
        }
    }
    m_fillStarsCoroutine = StartRoutine(FillStars(number));
    // A press on 2 and then quickly on 5 must cancel the pending feedback button, or it would
    // later replace the rate label.
    StopRoutine(m_showButtonsCoroutine);
    if (IsLowRating()) {
        SetContent(RATING_LOW);
        m_showButtonsCoroutine = StartRoutine(ShowFeedbackButtonAfterDelay());
        return;
    }
    ShowButton(TEXT_RATE);
    SetContent(RATING_HIGH);
    // A high rating is final at once, while a low one can still be changed until its button
    // appears.
    m_rated = true;
}

// Three stars are filled with two waits between them, since the first one does not wait. A count
// above the number of stars stops at the last star.
engine::Routine RatePopUp::FillStars(int count) {
    for (int i = 0; i < count && i < static_cast<int>(m_stars.size()); ++i) {
        if (i > 0) {
            co_await engine::WaitForSecondsRealtime(STAR_DELAY);
        }
        if (QvCore::UI::UIAnimator* star = m_stars[static_cast<std::size_t>(i)].Get()) {
            star->PlayAnimation(ANIM_FILLEDIN);
        }
    }
}

engine::Routine RatePopUp::ShowFeedbackButtonAfterDelay() {
    co_await engine::WaitForSecondsRealtime(SHOW_BUTTON_DELAY);
    ShowButton(TEXT_FEEDBACK);
    // Set only after the delay, which leaves the player that time to choose another star.
    m_rated = true;
}

void RatePopUp::OnConfirmPressed() {
    if (IsClosing() || m_leftFeedback) {
        return;
    }
    PlayRatingButtonSound();
    // Without a network the pop-up stays open after the notice, so the player can confirm again
    // later.
    if (engine::Reachability::Internet() == engine::NetworkReachability::NotReachable) {
        QvCore::Umbrella::Core().ShowPopUpInfo();
        return;
    }
    if (IsLowRating()) {
        OpenFeedbackEmail();
        // The close type is set before Close, and the pop-up closes whether or not the e-mail
        // opened.
        SetCloseType(CLOSE_TYPE_LEAVE_FEEDBACK);
        Close(true);
        return;
    }
    // The lock goes up before the link is opened and stays up until the pause callback lifts it.
    if (m_lockInputLayer) {
        m_lockInputLayer->SetActive(true);
    }
    if (!OpenReviewPage()) {
        // Nothing opened: no pause will come back to lift the lock.
        if (m_lockInputLayer) {
            m_lockInputLayer->SetActive(false);
        }
        Close(true);
    }
}

bool RatePopUp::OpenReviewPage() {
    const std::string storeLink = QvGameSettings::Readers::StoreLink();
    if (storeLink.empty() || !OpenRatingLink(storeLink)) {
        return false;
    }
    // Set only after a successful open: it blocks a second confirmation and lets
    // OnApplicationPause close the pop-up.
    m_leftFeedback = true;
    return true;
}

// The argument is ignored, so either direction of the pause closes the pop-up once the store page
// was opened; earlier pauses have no effect.
void RatePopUp::OnApplicationPause(bool) {
    if (!m_leftFeedback || IsClosing()) {
        return;
    }
    if (m_lockInputLayer) {
        m_lockInputLayer->SetActive(false);
    }
    Close(true);
}

void RatePopUp::OnNotNowPressed() {
    PlayRatingButtonSound();
    SetCloseType(CLOSE_TYPE_NOT_NOW);
    Close(true);
}

// Recipient, subject and body all come from localised texts; the first two receive the game name
// and the body receives the player's id.
void RatePopUp::OpenFeedbackEmail() {
    const std::string gameName = Vorlane::GetLocalisedText(TEXT_GAMENAME);
    const std::string link = QvCore::Utils::MailLink(
        Vorlane::GetLocalisedText(FEEDBACK_RECIPIENT, {gameName}),
        Vorlane::GetLocalisedText(FEEDBACK_SUBJECT, {gameName}),
        Vorlane::GetLocalisedText(FEEDBACK_BODY, {QvCore::Umbrella::Server().GetPlayerID()}));
    if (!OpenRatingLink(link)) {
        engine::Log::Warning("rating: the feedback e-mail could not be opened");
    }
}

void RatePopUp::SetCloseType(const std::string& closeType) {
    QvCore::UI::IPopUpAnalytics* analytics = QvCore::UI::PopUpReporting::Analytics();
    // A schema key of -1 or a missing analytics object means that nothing is reported.
    if (!analytics || GetAnalyticSchemaKey() == -1) {
        return;
    }
    if (const auto event = GetSchema()) {
        analytics->SetCloseTypeUnlessSet(*event, closeType);
    }
}

}  // namespace QvRating::UI
