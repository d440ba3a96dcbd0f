#pragma once

#include <optional>

#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/customisation/ObjectCustomisationData.h"
#include "metagame/prizebox/PrizeManager.h"
#include "metagame/progressrewards/ProgressRewardManager.h"
#include "metagame/tournaments/TournamentSettings.h"
#include "settings/GameSettings.h"

namespace app {

// The shop's reshaping from the document's gameplaySettings.objectCustomisationSettings;
// nullopt without that group. Null entries in its lists are left out.
std::optional<QvGameplay::RemoteCustomisationSettings> CustomisationSettingsOf(
    const QvGameSettings::GameSettings::GameSettings& settings);

// The progress-reward rules from gameplaySettings.progressRewardSettings; nullopt without
// that group.
std::optional<QvGameplay::ProgressRewardRules> ProgressRewardRulesOf(
    const QvGameSettings::GameSettings::GameSettings& settings);

// The cosmetics' orders and prices from gameplaySettings.cosmeticSettings; nullopt without that
// group.
std::optional<QvGameplay::CosmeticOrderSettings> CosmeticOrderSettingsOf(
    const QvGameSettings::GameSettings::GameSettings& settings);

// The tournament list from gameplaySettings.tournamentSettings; nullopt without that group.
// Null tournaments in its list are left out.
std::optional<QvGameplay::Tournaments::TournamentSettings> TournamentSettingsOf(
    const QvGameSettings::GameSettings::GameSettings& settings);

// The prize box's rules from gameplaySettings.prizeBoxSettings; nullopt without that group (the
// box is off).
std::optional<QvGameplay::PrizeBoxRules> PrizeBoxRulesOf(
    const QvGameSettings::GameSettings::GameSettings& settings);

// Has the shop, the cosmetics, the progress-reward rules, the tournaments and the prize box read
// the facade's current settings document.
void UseMetagameSettings();

}  // namespace app
