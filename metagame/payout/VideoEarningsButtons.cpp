/*
 * Runs a payout's collect button and the advert button beside it, which is either the double or
 * the triple one. The full Config stores the amount, settings and callbacks and starts two
 * independent timers, one revealing the collect button and one choosing the offer. Presses end in
 * OnButtonPressed, which ignores them once one is recorded, and CallCloseCallback then updates the
 * ignore count and reports the choice. That count, kept per earnings type, decides in
 * TryShowTriple which button a later offer shows.
 */
#include "metagame/payout/VideoEarningsButtons.h"

#include <limits>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/device/Reachability.h"
#include "engine/routine/Waits.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {

namespace {

// Whole seconds of a millisecond setting (integer division).
float WholeSecondsOf(std::int64_t milliseconds) {
    // The division drops the remainder: 2500 gives 2 seconds and 999 gives 0.
    return static_cast<float>(milliseconds / 1000);
}

void PlayButtonPositive() {
    const QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
    if (sounds) {
        Vorlane::PlayOneShotSFX(&sounds->ButtonPositive, 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
    }
}

}  // namespace

// Does nothing when the reference is empty, as do the other setters here, so a layout can leave
// parts of a button unassigned.
void VideoEarningsButtons::ButtonConfig::SetActive(bool active) const {
    if (engine::GameObject* visual = m_visual.Get()) {
        visual->SetActive(active);
    }
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text) const {
    if (engine::Text* label = m_text.Get()) {
        label->SetText(text);
    }
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) const {
    if (engine::Button* button = m_button.Get()) {
        button->SetInteractable(interactable);
    }
}

void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& anim) const {
    if (QvCore::UI::UIAnimator* animator = m_anim.Get()) {
        animator->PlayAnimation(anim);
    }
}

void VideoEarningsButtons::ButtonConfig::Reflect(engine::TypeBuilder<ButtonConfig>& t) {
    t.Field("m_anim", &ButtonConfig::m_anim)
        .Field("m_text", &ButtonConfig::m_text)
        .Field("m_button", &ButtonConfig::m_button)
        .Field("m_visual", &ButtonConfig::m_visual);
}

// Only the three button configurations are taken over; the amount, settings, callbacks and running
// timers of the other object are not, so the copy needs its own Config call.
VideoEarningsButtons::VideoEarningsButtons(const VideoEarningsButtons& other)
    : BaseBehaviour(other),
      m_collectButton(other.m_collectButton),
      m_doubleButton(other.m_doubleButton),
      m_tripleButton(other.m_tripleButton) {}

void VideoEarningsButtons::Reflect(engine::TypeBuilder<VideoEarningsButtons>& t) {
    t.Field("m_collectButton", &VideoEarningsButtons::m_collectButton)
        .Field("m_doubleButton", &VideoEarningsButtons::m_doubleButton)
        .Field("m_tripleButton", &VideoEarningsButtons::m_tripleButton);
}

void VideoEarningsButtons::Awake() {
    auto bind = [](const ButtonConfig& config, auto handler) {
        if (engine::Button* button = config.m_button.Get()) {
            button->OnClick().AddListener(handler);
        }
    };
    bind(m_collectButton, [this] { OnCollectPressed(); });
    bind(m_doubleButton, [this] { OnDoublePressed(); });
    bind(m_tripleButton, [this] { OnTriplePressed(); });
}

void VideoEarningsButtons::OnDestroy() {
    // Both coroutines use this object's members when they resume, so they are stopped before it
    // goes.
    StopRoutine(m_collectButtonDelay);
    StopRoutine(m_offerDelay);
    BaseBehaviour::OnDestroy();
}

void VideoEarningsButtons::Config(std::int64_t amount, const Settings& settings,
                                  ButtonCallback onButtonClicked, SuccessCallback onVideoSuccess,
                                  bool forceTriple, std::function<void()> onAdFailed,
                                  float claimDelayOverrideSeconds) {
    m_amount = amount;
    m_settings = settings;
    m_onButtonClicked = std::move(onButtonClicked);
    m_videoSuccess = std::move(onVideoSuccess);
    m_onAdFailed = std::move(onAdFailed);

    m_doubleButton.SetActive(false);
    m_tripleButton.SetActive(false);
    // A timer left from an earlier Config would otherwise show its offer before the new delay has
    // passed.
    StopRoutine(m_offerDelay);
    m_offerDelay =
        StartRoutine(OfferAfter(WholeSecondsOf(settings.doubleTripleButtonDelayTime), forceTriple));

    // The override is already in seconds and keeps its fraction, so 1.5 waits 1.5 seconds; zero or
    // a negative value selects the millisecond setting instead.
    ShowCollectButton(claimDelayOverrideSeconds > 0.0f
                          ? claimDelayOverrideSeconds
                          : WholeSecondsOf(settings.collectButtonDelayTime));
}

// Starts no timers and leaves the buttons, the settings and the other callbacks as they are. While
// no settings are stored, a press on a video button counts as a collect.
void VideoEarningsButtons::Config(std::int64_t amount, ButtonCallback onButtonClicked) {
    m_amount = amount;
    m_onButtonClicked = std::move(onButtonClicked);
}

engine::Routine VideoEarningsButtons::OfferAfter(float seconds, bool forceTriple) {
    co_await engine::WaitForSecondsRealtime(seconds);
    TryShowTriple(forceTriple);
}

engine::Routine VideoEarningsButtons::ShowCollectAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    m_collectButton.SetActive(true);
}

void VideoEarningsButtons::ShowCollectButton(float delay) {
    m_collectButton.SetActive(false);
    StopRoutine(m_collectButtonDelay);
    m_collectButtonDelay = StartRoutine(ShowCollectAfter(delay));
    m_collectButton.SetButtonText(LabelWithAmount(COLLECT_TEXT));
}

std::string VideoEarningsButtons::LabelWithAmount(const char* key) const {
    return Vorlane::GetLocalisedText(key, {std::to_string(m_amount)});
}

void VideoEarningsButtons::TryShowTriple(bool forceTriple) {
    // With a threshold of 3, counts 0 to 2 show the double button and 3 or more the triple one. A
    // threshold of 0 shows the triple from the start.
    const int threshold = m_settings ? m_settings->ignoreDoubleTargetShowTriple : 0;
    if (forceTriple || GetNumberOfTimesIgnoredDouble() >= threshold) {
        ShowTripleButton();
    } else {
        ShowDoubleButton();
    }
}

void VideoEarningsButtons::ShowDoubleButton() {
    Offer(m_doubleButton, m_tripleButton, DOUBLE_TEXT, ButtonTypePressed::DOUBLE);
}

void VideoEarningsButtons::ShowTripleButton() {
    Offer(m_tripleButton, m_doubleButton, TRIPLE_TEXT, ButtonTypePressed::TRIPLE);
}

void VideoEarningsButtons::Offer(const ButtonConfig& shown, const ButtonConfig& hidden,
                                 const char* textKey, ButtonTypePressed type) {
    Vorlane::IncreaseRewardAdOfferedCount();
    shown.SetActive(true);
    hidden.SetActive(false);
    shown.SetButtonText(LabelWithAmount(textKey));
    shown.SetButtonInteractable(true);
    // CallCloseCallback reads this later to know that the triple was on offer, even when the
    // player collects instead.
    m_videoRewardTryingToShow = type;
}

void VideoEarningsButtons::OnCollectPressed() {
    OnButtonPressed(ButtonTypePressed::COLLECT);
}

void VideoEarningsButtons::OnDoublePressed() {
    OnVideoButtonPressed(ButtonTypePressed::DOUBLE);
}

void VideoEarningsButtons::OnTriplePressed() {
    OnVideoButtonPressed(ButtonTypePressed::TRIPLE);
}

void VideoEarningsButtons::OnVideoButtonPressed(ButtonTypePressed type) {
    if (!m_settings) {
        OnButtonPressed(ButtonTypePressed::COLLECT);
        return;
    }
    // Returning here records no press, so the player can try again once connected or collect
    // instead.
    if (!HasInternetConnection()) {
        Vorlane::ShowPopUpInfo();
        return;
    }
    OnButtonPressed(type);
}

void VideoEarningsButtons::OnButtonPressed(ButtonTypePressed buttonTypePressed) {
    if (m_rewardPressed != ButtonTypePressed::NONE) {
        return;
    }
    if (m_onButtonClicked) {
        m_onButtonClicked(buttonTypePressed);
    }
    PlayButtonPositive();
    // Has to be set before CallCloseCallback, which reads it to decide on the count and passes it
    // to the callback.
    m_rewardPressed = buttonTypePressed;
    CallCloseCallback();
    if (buttonTypePressed == ButtonTypePressed::TRIPLE && m_settings) {
        // Has to follow CallCloseCallback, which adds one for a triple press: a count of 3 goes to
        // 4 and then to 0, while the reverse order would leave 1.
        ResetIgnoreCount();
    }
}

void VideoEarningsButtons::OnRewardAdPressed(ButtonTypePressed buttonTypePressed) {
    (void)buttonTypePressed;
    CallCloseCallback();
}

void VideoEarningsButtons::OnVideoSuccess() {
    CallCloseCallback();
}

void VideoEarningsButtons::AdFailed() {
    if (m_onAdFailed) {
        m_onAdFailed();
    }
}

void VideoEarningsButtons::CallCloseCallback() {
    // Anything but a double press counts as ignoring the double. With a threshold of 3, collecting
    // at a count of 2 stores 3, so the next offer is the triple.
    if (m_rewardPressed != ButtonTypePressed::DOUBLE && m_settings) {
        const int ignored = GetNumberOfTimesIgnoredDouble();
        // The count stops at the largest int, since adding one there would overflow.
        SetIgnoreCount(ignored < std::numeric_limits<int>::max() ? ignored + 1 : ignored);
    }
    // Runs after the increment so that the reset wins: with the setting on, an offered triple
    // leaves the count at 0 whichever button was pressed.
    if (m_videoRewardTryingToShow == ButtonTypePressed::TRIPLE && m_settings &&
        m_settings->resetDoubleIgnoreCount) {
        ResetIgnoreCount();
    }
    // Despite its name, this callback also runs for a plain collect press, so the receiver has to
    // look at the type it is given.
    if (m_videoSuccess) {
        m_videoSuccess(m_rewardPressed, static_cast<int>(m_rewardPressed));
    }
}

bool VideoEarningsButtons::HasInternetConnection() {
    return engine::Reachability::Internet() != engine::NetworkReachability::NotReachable;
}

int VideoEarningsButtons::GetNumberOfTimesIgnoredDouble() const {
    // The earnings type is the sub-key, so each type has its own count; without settings the count
    // reads as 0 and SetIgnoreCount writes nothing.
    return m_settings ? Vorlane::GetInt(BucketGameplaySubmodule::DOUBLE_BUTTON_IGNORE_COUNT, 0,
                                        m_settings->earningsType)
                      : 0;
}

void VideoEarningsButtons::ResetIgnoreCount() const {
    SetIgnoreCount(0);
}

void VideoEarningsButtons::SetIgnoreCount(int count) const {
    if (m_settings) {
        Vorlane::SetInt(BucketGameplaySubmodule::DOUBLE_BUTTON_IGNORE_COUNT, count,
                        m_settings->earningsType);
    }
}

}  // namespace QvGameplay
