/*
 * Describes one upgrade curve as a record split into cost, value, level cap and decay parts. The
 * outer object owns the parts through shared pointers that start out null, so a reader must test
 * each pointer before using the defaults written inside the part. The classes just hold data;
 * working out a price or value from it is left to the code that receives the curve.
 */
#pragma once

#include "settings/groups/SettingsGroup.h"

namespace QvGameSettings::GameSettings {

// An upgrade curve, handed to the upgrade kit as an argument; no key of the document.
class UpgradeSettings : public SettingsGroup<UpgradeSettings> {
public:
    class Cost : public SettingsGroup<Cost> {
    public:
        static void AddMappings(MappingBuilder<Cost>& m);

        // Two independent flags, both false by default; the record does not rank them or stop both
        // from being true.
        bool exponential = false;
        bool quadratic = false;
        // A 64-bit integer keeps whole amounts exact, whereas a float is exact for every whole
        // number just up to 16,777,216.
        std::int64_t initialValue = 0;
        float increaseValue = 0.0f;
        // -1 cannot be a real count, so it stays distinguishable from a configured 0.
        std::int32_t numberOfUpgradesUnaffordableBeforeFreeOffer = -1;
        std::string videoRewardAdLocation;
        std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
        bool adPersistsWhenIgnored = false;
        std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;
        bool forceUpgradeOnHint = true;
        std::int32_t freeUpgradeAfterUpgradingChance = 100;
    };

    class Value : public SettingsGroup<Value> {
    public:
        static void AddMappings(MappingBuilder<Value>& m);

        bool exponential = false;
        bool quadratic = false;
        float initialValue = 0.0f;
        float increaseValue = 0.0f;
        // The default lies below the default initialValue of 0, so using it directly as an upper
        // bound would turn 0 into -1; a reader has to test for a negative value first.
        float maxValue = -1.0f;
        float decay = 0.0f;
    };

    class LevelCapSettings : public SettingsGroup<LevelCapSettings> {
    public:
        static void AddMappings(MappingBuilder<LevelCapSettings>& m);

        bool isCapped = false;
        bool cappedInternal = false;
        std::int32_t maxLevel = 0;
    };

    class DecaySettings : public SettingsGroup<DecaySettings> {
    public:
        static void AddMappings(MappingBuilder<DecaySettings>& m);

        float minValue = 0.0f;
        float maxValue = 0.0f;
        float decay = 0.0f;
        bool enabled = false;
    };

    static void AddMappings(MappingBuilder<UpgradeSettings>& m);

    Group<Cost> cost;
    Group<Value> value;
    Group<LevelCapSettings> levelCapSettings;
    std::int64_t minTimeAway = 0;
    std::int64_t maxTimeAway = 0;
    bool freeUpgradeAfterUpgrading = false;
    // -1 keeps an unset order apart from position 0.
    std::int32_t order = -1;
    Group<DecaySettings> decaySettings;
};

}  // namespace QvGameSettings::GameSettings
