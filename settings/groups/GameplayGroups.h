/*
 * Holds the gameplay tuning values as plain records that are filled through their AddMappings
 * tables. Small records come first and the types that hold them follow, because a type has to be
 * declared before another can name it in a Group. The gameplay settings near the end gather the
 * groups above them, and the video reward button record is separate. Most members start at zero,
 * off or empty; the few that do not are the values in force until the server sends others.
 */
#pragma once

#include "settings/groups/SettingsGroup.h"

// The game's own tuning groups: "gameplaySettings" with the meta-game kits' groups, and
// "offlineEarningsVideoRewardButton".
namespace QvGameSettings::GameSettings {

class PrizeBoxSettings : public SettingsGroup<PrizeBoxSettings> {
public:
    static void AddMappings(MappingBuilder<PrizeBoxSettings>& m);

    // Starts at 0, so a reader that divides by it or takes a remainder has to deal with 0 first.
    std::int32_t giveKeyEveryX = 0;
    std::vector<std::int32_t> prizeOrder;
    std::vector<std::int32_t> cosmeticUnlockOrder;
    std::string adLocation;
    // A 32-bit count of milliseconds would run out after about 24.8 days (2,147,483,647 /
    // 86,400,000); the 64-bit type has no such limit in practice.
    std::int64_t timeBeforeNoThanksAppears = 0;  // ms
    std::int32_t forceCosmeticAfterX = 0;
    std::int32_t repeatLastXPrizeOrder = 0;
    bool enabled = false;
    std::int32_t repeatLastCosmeticUnlockOrder = 0;
    // Starts at 1 and not 0, since scaling by 1 leaves a value as it is while scaling by 0 would
    // wipe it out.
    float prizeOrderScalar = 1.0f;
};

class CosmeticSettings : public SettingsGroup<CosmeticSettings> {
public:
    static void AddMappings(MappingBuilder<CosmeticSettings>& m);

    StringList cosmeticUnlockOrder;
    StringList cosmeticPurchasableOrder;
    // A list apart from cosmeticPurchasableOrder. Nothing in this type keeps the two equally long,
    // so code that pairs them by position has to check the index against both sizes.
    std::vector<std::int32_t> cosmeticPurchasablePriceOrder;
    std::int32_t unlockEveryLevel = 3;
    // A 32-bit member, unlike the 64-bit time members of the neighbouring groups.
    std::int32_t timeBeforeMissOutShown = 1000;
};

class ProgressRewardSettings : public SettingsGroup<ProgressRewardSettings> {
public:
    static void AddMappings(MappingBuilder<ProgressRewardSettings>& m);

    std::int32_t progressTowardsRewardDefault = 0;
    std::vector<std::int32_t> progressTowardsRewardOverride;
    std::int64_t fillLerpTime = 0;  // ms
    bool isEnabled = false;
    bool useRewardAd = false;
    std::string adLocation;
    std::int64_t timeBeforeNoThanksShown = 0;
    bool allowAnotherRewardUnlock = false;
    std::int64_t stillLockedContinueTime = 0;
    // The one switch in these groups that starts on; the server has to send false to turn it off.
    bool equipAfterRV = true;
};

class ObjectCustomisationItemServerData : public SettingsGroup<ObjectCustomisationItemServerData> {
public:
    static void AddMappings(MappingBuilder<ObjectCustomisationItemServerData>& m);

    std::string clientID;
    std::int32_t price = 0;
    bool isRewardVideo = false;
    bool isDefault = false;
    bool isRandomUnlock = false;
};

class ObjectCustomisationServerCategoryData
    : public SettingsGroup<ObjectCustomisationServerCategoryData> {
public:
    static void AddMappings(MappingBuilder<ObjectCustomisationServerCategoryData>& m);

    std::string clientID;
    // Items are held in a list and carry their own clientID, so finding one by id means a search,
    // and the type does not rule out two items with the same id.
    std::vector<Group<ObjectCustomisationItemServerData>> itemData;
    std::vector<std::int32_t> randomUnlockPrices;
};

class ObjectCustomisationSettings : public SettingsGroup<ObjectCustomisationSettings> {
public:
    static void AddMappings(MappingBuilder<ObjectCustomisationSettings>& m);

    std::vector<Group<ObjectCustomisationServerCategoryData>> categoryData;
    // Client ids.
    StringList progressRewardList;
};

// The three counts are independent values. This type does not check that playersEliminatedPerRound
// times numberOfRounds fits within playerStartAmount: 2 a round over 3 rounds removes 6, which
// needs a start of at least 6.
class Tournament : public SettingsGroup<Tournament> {
public:
    static void AddMappings(MappingBuilder<Tournament>& m);

    std::string tournamentClientID;
    std::int32_t playersEliminatedPerRound = 0;
    std::int32_t playerStartAmount = 0;
    std::int32_t numberOfRounds = 0;
};

class TournamentSettings : public SettingsGroup<TournamentSettings> {
public:
    static void AddMappings(MappingBuilder<TournamentSettings>& m);

    bool tournamentIsActive = false;
    // Sits outside the tournaments list, so there is one index for the whole group and not one for
    // each tournament.
    std::int32_t tournamentResetIndex = 0;
    std::vector<Group<Tournament>> tournaments;
};

// "gameplaySettings".
class GameplaySettings : public SettingsGroup<GameplaySettings> {
public:
    static void AddMappings(MappingBuilder<GameplaySettings>& m);

    // The server-driven level list loops the last so many levels.
    std::int32_t repeatLastXLevels = 0;
    Group<PrizeBoxSettings> prizeBoxSettings;
    Group<CosmeticSettings> cosmeticSettings;
    Group<ProgressRewardSettings> progressRewardSettings;
    Group<ObjectCustomisationSettings> objectCustomisationSettings;
    Group<TournamentSettings> tournamentSettings;
};

// "offlineEarningsVideoRewardButton"; the payout buttons take such a record.
class VideoRewardButtonSettings : public SettingsGroup<VideoRewardButtonSettings> {
public:
    static void AddMappings(MappingBuilder<VideoRewardButtonSettings>& m);

    std::string adLocationDouble;
    std::string adLocationTriple;
    std::string earningsType;
    // A count, not a switch, despite how the name reads; it starts at 0.
    std::int32_t ignoreDoubleTargetShowTriple = 0;
    std::int64_t collectButtonDelayTime = 0;
    std::int64_t doubleTripleButtonDelayTime = 0;
    bool resetDoubleIgnoreCount = false;
};

}  // namespace QvGameSettings::GameSettings
