/*
 * Ties the keys of an upgrade curve and its four nested parts to their fields. The outer table
 * maps cost, value, levelCapSettings and decaySettings as whole groups, and each of those types
 * supplies its own table for the keys one level down. Since every table has its own builder type,
 * the same key can occur in several parts without clashing.
 */
#include "settings/groups/UpgradeSettings.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

void UpgradeSettings::Cost::AddMappings(MappingBuilder<Cost>& m) {
    // Two entries are split over two lines for length alone; key and field still form one pair.
    m.Map("exponential", &Cost::exponential)
        .Map("quadratic", &Cost::quadratic)
        .Map("initialValue", &Cost::initialValue)
        .Map("increaseValue", &Cost::increaseValue)
        .Map("numberOfUpgradesUnaffordableBeforeFreeOffer",
             &Cost::numberOfUpgradesUnaffordableBeforeFreeOffer)
        .Map("videoRewardAdLocation", &Cost::videoRewardAdLocation)
        .Map("gamesPlayedThisBootBeforeAdsOffered", &Cost::gamesPlayedThisBootBeforeAdsOffered)
        .Map("adPersistsWhenIgnored", &Cost::adPersistsWhenIgnored)
        .Map("attemptsWhilstAvailableBeforeUpgradeHint",
             &Cost::attemptsWhilstAvailableBeforeUpgradeHint)
        .Map("forceUpgradeOnHint", &Cost::forceUpgradeOnHint)
        .Map("freeUpgradeAfterUpgradingChance", &Cost::freeUpgradeAfterUpgradingChance);
}

void UpgradeSettings::Value::AddMappings(MappingBuilder<Value>& m) {
    // Shares "exponential", "quadratic", "initialValue" and "increaseValue" with Cost, but the
    // types are not all equal: initialValue is a float here and a 64-bit integer there.
    m.Map("exponential", &Value::exponential)
        .Map("quadratic", &Value::quadratic)
        .Map("initialValue", &Value::initialValue)
        .Map("increaseValue", &Value::increaseValue)
        .Map("maxValue", &Value::maxValue)
        .Map("decay", &Value::decay);
}

void UpgradeSettings::LevelCapSettings::AddMappings(MappingBuilder<LevelCapSettings>& m) {
    m.Map("isCapped", &LevelCapSettings::isCapped)
        .Map("cappedInternal", &LevelCapSettings::cappedInternal)
        .Map("maxLevel", &LevelCapSettings::maxLevel);
}

void UpgradeSettings::DecaySettings::AddMappings(MappingBuilder<DecaySettings>& m) {
    // "maxValue" and "decay" also occur in Value; these entries fill the DecaySettings fields and
    // leave the Value ones alone.
    m.Map("minValue", &DecaySettings::minValue)
        .Map("maxValue", &DecaySettings::maxValue)
        .Map("decay", &DecaySettings::decay)
        .Map("enabled", &DecaySettings::enabled);
}

void UpgradeSettings::AddMappings(MappingBuilder<UpgradeSettings>& m) {
    using G = UpgradeSettings;
    // The four group fields are shared pointers, so an omitted part stays null, while omitted
    // plain keys keep their defaults. Input with just "order": 3 gives order 3, minTimeAway 0 and
    // a null cost.
    m.Map("cost", &G::cost)
        .Map("value", &G::value)
        .Map("levelCapSettings", &G::levelCapSettings)
        .Map("minTimeAway", &G::minTimeAway)
        .Map("maxTimeAway", &G::maxTimeAway)
        .Map("freeUpgradeAfterUpgrading", &G::freeUpgradeAfterUpgrading)
        .Map("order", &G::order)
        .Map("decaySettings", &G::decaySettings);
}

}  // namespace QvGameSettings::GameSettings
