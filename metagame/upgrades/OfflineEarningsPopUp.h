#pragma once

#include <cstdint>
#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "metagame/payout/VideoEarningsButtons.h"
#include "settings/groups/GameplayGroups.h"

namespace QvGameplay {

// The coins earned while away: whole minutes times the income per minute (rounded, halves to
// even), shown as m_symbol + the amount in m_earnedAmountFormat. With payout buttons and their
// settings the row pays the amount once, twice or three times; otherwise the continue button
// pays it once. Only the first payout counts; it moves the time stamp, closes the pop-up and
// lets the next offline pop-up show. Main thread.
class OfflineEarningsPopUp final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(OfflineEarningsPopUp, "QvGameplay.OfflineEarningsPopUp")
public:
    using ButtonTypePressed = VideoEarningsButtons::ButtonTypePressed;
    using ButtonSettings = QvGameSettings::GameSettings::VideoRewardButtonSettings;

    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";
    static constexpr const char* OFFLINE_EARNINGS_DESCRIPTION = "offline_earnings";
    static constexpr const char* PLAYER_INTERACTION_SCHEMA = "reward_offline_earnings";

    OfflineEarningsPopUp() = default;
    // The settings; the copy has no amount and has paid nothing.
    OfflineEarningsPopUp(const OfflineEarningsPopUp& other);

    static void Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& t);

    static bool IsShowing() { return s_isShowing; }
    // Whole minutes of `seconds` times the rounded rate, at most INT32_MAX; below 0 for a rate
    // below -0.5 or one that is not a number.
    static std::int64_t AmountFor(std::int64_t seconds, float earningsPerMinute);

    // Without settings (null) the row stays hidden and the continue button shows.
    void Configure(std::int64_t time, float earningsPerMinute,
                   const ButtonSettings* videoRewardButtonSettings);
    void OnContinueButtonPressed();
    void OnButtonSelection(ButtonTypePressed buttonType);
    void OnVideoSuccess(ButtonTypePressed buttonType, int mult);

    std::int64_t GetAmount() const { return m_amount; }

    engine::Ref<engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    engine::Ref<VideoEarningsButtons> m_earningsButtons;
    // Shown when the row is not used.
    engine::Ref<engine::GameObject> m_continueButton;

protected:
    void Awake() override;
    // The flag belongs to one run of the program.
    void OnApplicationQuit() override { s_isShowing = false; }

private:
    void SendInteraction(ButtonTypePressed buttonType, std::int64_t value) const;

    static inline bool s_isShowing = false;

    std::int64_t m_amount = 0;
    bool m_selected = false;
    bool m_rewarded = false;
};

}  // namespace QvGameplay
