/*
 * Checks how game settings move between a JSON tree and a GameSettings object. ParseResponse lays
 * a tree over the constructor's defaults and GenerateHashTable writes the object back, so most
 * tests parse a small text and then read fields or compare the written tree. The rule running
 * through them is that an optional group is a null pointer until its key appears, while a present
 * group fills in its own defaults for missing keys. The remaining tests cover when the cache
 * replaces a document, creation through the object factory and the built-in settings.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/codec/JsonParse.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "server/cache/ServerCache.h"
#include "server/objects/ServerObjectFactory.h"
#include "server/objects/ServerObjectTypes.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsInterface.h"
#include "settings/groups/UpgradeSettings.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using engine::JsonTree;
using QvGameSettings::GameSettings::GameSettings;
using testing::ElementsAre;

// The text has to be valid JSON, since the parse result is dereferenced without a check.
JsonTree Json(const char* text) {
    return *engine::ParseJson(text);
}

// Starts from a newly constructed object, so a key missing from the table leaves the constructor's
// value in place. The result is shared because the cache tests hand it on and later compare
// pointers.
std::shared_ptr<GameSettings> Parse(const JsonTree& table) {
    auto settings = std::make_shared<GameSettings>();
    settings->ParseResponse(table, true);
    return settings;
}

// Every key of the document and its groups, each with a value that differs from its default.
JsonTree KitchenSink() {
    // The integers are all different, so two fields swapped in parsing or writing would show up in
    // the comparison. The fractions, such as 0.25 and 7.5, are exact in binary and survive a trip
    // through a float unchanged. Two of the times exceed the 32-bit range on purpose. A setting
    // added to the class needs an entry here with a value other than its default, or the round
    // trip does not prove that it is read.
    return Json(R"({
      "object_id": "settings", "object_type": "game", "deleted_on": 7, "created_on": 8,
      "updated_on": 9000000000,
      "adPlacementProviderWaterfall": {"interstitial": ["a"], "playable": ["b"], "reward": ["c"],
                                       "banner": ["d"]},
      "adSettings": {"bannerCountUpTime": 5000000000, "enableDoubleIntSystem": true,
                     "firstTimeInterstitialStartDelay": 11, "interstitialGlobalCoolDown": 12,
                     "interstitialLocationSettings": [{"location": "end", "canShow": true,
                                                       "cooldown": 13, "probability": 0.25}],
                     "interstitialStartDelay": 14, "rectangularBannersEnabled": true,
                     "regularBannersEnabled": false,
                     "rewardAdBlockerSettings": {"enabled": true, "duration": 15,
                                                 "overtimeToKill": 16, "retryInterval": 17},
                     "rewardAdInterstitialCooldown": 18, "useMainWaterfallOnly": true},
      "abGroup": "b",
      "analyticsSampling": {"peltaMandatoryEvents": ["boot"],
                            "samplingLists": [{"isWhiteList": true, "providers": ["debug"],
                                               "events": ["e"]}]},
      "crossPromotionGlobalSettings": {"maxAdDownloadTime": 19, "imageBackupDisplayTime": 20,
                                       "videoCacheExpireTime": 21},
      "firehoseSettings": {"enabled": true, "countToSend": 22, "apiEndPoint": "https://x.test/a",
                           "debugMode": true},
      "forceConnectionSettings": {"showAfterXBoots": 23, "showAfterXSessions": 24,
                                  "showAfterXGames": 25, "enabled": true},
      "gdpr": {"enabled": true, "bootsRequired": 26, "sessionsRequired": 27,
               "allowNoConsent": true, "euCountries": ["FR"], "useAltText": true,
               "nativeRating": true, "useOneTapGDPRPopUp": true, "showGDPRReminderEveryX": 28,
               "isReminderLocationTopOfScreen": true, "isReminderLocationMiddleOfScreen": true,
               "isGDPRReminderAutoClose": true, "gdprAutoCloseTimer": 2.5,
               "interstitialGlobalCoolDownNoConsentMultiplier": 3.5,
               "privacyPolicyLink": "https://x.test/privacy"},
      "gameID": "crateloft",
      "idfaSettings": {"delayGDPRshow": true, "enabled": false, "showOnBoot": false,
                       "softForceAccept": false, "showSoftMessage": false,
                       "useVorlaneStyleOnSoft": false, "showOnOldOS": false},
      "links": {"appstoreIOSURL": "https://x.test/ios", "appstoreAndroidURL": "market://x",
                "publishingLink": "https://x.test/p", "publishingBannerURI": "https://x.test/b"},
      "mutationHistorySettings": {"defaultTimeOut": 29, "defaultPositiveMutationsCount": 30},
      "pushNotificationInfos": [{"timeInMilliSeconds": 31, "title": "t", "message": "m"}],
      "pushNotificationSettings": {"registerForNotifications": true, "bootsRequired": 32,
                                   "sessionsRequired": 33, "playsRequired": 34},
      "ratingsSettings": {"enabled": true, "native": false, "ratingReviewThreshold": 35,
                          "showAfterXGames": 36},
      "webImageSettings": {"imageCacheTimeout": 37},
      "tenjinAttributionSettings": {"attributionWindow": 38, "conversionMethod": "c",
                                    "conversionTable": [0.5], "averageRVAdRevenue": 1.5,
                                    "averageIntAdRevenue": 4.5},
      "appsFlyerAttributionSettings": {"systemDisableAfterHours": 39, "attributionWindow": 40,
                                       "conversionMethod": "d", "conversionTable": [0.75],
                                       "conversionTableWithStrings": ["s"],
                                       "averageRVAdRevenue": 5.5, "averageIntAdRevenue": 6.5,
                                       "sendDataToAppsFlyer": true,
                                       "customEventsSettings": [{"eventName": "n",
                                                                 "enabled": true}]},
      "xPromoSettings": {"privacyURL": "https://x.test/xp", "testingAdsResetTime": 41,
                         "systemMemorySize": 42, "systemVersion": "v",
                         "interstitialNoFillAllowed": true, "rewardNoFillAllowed": true,
                         "onlyNoFillMode": true, "simulationMode": true, "enableXPromo": true},
      "loadGameSettings": {"timeoutOnSubsequentBoots": 43},
      "gameplaySettings": {
        "repeatLastXLevels": 44,
        "prizeBoxSettings": {"giveKeyEveryX": 45, "prizeOrder": [1], "cosmeticUnlockOrder": [2],
                             "adLocation": "box", "timeBeforeNoThanksAppears": 46,
                             "forceCosmeticAfterX": 47, "repeatLastXPrizeOrder": 48,
                             "enabled": true, "repeatLastCosmeticUnlockOrder": 49,
                             "prizeOrderScalar": 7.5},
        "cosmeticSettings": {"cosmeticUnlockOrder": ["u"], "cosmeticPurchasableOrder": ["p"],
                             "cosmeticPurchasablePriceOrder": [50], "unlockEveryLevel": 51,
                             "timeBeforeMissOutShown": 52},
        "progressRewardSettings": {"progressTowardsRewardDefault": 53,
                                   "progressTowardsRewardOverride": [54], "fillLerpTime": 55,
                                   "isEnabled": true, "useRewardAd": true, "adLocation": "pr",
                                   "timeBeforeNoThanksShown": 56,
                                   "allowAnotherRewardUnlock": true,
                                   "stillLockedContinueTime": 57, "equipAfterRV": false},
        "objectCustomisationSettings": {
          "categoryData": [{"clientID": "hats",
                            "itemData": [{"clientID": "cap", "price": 58, "isRewardVideo": true,
                                          "isDefault": true, "isRandomUnlock": true}],
                            "randomUnlockPrices": [59]}],
          "progressRewardList": ["cap"]},
        "tournamentSettings": {"tournamentIsActive": true, "tournamentResetIndex": 60,
                               "tournaments": [{"tournamentClientID": "cup",
                                                "playersEliminatedPerRound": 61,
                                                "playerStartAmount": 62,
                                                "numberOfRounds": 63}]}},
      "offlineEarningsVideoRewardButton": {"adLocationDouble": "x2", "adLocationTriple": "x3",
                                           "earningsType": "coins",
                                           "ignoreDoubleTargetShowTriple": 64,
                                           "collectButtonDelayTime": 65,
                                           "doubleTripleButtonDelayTime": 66,
                                           "resetDoubleIgnoreCount": true}
    })");
}

// No leaf of `sink` equals the same leaf of `defaults` where both have one.
void ExpectNoDefaultLeaf(const JsonTree& sink, const JsonTree& defaults, const std::string& path) {
    // Walks both trees together and compares only where it can go no deeper. Arrays count as
    // leaves and are compared whole. The path grows with each key, so a failure inside gdpr is
    // reported as ".gdpr.bootsRequired".
    if (sink.is_object() && defaults.is_object()) {
        for (const auto& [key, value] : sink.items()) {
            // A group that is absent by default has no counterpart to compare with, so its keys
            // are skipped.
            if (defaults.contains(key)) {
                ExpectNoDefaultLeaf(value, defaults.at(key), path + "." + key);
            }
        }
        // Two objects are never compared as a whole; their leaves have been handled by the
        // recursion.
        return;
    }
    // A null default says nothing about a value, so it does not count as a match.
    if (!defaults.is_null()) {
        EXPECT_NE(sink, defaults) << path << " keeps its default";
    }
}

TEST(GameSettingsDocumentTest, ConstructorDefaultsCarryOnlyTheAlwaysPresentGroups) {
    const GameSettings settings;
    EXPECT_EQ(settings.abGroup, "default");
    // An assert, because the lines below dereference the group. This one and ratingsSettings exist
    // without any document, while the groups checked at the end stay null.
    ASSERT_TRUE(settings.gdpr);
    // The size together with the first and last entries pins down the list without repeating all
    // of it.
    EXPECT_EQ(settings.gdpr->euCountries.size(), 29u);
    EXPECT_EQ(settings.gdpr->euCountries.front(), "GB");
    EXPECT_EQ(settings.gdpr->euCountries.back(), "AT");
    EXPECT_EQ(settings.gdpr->showGDPRReminderEveryX, 2);
    ASSERT_TRUE(settings.ratingsSettings);
    EXPECT_FALSE(settings.ratingsSettings->enabled);
    EXPECT_TRUE(settings.ratingsSettings->native);
    EXPECT_EQ(settings.ratingsSettings->ratingReviewThreshold, 4);
    EXPECT_EQ(settings.ratingsSettings->showAfterXGames, 2);
    EXPECT_FALSE(settings.loadGameSettings);
    EXPECT_FALSE(settings.firehoseSettings);
    EXPECT_FALSE(settings.forceConnectionSettings);
    EXPECT_FALSE(settings.links);
    EXPECT_FALSE(settings.gameplaySettings);
    // The getter can be called before any document has been parsed and then answers 0. With the
    // full document it returns the 12 from adSettings.
    EXPECT_EQ(settings.GetInterstitialGlobalCoolDown(), 0);
}

TEST(GameSettingsDocumentTest, KitchenSinkFillsEveryGroupAndRoundTrips) {
    const JsonTree sink = KitchenSink();
    // Has to hold for the round trip to prove anything. If the sink gave abGroup as "default", a
    // parser that ignored the key would still write back an equal value; with "b" the loss shows.
    ExpectNoDefaultLeaf(sink, GameSettings().GenerateHashTable(false), "");

    const std::shared_ptr<GameSettings> settings = Parse(sink);
    // Equality works in both directions: a key that is not read or not written is missing from the
    // left side, and a key written but absent from the sink is extra there.
    EXPECT_EQ(settings->GenerateHashTable(false), sink);

    // Keys whose field is named otherwise, and a few typed reads.
    EXPECT_THAT(settings->analitycsSamplingSettings->peltaMandatoryEvents, ElementsAre("boot"));
    // The key is imageBackupDisplayTime while the field has a longer name, so the mapping cannot
    // be inferred from the field alone.
    EXPECT_EQ(settings->crossPromotionSettings->ambientImageBackupDisplayTime, 20);
    ASSERT_EQ(settings->appsFlyerAttributionSettings->customEventSettings.size(), 1u);
    EXPECT_EQ(settings->appsFlyerAttributionSettings->customEventSettings[0]->eventName, "n");
    // Larger than 2147483647, so a field or conversion of 32 bits would cut it down. The update
    // time below checks the same.
    EXPECT_EQ(settings->adSettings->bannerCountUpTime, 5000000000);
    EXPECT_EQ(settings->GetInterstitialGlobalCoolDown(), 12);
    EXPECT_EQ(settings->updatedOn, 9000000000);
    EXPECT_FLOAT_EQ(settings->gameplaySettings->prizeBoxSettings->prizeOrderScalar, 7.5f);
    EXPECT_EQ(settings->gameplaySettings->objectCustomisationSettings->categoryData[0]
                  ->itemData[0]
                  ->price,
              58);
}

TEST(GameSettingsDocumentTest, PartialGroupsKeepTheirUntouchedDefaults) {
    // Each group names one key or none. The empty cosmeticSettings object matters most: the key
    // alone is enough to create the group.
    const std::shared_ptr<GameSettings> settings = Parse(Json(R"({
        "gdpr": {"enabled": true},
        "gameplaySettings": {"prizeBoxSettings": {"giveKeyEveryX": 3},
                             "progressRewardSettings": {"isEnabled": true},
                             "cosmeticSettings": {}},
        "idfaSettings": {"enabled": false}})"));
    EXPECT_TRUE(settings->gdpr->enabled);
    // Parsing one key of gdpr must not clear the country list that the constructor filled.
    EXPECT_EQ(settings->gdpr->euCountries.size(), 29u);
    EXPECT_FLOAT_EQ(settings->gdpr->interstitialGlobalCoolDownNoConsentMultiplier, 1.0f);
    // The text does not mention ratingsSettings at all, so the object made by the constructor is
    // still there.
    EXPECT_TRUE(settings->ratingsSettings->native);
    EXPECT_EQ(settings->abGroup, "default");
    EXPECT_FLOAT_EQ(settings->gameplaySettings->prizeBoxSettings->prizeOrderScalar, 1.0f);
    EXPECT_TRUE(settings->gameplaySettings->progressRewardSettings->equipAfterRV);
    // Comes from an empty object, so 3 here and 1000 below are the group's own defaults.
    EXPECT_EQ(settings->gameplaySettings->cosmeticSettings->unlockEveryLevel, 3);
    EXPECT_EQ(settings->gameplaySettings->cosmeticSettings->timeBeforeMissOutShown, 1000);
    // The parent group is present but this key is not. Creating a parent does not create its
    // optional children.
    EXPECT_FALSE(settings->gameplaySettings->tournamentSettings);
    // Turning off one flag of the group leaves its neighbours at their default of true.
    EXPECT_TRUE(settings->idfaSettings->showOnBoot);
    EXPECT_FALSE(settings->loadGameSettings);

    QvGameSettings::GameSettings::UpgradeSettings upgrade;
    // Three kinds of gap in one text: "value" has a single key, so maxValue stays -1; "cost" is
    // empty, so it is created with 100 and true; "order" is missing, so it stays -1.
    upgrade.ParseResponse(Json(R"({"value": {"initialValue": 2}, "cost": {}})"), true);
    EXPECT_FLOAT_EQ(upgrade.value->maxValue, -1.0f);
    EXPECT_EQ(upgrade.cost->freeUpgradeAfterUpgradingChance, 100);
    EXPECT_TRUE(upgrade.cost->forceUpgradeOnHint);
    EXPECT_EQ(upgrade.order, -1);
}

// Absent groups stay absent through the cache file's form (the document written and read back).
TEST(GameSettingsDocumentTest, AbsentGroupsStayAbsentWhenWrittenAndReadBack) {
    const std::shared_ptr<GameSettings> original =
        Parse(Json(R"({"gameID": "crateloft", "links": {"appstoreAndroidURL": "market://x"}})"));
    // Writing has to leave out absent groups altogether. An empty object in their place would
    // create the group on reading, as an empty cosmeticSettings does, and a null check could no
    // longer tell that it was never sent.
    const std::shared_ptr<GameSettings> copy = Parse(original->GenerateHashTable(false));
    EXPECT_FALSE(copy->loadGameSettings);
    EXPECT_FALSE(copy->gameplaySettings);
    EXPECT_FALSE(copy->firehoseSettings);
    // The group holds just one key, which is enough for it to be written and created again.
    ASSERT_TRUE(copy->links);
    EXPECT_EQ(copy->links->appstoreAndroidURL, "market://x");
}

TEST(GameSettingsDocumentTest, CacheKeepsOrReplacesByGameAndUpdateTime) {
    struct Case {
        const char* name;
        const char* cached;  // null: nothing cached
        const char* arriving;
        bool replaced;
    };
    // With something cached, the arriving document wins only if its gameID matches and its
    // updated_on is strictly greater: 101 replaces 100, while 100 and 99 do not. A different or
    // missing gameID loses even with the later time 200. An empty cache takes the document
    // whatever its game.
    const Case cases[] = {
        {"other game", R"({"gameID": "crateloft", "updated_on": 100})",
         R"({"gameID": "elsewhere", "updated_on": 200})", false},
        {"no game", R"({"gameID": "crateloft", "updated_on": 100})", R"({"updated_on": 200})",
         false},
        {"same time", R"({"gameID": "crateloft", "updated_on": 100})",
         R"({"gameID": "crateloft", "updated_on": 100})", false},
        {"earlier", R"({"gameID": "crateloft", "updated_on": 100})",
         R"({"gameID": "crateloft", "updated_on": 99})", false},
        {"later", R"({"gameID": "crateloft", "updated_on": 100})",
         R"({"gameID": "crateloft", "updated_on": 101})", true},
        {"empty cache, other game", nullptr, R"({"gameID": "elsewhere", "updated_on": 1})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and cache for each case, so nothing stored by an earlier case can affect
        // the result.
        testing_support::TempFolder folder;
        QvServer::Server::ServerCache cache(folder.Path());
        if (c.cached) {
            // Goes through the same SetObject as the arriving document. The cache is empty at this
            // point, so the document is accepted.
            cache.SetObject(GameSettings::OBJECT_ID, Parse(Json(c.cached)));
        }
        const std::shared_ptr<GameSettings> arriving = Parse(Json(c.arriving));
        const auto item = cache.SetObject(GameSettings::OBJECT_ID, arriving);
        // Compares pointers, not contents. In the "same time" case both documents are equal in
        // content, so only identity shows which of them the cache kept.
        EXPECT_EQ(item->objectData == arriving, c.replaced);
    }
}

TEST(GameSettingsDocumentTest, RegisteredAsObjectTypeGame) {
    // Registration has to happen before the table reaches the factory, which finds the class
    // through the "object_type" text.
    QvGameSettings::GameSettings::RegisterGameSettingsType();
    QvServer::Requests::ServerObjectTypes::RegisterAll();
    const auto made = QvServer::Requests::ServerObjectFactory::CreateFromTable(
        Json(R"({"object_type": "game", "object_id": "settings", "gameID": "crateloft"})"));
    // The cast gives null if the factory returned nothing or an object of another class, so the
    // assert below covers both.
    const auto settings = std::dynamic_pointer_cast<GameSettings>(made);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->gameID, "crateloft");
    // The table has no gdpr key; the group is there because the factory's object went through the
    // ordinary constructor.
    EXPECT_TRUE(settings->gdpr);
}

// The game's built-in document carries only the groups it chooses; the rest stay absent.
class BuiltInSettingsTest : public testing_support::EngineTest {};

TEST_F(BuiltInSettingsTest, CarriesOnlyTheChosenGroups) {
    // The root folder is global state shared with other tests, so the old value is kept to be put
    // back.
    const std::filesystem::path previousRoot = engine::Resources::GetRootFolder();
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    // The settings types have to be registered before the configuration is loaded into them.
    QvGameSettings::RegisterSettingsTypes(engine::TypeRegistry::Global());
    QvGameSettings::GameSettingsInterface source;
    // The path is relative to the resource root, so the reference is resolved while the switched
    // root is in force.
    source.m_gameSettingsScriptable =
        engine::AssetRef<QvGameSettings::GameSettingsScriptable>("Configs/GameSettings");
    const std::shared_ptr<GameSettings> settings = source.GetGameSettings();
    // Restored before the first assert, because a failing ASSERT leaves the function at once and
    // would otherwise leave the changed root to later tests.
    engine::Resources::SetRootFolder(previousRoot);

    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->gameID, GameSettings::GAME_ID);
    // Unlike a default-constructed document, the built-in one does carry this group, so the null
    // checks further down concern only what it leaves out.
    ASSERT_TRUE(settings->loadGameSettings);
    EXPECT_EQ(settings->loadGameSettings->timeoutOnSubsequentBoots, 1000);
    ASSERT_TRUE(settings->gameplaySettings);
    // gdpr is dereferenced without a check of its own, relying on the constructor that creates it
    // in each document.
    EXPECT_EQ(settings->gdpr->euCountries.size(), 29u);
    EXPECT_FALSE(settings->firehoseSettings);
    EXPECT_FALSE(settings->forceConnectionSettings);
    EXPECT_FALSE(settings->links);
    // An interface with no configuration assigned returns null and does not fall back to a default
    // document, so callers have to check the result.
    EXPECT_FALSE(QvGameSettings::GameSettingsInterface().GetGameSettings());
}

}  // namespace
