#include <cstdlib>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json/JsonSerializer.h"
#include "core/progress/GameCoreEvents.h"
#include "engine/object/Objects.h"
#include "server/events/ServerEvents.h"
#include "services/attribution/AppsFlyerConversionDataListener.h"
#include "services/attribution/AppsFlyerProvider.h"
#include "services/attribution/AttributionManager.h"
#include "services/attribution/AttributionTestSupport.h"
#include "services/gdpr/GDPREvents.h"

namespace attribution_test {
namespace {

using QvAttribution::Attribution::AppsFlyerConversionDataListener;
using QvAttribution::Attribution::AppsFlyerProvider;
using QvAttribution::Attribution::AttributionKeys;
using QvAttribution::Attribution::AttributionManager;

// The entry left in the fixture's call log by the recording analytics provider, which Register
// names "A".
constexpr const char* kStartEvent = "A.log:game_appsflyer_start_called";

class AppsFlyerProviderTest : public AttributionTest {
protected:
    // A manager whose provider has been created and initialised, as at start-up.
    std::shared_ptr<AttributionManager> StartAttribution() {
        // Whatever the start depends on must be set before this helper is called. The developer
        // key is 22 letters and digits, the form AttributionKeys keeps, and the app ID is empty.
        auto manager = std::make_shared<AttributionManager>();
        manager->Initialise(AttributionKeys{"abcdefghij0123456789KL", ""});
        QvCore::Umbrella::InitialiseAttributionUmbrella(manager);
        return manager;
    }

    // The cast is unchecked: it holds only for a manager from StartAttribution, whose provider
    // exists and is an AppsFlyerProvider.
    static AppsFlyerProvider& ProviderOf(AttributionManager& manager) {
        return static_cast<AppsFlyerProvider&>(*manager.GetProvider());
    }

    // Drops the facade (with its manager), the SDK's record and the listener object of an
    // earlier start.
    void ForgetEarlierStart() {
        Register();
        // The listener is found through a static accessor, so a new facade alone would leave the
        // earlier start's object in place for the next case.
        if (AppsFlyerConversionDataListener* listener =
                AppsFlyerConversionDataListener::Instance()) {
            engine::DestroyImmediate(listener->GetGameObject());
        }
        engine::AttributionSdk::Clear();
        // The save data is shared by all launches of a test, so a mark written by an earlier case
        // would make the next player look migrated.
        saveData->values.erase(AppsFlyerProvider::MIGRATED_KEY);
        events.Clear();
    }

    // The answers change before the event goes out, so code that asks the consent service while
    // handling the event already sees the refusal.
    void Decline() {
        consent->applies = true;
        consent->answered = true;
        consent->consented = false;
        QvGDPR::GDPR::GDPREvents::SendGDPRCanTrackEvent(false);
    }
};

// Two conditions must both hold for a start: the first boot or an earlier migration mark, and an
// install age below the window. On boot 5 a one-hour-old install without the mark stays off, while
// one of 100 hours with the mark starts. Without a settings group the window is 2500 hours, and
// its end is already outside: 2499 starts, 2500 does not. That last case still gets the mark,
// because marking depends on the boot and not on whether the SDK starts.
TEST_F(AppsFlyerProviderTest, TheStartRuleByBootsMigrationAndInstallAge) {
    struct Case {
        const char* name;
        int boots;
        bool migrated;
        std::optional<int> disableAfterHours;  // no group when empty
        std::int64_t installAgeHours;
        bool starts;
    };
    const Case cases[] = {
        {"first boot, no group", 1, false, std::nullopt, 1, true},
        {"boot 5, never migrated", 5, false, std::nullopt, 1, false},
        {"boot 5, migrated earlier", 5, true, std::nullopt, 100, true},
        {"default window, just inside", 1, false, std::nullopt, 2499, true},
        {"default window reached", 1, false, std::nullopt, 2500, false},
        {"48 h window, installed 47 h ago", 1, false, 48, 47, true},
        {"48 h window, installed 49 h ago", 1, false, 48, 49, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEarlierStart();
        stats->boots = c.boots;
        // Milliseconds need 64 bits here: 2499 hours are 8,996,400,000 ms.
        stats->sinceInstall = c.installAgeHours * kHour;
        if (c.migrated) {
            saveData->values[AppsFlyerProvider::MIGRATED_KEY] = true;
        }
        // Group() creates the document on demand, so it has to be dropped first; otherwise a
        // 48-hour window would carry over into a later case.
        settings->document.reset();
        if (c.disableAfterHours) {
            Group().systemDisableAfterHours = *c.disableAfterHours;
        }
        const auto manager = StartAttribution();
        // When the rule says no, the SDK is not even initialised. A refused consent is different:
        // there it is initialised but not started.
        EXPECT_EQ(Sdk().initialised, c.starts);
        EXPECT_EQ(Sdk().startCalls, c.starts ? 1 : 0);
        EXPECT_EQ(events.Count(kStartEvent), c.starts ? 1 : 0);
        // Only a player who installed before attribution came in stays unmigrated.
        EXPECT_EQ(saveData->values.contains(AppsFlyerProvider::MIGRATED_KEY),
                  c.boots == 1 || c.migrated);
    }
}

// The object name given to the SDK must equal the name of the listener's game object, since
// callbacks are addressed by that name.
TEST_F(AppsFlyerProviderTest, TheSdkIsInitialisedWithTheKeysAndTheListenerObject) {
    stats->boots = 1;
    const auto manager = StartAttribution();
    EXPECT_EQ(Sdk().developerKey, "abcdefghij0123456789KL");
    EXPECT_EQ(Sdk().appID, "");
    EXPECT_EQ(Sdk().listenerObject, "AppsFlyerConversionDataListener");
    // Fatal on failure, because the next check dereferences the instance.
    ASSERT_NE(AppsFlyerConversionDataListener::Instance(), nullptr);
    EXPECT_EQ(AppsFlyerConversionDataListener::Instance()->GetGameObject()->GetName(),
              "AppsFlyerConversionDataListener");
    // A second can-track announcement starts nothing more.
    QvGDPR::GDPR::GDPREvents::SendGDPRCanTrackEvent(true);
    EXPECT_EQ(Sdk().startCalls, 1);
    EXPECT_EQ(events.Count(kStartEvent), 1);
}

// Covers both orders of decline and start report. A decline after the report stops the SDK at
// once; one before it is remembered and takes effect when the report arrives. Both must end with
// one start call and the SDK stopped.
TEST_F(AppsFlyerProviderTest, ADeclineStopsTheSdkWhetherItComesBeforeOrAfterTheStartReport) {
    for (const bool declineBeforeReport : {false, true}) {
        SCOPED_TRACE(declineBeforeReport ? "declined before the report" : "after the report");
        ForgetEarlierStart();
        stats->boots = 1;
        // In a consent region, not answered yet: the SDK starts.
        consent->applies = true;
        consent->answered = false;
        // Must come before StartAttribution: without a hold, the report has already arrived when
        // that call returns, as the callback check below shows.
        engine::AttributionSdk::HoldStartReport(declineBeforeReport);
        const auto manager = StartAttribution();
        ASSERT_EQ(Sdk().startCalls, 1);
        EXPECT_EQ(ProviderOf(*manager).HasStartCallbackBeenCalled(), !declineBeforeReport);

        Decline();
        EXPECT_TRUE(ProviderOf(*manager).HasUserDeclined());
        if (declineBeforeReport) {
            // The field is empty as long as no stop request was made, which differs from a request
            // carrying false.
            EXPECT_EQ(Sdk().stopped, std::nullopt) << "not stopped before it reported its start";
            engine::AttributionSdk::ReportHeldStart();
        }
        EXPECT_EQ(Sdk().stopped, std::optional<bool>(true));
        // The late report must not lead to another start.
        EXPECT_EQ(Sdk().startCalls, 1);
    }
}

// With a refusal already on record at launch, the provider initialises the SDK but never calls
// start. The stop field stays empty as well, since nothing is running that would need stopping.
TEST_F(AppsFlyerProviderTest, APlayerWhoAlreadyDeclinedNeverStartsTheSdk) {
    stats->boots = 1;
    consent->applies = true;
    consent->answered = true;
    consent->consented = false;
    const auto manager = StartAttribution();
    EXPECT_TRUE(Sdk().initialised);
    EXPECT_EQ(Sdk().startCalls, 0);
    EXPECT_EQ(Sdk().stopped, std::nullopt);
    EXPECT_EQ(events.Count(kStartEvent), 0);
}

// Three IDs are expected: one from the start, with the vendor alone because the player ID is still
// empty, and one for each of the two server events. The events carry null, so the player ID has to
// come from the server client.
TEST_F(AppsFlyerProviderTest, TheCustomerUserIsTheVendorAndThePlayerOnceThereIsOne) {
    stats->boots = 1;
    server->playerId = "";
    const auto manager = StartAttribution();
    server->playerId = "player-7";
    QvServer::Events::ServerEvents::SendNewPlayerEvent(nullptr);
    QvServer::Events::ServerEvents::SendGotPlayerEvent(nullptr);

    ASSERT_EQ(Sdk().customerUserIDs.size(), 3u);
    // Comparing decoded trees keeps the checks free of key order and spacing. Text that fails to
    // decode becomes an empty tree and so fails the comparison.
    const auto decoded = [](const std::string& text) {
        return QvCore::Utils::JsonSerializer::JsonDecode(text).value_or(engine::JsonTree());
    };
    EXPECT_EQ(decoded(Sdk().customerUserIDs[0]), (engine::JsonTree{{"vendorID", "VENDOR-1"}}));
    const engine::JsonTree withPlayer{{"playerID", "player-7"}, {"vendorID", "VENDOR-1"}};
    EXPECT_EQ(decoded(Sdk().customerUserIDs[1]), withPlayer);
    EXPECT_EQ(decoded(Sdk().customerUserIDs[2]), withPlayer);
    // Here the exact text counts too: it must match the serializer's indented output, not just
    // hold the same values.
    EXPECT_EQ(Sdk().customerUserIDs[1],
              *QvCore::Utils::JsonSerializer::JsonEncode(withPlayer, true));
    EXPECT_NE(Sdk().customerUserIDs[1].find('\n'), std::string::npos) << "indented";
}

TEST_F(AppsFlyerProviderTest, ALevelAchievementIsSentOnlyWhenTheSettingsEnableIt) {
    struct Case {
        const char* name;
        // A list of pairs and not a map, so that one name can appear twice, as the last case
        // needs.
        std::vector<std::pair<std::string, bool>> entries;
        bool group;
        bool sent;
    };
    const Case cases[] = {
        {"no group", {}, false, false},
        {"not listed", {{"af_ad_view", true}}, true, false},
        {"listed, disabled", {{"af_level_achieved", false}}, true, false},
        {"listed, enabled", {{"af_ad_view", false}, {"af_level_achieved", true}}, true, true},
        {"the first entry decides",
         {{"af_level_achieved", false}, {"af_level_achieved", true}},
         true,
         false},
    };
    stats->boots = 1;
    // One start serves all cases. The settings change afterwards and still decide the outcome, so
    // they are read when an event is sent, not at start-up.
    const auto manager = StartAttribution();
    QvCore::Umbrella::GameCore().ProgressManager().OverrideLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This wipes the record only. The provider still counts the SDK as started, or the enabled
        // case would send nothing.
        engine::AttributionSdk::Clear();
        settings->document.reset();
        if (c.group) {
            for (const auto& [name, enabled] : c.entries) {
                auto entry = std::make_shared<CustomEventSettings>();
                entry->eventName = name;
                entry->enabled = enabled;
                Group().customEventSettings.push_back(entry);
            }
        }
        // The level index 3 was completed: the record is on 4.
        QvGameCore::Events::GameCoreEvents::SendLevelCompletedEvent();
        if (c.sent) {
            ASSERT_EQ(Sdk().events.size(), 1u);
            EXPECT_EQ(Sdk().events[0].name, "af_level_achieved");
            EXPECT_EQ(Sdk().events[0].values,
                      (std::map<std::string, std::string>{{"af_level", "3"}}));
            // Called directly, the level is taken as given, with no step back by one. The optional
            // score adds a second value, written with eight decimals; the level-completed event
            // above carries no score.
            QvCore::Umbrella::Attribution().SendLevelAchievedEvent(7, 12);
            ASSERT_EQ(Sdk().events.size(), 2u);
            EXPECT_EQ(Sdk().events[1].values, (std::map<std::string, std::string>{
                                                  {"af_level", "7"}, {"af_score", "12.00000000"}}));
        } else {
            EXPECT_TRUE(Sdk().events.empty());
        }
    }
}

// The achievement is enabled and the install age of 0 lies within the 48 hours, so only the held
// report can explain the silence. Events sent before the report are dropped, not queued: after two
// early attempts and one late one, the SDK has a single event.
TEST_F(AppsFlyerProviderTest, NothingIsForwardedBeforeTheSdkReportsItsStart) {
    stats->boots = 1;
    auto entry = std::make_shared<CustomEventSettings>();
    entry->eventName = "af_level_achieved";
    entry->enabled = true;
    Group().customEventSettings.push_back(entry);
    Group().systemDisableAfterHours = 48;
    engine::AttributionSdk::HoldStartReport(true);
    const auto manager = StartAttribution();
    QvCore::Umbrella::Attribution().SendLevelAchievedEvent(2);
    QvGameCore::Events::GameCoreEvents::SendLevelCompletedEvent();
    EXPECT_TRUE(Sdk().events.empty());
    // The events manager does not exist until the report arrives, so callers of this getter must
    // expect null.
    EXPECT_EQ(ProviderOf(*manager).GetEventsManager(), nullptr);

    engine::AttributionSdk::ReportHeldStart();
    QvCore::Umbrella::Attribution().SendLevelAchievedEvent(2);
    ASSERT_EQ(Sdk().events.size(), 1u);
    EXPECT_EQ(Sdk().events[0].values.at("af_level"), "2");
}

TEST_F(AppsFlyerProviderTest, TheListenerTakesTheSdkCallbacksByNameAndTheProviderOnlyLogsThem) {
    stats->boots = 1;
    const auto manager = StartAttribution();
    engine::NativeMessages& messages = engine::DeviceSystem::Current()->GetMessages();
    // A message names the target object, then the method, then the text. Renaming a listener
    // method would break this link without a compile error.
    messages.Send({"AppsFlyerConversionDataListener", "onConversionDataSuccess", "{\"a\":1}"});
    messages.Send({"AppsFlyerConversionDataListener", "onConversionDataFail", "no data"});
    messages.Send({"AppsFlyerConversionDataListener", "onAppOpenAttribution", "open"});
    messages.Send({"AppsFlyerConversionDataListener", "onAppOpenAttributionFailure", "closed"});
    // The fifth message is accepted but leaves no trace: both lists below hold four entries.
    messages.Send({"AppsFlyerConversionDataListener", "AppsFlyerStarted", "x"});
    Frames(1);
    EXPECT_THAT(
        Sdk().logLines,
        testing::ElementsAre("onConversionDataSuccess: {\"a\":1}", "onConversionDataFail: no data",
                             "onAppOpenAttribution: open", "onAppOpenAttributionFailure: closed"));
    // The texts go to the parser as they come, including those that are not JSON, such as "no
    // data".
    EXPECT_THAT(Sdk().parsedConversionTexts,
                testing::ElementsAre("{\"a\":1}", "no data", "open", "closed"));
}

// A developer key is kept only when it has exactly 22 characters, all letters or digits; otherwise
// it becomes empty. The app ID survives a dropped key.
TEST(AttributionKeysTest, TheKeysComeFromTheSettingsAndAMalformedDeveloperKeyIsDropped) {
    struct Case {
        const char* key;
        const char* kept;
    };
    const Case cases[] = {
        {"abcdefghij0123456789KL", "abcdefghij0123456789KL"},
        {"abcdefghij0123456789K", ""},    // 21 characters
        {"abcdefghij0123456789KLM", ""},  // 23
        {"abcdefghij0123456789K-", ""},   // not a letter or digit
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ::setenv("CRATELOFT_ATTRIBUTION_DEV_KEY", c.key, 1);
        ::setenv("CRATELOFT_ATTRIBUTION_APP_ID", "id123", 1);
        // The environment is read anew on each call, which lets one process run through all the
        // cases.
        const AttributionKeys keys = AttributionKeys::FromEnvironment();
        EXPECT_EQ(keys.developerKey, c.kept);
        EXPECT_EQ(keys.appID, "id123");
    }
    ::unsetenv("CRATELOFT_ATTRIBUTION_DEV_KEY");
    ::unsetenv("CRATELOFT_ATTRIBUTION_APP_ID");
}

}  // namespace
}  // namespace attribution_test
