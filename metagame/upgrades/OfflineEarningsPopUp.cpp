/*
 * Turns the time away into an amount, shows it and pays it through the bank. Configure sets the
 * amount and picks either the row or the continue button. Both lead to OnButtonSelection, which
 * pays the base amount and closes; OnVideoSuccess can then add the rest and report it. m_selected
 * and m_rewarded keep these two steps in order and to one run each, while the static s_isShowing
 * is shared by all instances.
 */
#include "metagame/upgrades/OfflineEarningsPopUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/facade/Umbrella.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/bank/MoneyFormat.h"
#include "metagame/upgrades/UpgradeManager.h"
#include "services/analytics/SystemSchemas.h"

namespace QvGameplay {

namespace {

// Three times this cap is 6442450941, which still fits in 64 bits, so the payout products below
// have ample room.
constexpr std::int64_t kMaxOfflineAmount = std::numeric_limits<std::int32_t>::max();

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

// A new settings field has to be added to this list by hand, or a copy gets its default value.
OfflineEarningsPopUp::OfflineEarningsPopUp(const OfflineEarningsPopUp& other)
    : PopUpBase(other),
      m_amountUI(other.m_amountUI),
      m_earnedAmountFormat(other.m_earnedAmountFormat),
      m_symbol(other.m_symbol),
      m_earningsButtons(other.m_earningsButtons),
      m_continueButton(other.m_continueButton) {}

void OfflineEarningsPopUp::Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& t) {
    t.Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
        .Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat)
        .Field("m_symbol", &OfflineEarningsPopUp::m_symbol)
        .Field("m_earningsButtons", &OfflineEarningsPopUp::m_earningsButtons)
        .Field("m_continueButton", &OfflineEarningsPopUp::m_continueButton)
        .Method("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed);
}

void OfflineEarningsPopUp::Awake() {
    s_isShowing = true;
}

// For 150 seconds at 2.5 a minute the division gives 2 whole minutes, the rate rounds to 2 and the
// result is 4.
std::int64_t OfflineEarningsPopUp::AmountFor(std::int64_t seconds, float earningsPerMinute) {
    if (std::isnan(earningsPerMinute)) {
        return -1;
    }
    const double rate = std::nearbyint(static_cast<double>(earningsPerMinute));
    const double amount = static_cast<double>(std::max<std::int64_t>(seconds, 0) / 60) * rate;
    if (amount < 0.0) {
        return -1;
    }
    // The cap is tested while the amount is still a double, so a huge product is not cast to an
    // integer that cannot hold it.
    return amount >= static_cast<double>(kMaxOfflineAmount) ? kMaxOfflineAmount
                                                            : static_cast<std::int64_t>(amount);
}

// Leaves m_selected and m_rewarded as they are, so an instance that has already paid does not pay
// again when configured anew.
void OfflineEarningsPopUp::Configure(std::int64_t time, float earningsPerMinute,
                                     const ButtonSettings* videoRewardButtonSettings) {
    // The -1 of an unusable rate becomes 0 here, so nothing is ever taken from the balance.
    m_amount = std::max<std::int64_t>(AmountFor(time, earningsPerMinute), 0);
    if (engine::Text* amountText = m_amountUI.Get()) {
        amountText->SetText(m_symbol + FormatMoney(m_amount, m_earnedAmountFormat));
    }
    s_isShowing = true;
    VideoEarningsButtons* row = m_earningsButtons.Get();
    const bool useRow = row && videoRewardButtonSettings;
    if (row) {
        row->GetGameObject()->SetActive(useRow);
    }
    ShowObject(m_continueButton, !useRow);
    if (useRow) {
        row->Config(
            m_amount, *videoRewardButtonSettings,
            [this](ButtonTypePressed type) { OnButtonSelection(type); },
            [this](ButtonTypePressed type, int mult) { OnVideoSuccess(type, mult); });
    }
}

void OfflineEarningsPopUp::OnButtonSelection(ButtonTypePressed buttonType) {
    (void)buttonType;
    if (m_selected) {
        return;
    }
    // Set before the bank and Close run, so a second call made from within them returns at once.
    m_selected = true;
    UpgradeManager::ResetOfflineTime();
    if (BaseBank* bank = BaseBank::Instance()) {
        bank->AddMoney(m_amount, std::string(OFFLINE_EARNINGS_DESCRIPTION), "collect");
    }
    Close(true);
    s_isShowing = false;
}

// Counts only after OnButtonSelection, because it pays just the part above the base amount.
void OfflineEarningsPopUp::OnVideoSuccess(ButtonTypePressed buttonType, int mult) {
    if (!m_selected || m_rewarded) {
        return;
    }
    m_rewarded = true;
    // With 500 coins and mult 3 the base 500 is already paid, so 1000 is added here and 1500 is
    // reported below.
    const std::int64_t extra = m_amount * std::max(mult - 1, 0);
    if (BaseBank* bank = BaseBank::Instance()) {
        bank->AddMoney(extra, std::string(OFFLINE_EARNINGS_DESCRIPTION), "collect");
    }
    SendInteraction(buttonType, m_amount * std::max(mult, 0));
}

// The check is repeated here because OnButtonSelection does not tell whether it paid; without it a
// second press would report again.
void OfflineEarningsPopUp::OnContinueButtonPressed() {
    if (m_selected) {
        return;
    }
    OnButtonSelection(ButtonTypePressed::COLLECT);
    // Keeps a late OnVideoSuccess from adding to an amount collected by the continue button.
    m_rewarded = true;
    SendInteraction(ButtonTypePressed::COLLECT, m_amount);
}

void OfflineEarningsPopUp::SendInteraction(ButtonTypePressed buttonType, std::int64_t value) const {
    using QvAnalytics::Analytics::PlayerInteractionSchema;
    using Action = PlayerInteractionSchema::InteractionAction;
    const Action action = buttonType == ButtonTypePressed::DOUBLE   ? Action::DOUBLE
                          : buttonType == ButtonTypePressed::TRIPLE ? Action::TRIPLE
                                                                    : Action::COLLECT;
    // A tripled amount can exceed the int that the event takes, so it is cut to the largest int
    // first.
    QvCore::Umbrella::Analytics().AddEvent(std::make_shared<PlayerInteractionSchema>(
        PLAYER_INTERACTION_SCHEMA, action,
        static_cast<int>(std::min(value, std::int64_t{std::numeric_limits<int>::max()}))));
}

}  // namespace QvGameplay
