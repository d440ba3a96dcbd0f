/*
 * Translates groups of the settings document into the rule values the meta-game managers take, and
 * gives those managers sources to pull them from. A manager's request runs a lambda set in
 * UseMetagameSettings, which fetches the current document and passes it to the matching converter.
 * Nothing is cached here, so a replaced document shows at the next request. An empty result stands
 * for a missing document as well as a missing group, and the manager cannot tell which.
 */
#include "app/MetagameSettings.h"

#include "core/facade/Umbrella.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "metagame/prizebox/PrizeManager.h"
#include "metagame/tournaments/TournamentManagerBase.h"

namespace app {

namespace SettingsGroups = QvGameSettings::GameSettings;

namespace {

// The pointer is borrowed from the document, so it must not outlive settings. It can be null, and
// each converter tests it before looking for its own group inside.
const SettingsGroups::GameplaySettings* GameplayGroupOf(
    const SettingsGroups::GameSettings& settings) {
    return settings.gameplaySettings.get();
}

QvGameplay::RemoteCustomisationCategory CategoryFromServer(
    const SettingsGroups::ObjectCustomisationServerCategoryData& server) {
    QvGameplay::RemoteCustomisationCategory category;
    category.clientID = server.clientID;
    category.randomUnlockPrices = server.randomUnlockPrices;
    for (const auto& item : server.itemData) {
        if (item) {
            // The braces fill the item by position, so this order must match the fields of the
            // target type. The three flags stand side by side, and a swap among them could pass
            // the compiler unnoticed.
            category.itemData.push_back({item->clientID, item->price, item->isRewardVideo,
                                         item->isDefault, item->isRandomUnlock});
        }
    }
    return category;
}

// Shares ownership of the document: the pointer a caller keeps in a local holds it alive while a
// converter reads it through a reference. Callers test for null before they dereference it.
std::shared_ptr<SettingsGroups::GameSettings> CurrentSettingsDocument() {
    return QvCore::Umbrella::GameSettings().GetGameSettings();
}

}  // namespace

std::optional<QvGameplay::RemoteCustomisationSettings> CustomisationSettingsOf(
    const SettingsGroups::GameSettings& settings) {
    const SettingsGroups::GameplaySettings* gameplay = GameplayGroupOf(settings);
    if (!gameplay || !gameplay->objectCustomisationSettings) {
        return std::nullopt;
    }
    const SettingsGroups::ObjectCustomisationSettings& group =
        *gameplay->objectCustomisationSettings;
    QvGameplay::RemoteCustomisationSettings remote;
    // Skipped entries leave no gap: A, null, B gives two categories, so a position in the result
    // need not be the position in the document.
    for (const auto& category : group.categoryData) {
        if (category) {
            remote.categoryData.push_back(CategoryFromServer(*category));
        }
    }
    remote.progressRewardList = group.progressRewardList;
    return remote;
}

std::optional<QvGameplay::ProgressRewardRules> ProgressRewardRulesOf(
    const SettingsGroups::GameSettings& settings) {
    const SettingsGroups::GameplaySettings* gameplay = GameplayGroupOf(settings);
    if (!gameplay || !gameplay->progressRewardSettings) {
        return std::nullopt;
    }
    const SettingsGroups::ProgressRewardSettings& group = *gameplay->progressRewardSettings;
    // Filled by position: the nine values follow the field order of ProgressRewardRules, so a
    // field inserted there shifts all that come after it.
    return QvGameplay::ProgressRewardRules{group.progressTowardsRewardDefault,
                                           group.progressTowardsRewardOverride,
                                           group.fillLerpTime,
                                           group.isEnabled,
                                           group.useRewardAd,
                                           group.adLocation,
                                           group.timeBeforeNoThanksShown,
                                           group.stillLockedContinueTime,
                                           group.equipAfterRV};
}

std::optional<QvGameplay::CosmeticOrderSettings> CosmeticOrderSettingsOf(
    const SettingsGroups::GameSettings& settings) {
    const SettingsGroups::GameplaySettings* gameplay = GameplayGroupOf(settings);
    if (!gameplay || !gameplay->cosmeticSettings) {
        return std::nullopt;
    }
    const SettingsGroups::CosmeticSettings& group = *gameplay->cosmeticSettings;
    // Passed on as they stand, without comparing the purchasable order with its prices; matching
    // the two is left to the receiver.
    return QvGameplay::CosmeticOrderSettings{group.cosmeticUnlockOrder,
                                             group.cosmeticPurchasableOrder,
                                             group.cosmeticPurchasablePriceOrder};
}

std::optional<QvGameplay::Tournaments::TournamentSettings> TournamentSettingsOf(
    const SettingsGroups::GameSettings& settings) {
    const SettingsGroups::GameplaySettings* gameplay = GameplayGroupOf(settings);
    if (!gameplay || !gameplay->tournamentSettings) {
        return std::nullopt;
    }
    const SettingsGroups::TournamentSettings& group = *gameplay->tournamentSettings;
    QvGameplay::Tournaments::TournamentSettings tournaments;
    tournaments.tournamentIsActive = group.tournamentIsActive;
    tournaments.tournamentResetIndex = group.tournamentResetIndex;
    // A list that is empty or holds only nulls still gives a value, with no tournaments in it;
    // nullopt is kept for a missing group.
    for (const auto& tournament : group.tournaments) {
        if (tournament) {
            tournaments.tournaments.push_back(
                {tournament->tournamentClientID, tournament->playersEliminatedPerRound,
                 tournament->playerStartAmount, tournament->numberOfRounds});
        }
    }
    return tournaments;
}

std::optional<QvGameplay::PrizeBoxRules> PrizeBoxRulesOf(
    const SettingsGroups::GameSettings& settings) {
    const SettingsGroups::GameplaySettings* gameplay = GameplayGroupOf(settings);
    if (!gameplay || !gameplay->prizeBoxSettings) {
        return std::nullopt;
    }
    const SettingsGroups::PrizeBoxSettings& group = *gameplay->prizeBoxSettings;
    // Filled by name, so the order of these lines is free. A field added to the rules needs its
    // own line here, or the document's value for it does not reach the prize box.
    QvGameplay::PrizeBoxRules rules;
    // A box switched off in the document gives rules with enabled false, which is a different
    // answer from the nullopt of a missing group.
    rules.enabled = group.enabled;
    rules.giveKeyEveryX = group.giveKeyEveryX;
    rules.prizeOrder = group.prizeOrder;
    rules.repeatLastXPrizeOrder = group.repeatLastXPrizeOrder;
    rules.prizeOrderScalar = group.prizeOrderScalar;
    rules.cosmeticUnlockOrder = group.cosmeticUnlockOrder;
    rules.repeatLastCosmeticUnlockOrder = group.repeatLastCosmeticUnlockOrder;
    rules.forceCosmeticAfterX = group.forceCosmeticAfterX;
    rules.timeBeforeNoThanksAppears = group.timeBeforeNoThanksAppears;
    return rules;
}

// The lambdas capture nothing and read the document only when called, so they can be installed
// before any settings have arrived. MakeServiceFactories relies on this when it calls the function
// during set-up.
void UseMetagameSettings() {
    QvGameplay::ObjectCustomisationManager::SetRemoteSettingsSource(
        []() -> std::optional<QvGameplay::RemoteCustomisationSettings> {
            const auto settings = CurrentSettingsDocument();
            return settings ? CustomisationSettingsOf(*settings) : std::nullopt;
        });
    QvGameplay::ProgressRewardManager::SetSettingsSource(
        []() -> std::optional<QvGameplay::ProgressRewardRules> {
            const auto settings = CurrentSettingsDocument();
            return settings ? ProgressRewardRulesOf(*settings) : std::nullopt;
        });
    QvGameplay::CosmeticManager::SetSettingsSource(
        []() -> std::optional<QvGameplay::CosmeticOrderSettings> {
            const auto settings = CurrentSettingsDocument();
            return settings ? CosmeticOrderSettingsOf(*settings) : std::nullopt;
        });
    QvGameplay::Tournaments::TournamentManagerBase::SetSettingsSource(
        []() -> std::optional<QvGameplay::Tournaments::TournamentSettings> {
            const auto settings = CurrentSettingsDocument();
            return settings ? TournamentSettingsOf(*settings) : std::nullopt;
        });
    QvGameplay::PrizeManager::SetSettingsSource([]() -> std::optional<QvGameplay::PrizeBoxRules> {
        const auto settings = CurrentSettingsDocument();
        return settings ? PrizeBoxRulesOf(*settings) : std::nullopt;
    });
}

}  // namespace app
