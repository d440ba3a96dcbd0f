#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "settings/groups/GameplayGroups.h"

namespace QvGameplay {

// The row of payout buttons under a reward: a collect button shown after a delay that pays the
// amount once, and, after its own delay, a double or a triple button. The triple is offered once
// the double was passed over `ignoreDoubleTargetShowTriple` times for the settings' earnings type
// (the count is saved per type). Double and triple pay at once when pressed; without network they
// open the info pop-up instead. Only the first press counts. Delays run in real time, in whole
// seconds. Main thread.
class VideoEarningsButtons final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(VideoEarningsButtons, "QvGameplay.VideoEarningsButtons")
public:
    // The number is also the payout multiplier; 0 is none.
    enum class ButtonTypePressed { NONE = 0, COLLECT = 1, DOUBLE = 2, TRIPLE = 3 };

    using ButtonCallback = std::function<void(ButtonTypePressed)>;
    using SuccessCallback = std::function<void(ButtonTypePressed, int multiplier)>;
    using Settings = QvGameSettings::GameSettings::VideoRewardButtonSettings;

    // One button of the row, set up in the template.
    struct ButtonConfig {
        engine::Ref<QvCore::UI::UIAnimator> m_anim;
        engine::Ref<engine::Text> m_text;
        engine::Ref<engine::Button> m_button;
        engine::Ref<engine::GameObject> m_visual;

        void SetActive(bool active) const;
        void SetButtonText(const std::string& text) const;
        void SetButtonInteractable(bool interactable) const;
        void PlayAnimation(const std::string& anim) const;

        static void Reflect(engine::TypeBuilder<ButtonConfig>& t);
    };

    static constexpr const char* COLLECT_TEXT = "Generic.CollectButton";
    static constexpr const char* DOUBLE_TEXT = "Generic.DoubleButton";
    static constexpr const char* TRIPLE_TEXT = "Generic.TripleButton";

    VideoEarningsButtons() = default;
    // The buttons; the copy is not configured.
    VideoEarningsButtons(const VideoEarningsButtons& other);

    static void Reflect(engine::TypeBuilder<VideoEarningsButtons>& t);

    // The full set-up: starts the double/triple delay and the collect delay
    // (claimDelayOverrideSeconds when above 0, else the settings' delay).
    void Config(std::int64_t amount, const Settings& settings, ButtonCallback onButtonClicked,
                SuccessCallback onVideoSuccess, bool forceTriple = false,
                std::function<void()> onAdFailed = {}, float claimDelayOverrideSeconds = 0.0f);
    // Only the amount and the click callback; shows nothing. Double and triple then pay as
    // collect.
    void Config(std::int64_t amount, ButtonCallback onButtonClicked);
    void UpdateAmount(std::int64_t amount) { m_amount = amount; }

    void OnCollectPressed();
    void OnDoublePressed();
    void OnTriplePressed();
    void OnButtonPressed(ButtonTypePressed buttonTypePressed);
    void OnRewardAdPressed(ButtonTypePressed buttonTypePressed);
    void OnVideoSuccess();
    void AdFailed();

    static bool HasInternetConnection();
    int GetNumberOfTimesIgnoredDouble() const;
    void ResetIgnoreCount() const;

    void TryShowTriple(bool forceTriple);
    void ShowDoubleButton();
    void ShowTripleButton();
    void ShowCollectButton(float delay);
    void CallCloseCallback();

    ButtonTypePressed VideoRewardTryingToShow() const { return m_videoRewardTryingToShow; }
    ButtonTypePressed RewardPressed() const { return m_rewardPressed; }

    ButtonConfig m_collectButton;
    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine OfferAfter(float seconds, bool forceTriple);
    engine::Routine ShowCollectAfter(float seconds);
    void Offer(const ButtonConfig& shown, const ButtonConfig& hidden, const char* textKey,
               ButtonTypePressed type);
    std::string LabelWithAmount(const char* key) const;
    void SetIgnoreCount(int count) const;
    // The double or triple press: paid as such with settings and network, as collect without
    // settings, not at all without network.
    void OnVideoButtonPressed(ButtonTypePressed type);

    std::int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::NONE;
    ButtonTypePressed m_videoRewardTryingToShow = ButtonTypePressed::NONE;
    ButtonCallback m_onButtonClicked;
    SuccessCallback m_videoSuccess;
    std::function<void()> m_onAdFailed;
    engine::RoutineHandle m_collectButtonDelay;
    engine::RoutineHandle m_offerDelay;
    std::optional<Settings> m_settings;
};

constexpr auto ReflectEnum(VideoEarningsButtons::ButtonTypePressed) {
    using T = VideoEarningsButtons::ButtonTypePressed;
    return std::array{
        engine::EnumName<T>{"NONE", T::NONE}, engine::EnumName<T>{"COLLECT", T::COLLECT},
        engine::EnumName<T>{"DOUBLE", T::DOUBLE}, engine::EnumName<T>{"TRIPLE", T::TRIPLE}};
}

}  // namespace QvGameplay
