/*
 * Checks the tables that event schemas produce: their keys, exact value types, join ids and the
 * JSON text made from them. A schema collects values through its constructor or setters, and
 * GetDataHastable() then returns the full table, adding the values shared between events, such as
 * times and identities. A large table of cases covers the schemas' own keys, while the later tests
 * take up typed setting, join keys, screen size and optional texts. Time, save values and session
 * ids come from the fixture and from statics, so they must be set before the schema or the read
 * that uses them.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "core/json/JsonSerializer.h"
#include "core/utils/Application.h"
#include "engine/runtime/Application.h"
#include "services/analytics/AdSchemas.h"
#include "services/analytics/EventJson.h"
#include "services/analytics/GameSchemas.h"
#include "services/analytics/SystemSchemas.h"

namespace {

using namespace QvAnalytics::Analytics;
using analytics_test::AnalyticsTest;
namespace Params = AnalyticParameterTypes;

using SchemaMaker = std::function<std::shared_ptr<BaseSchema>()>;

// `ownValues` lists only values that the case wants to check. The real table holds more keys, and
// those are not compared here.
struct SchemaCase {
    const char* eventName;
    SchemaMaker make;
    std::vector<std::pair<std::string, AnalyticsValue>> ownValues;
};

// Holds makers instead of finished schemas, so each schema is built inside the test loop, when the
// fixture's clock and save values are in place.
std::vector<SchemaCase> SchemaCases() {
    using Interaction = PlayerInteractionSchema::InteractionAction;
    return {
        {"app_session",
         [] { return std::make_shared<SessionSchema>(SessionSchema::State::STARTED); },
         {{"app_action_context", std::string("STARTED")}}},
        {"app_session",
         [] { return std::make_shared<SessionSchema>(SessionSchema::State::ENDED); },
         {{"app_action_context", std::string("ENDED")}}},
        {"player_install",
         [] { return std::make_shared<PlayerInstallSchema>(); },
         {{"game_device_platform", std::string("android")},
          {"game_device_version", QvCore::Utils::Application::GetApplicationVersion()}}},
        {"hashed_ad_id",
         [] { return std::make_shared<AdvertisingIDSchema>("HASH"); },
         {{"game_advertiser_id", std::string("HASH")}}},
        {"game_settings_received",
         [] { return std::make_shared<GameSettingsReceivedSchema>(12.5f, 3); },
         {{"game_settings_duration", 12.5f}, {"game_boot_count", 3}}},
        {"game_loaded",
         [] { return std::make_shared<GameLoadedSchema>(4, true); },
         {{"game_boot_count", 4}, {"game_settings_received", true}}},
        {"game_level_progress",
         [] {
             // The enum value COMPLETE is stored as lower-case text, whereas the session states
             // above are stored in upper case. The expected texts have to follow each schema.
             return std::make_shared<GameLevelProgressSchema>(
                 7, 2, GameLevelProgressSchema::ProgressState::COMPLETE);
         },
         {{"game_level_value", 7},
          {"game_stage_value", 2},
          {"game_stage_context", std::string("complete")}}},
        {"player_interaction",
         [] {
             // The first argument becomes the context, the enum the type and the number the value.
             return std::make_shared<PlayerInteractionSchema>("Haptics", Interaction::TOGGLED, 1);
         },
         {{"app_action_context", std::string("Haptics")},
          {"app_action_type", std::string("TOGGLED")},
          {"app_action_value", 1}}},
        {"player_interaction",
         [] { return std::make_shared<PlayerInteractionSchema>("x", Interaction::NONE, 0); },
         {{"app_action_type", std::string("NONE")}}},
        {"game_push_session",
         [] { return std::make_shared<PlayerNotificationResponseSchema>(); },
         {{"game_session_id", std::string("")}}},
        {"ad_reward_offered",
         [] { return std::make_shared<RewardAdOfferedSchema>(); },
         {{"app_ad_value", 0}}},
        {"appsflyer_conversion",
         [] {
             // The constructor sets only the type; the other three keys come from the setters.
             auto schema = std::make_shared<AppsFlyerConversionSchema>("level_5");
             schema->SetDescription("reached");
             schema->SetValue(5);
             schema->SetCummulativeValue(2.5f);
             return schema;
         },
         {{"app_attribution_type", std::string("level_5")},
          {"app_attribution_context", std::string("reached")},
          {"app_attribution_value", 5},
          {"app_attribution_cummulative", 2.5f}}},
        {"game_appsflyer_start_called",
         [] { return std::make_shared<AppsFlyerStartCalledSchema>(9); },
         {{"game_boot_count", 9}}},
        {"ad_interstitial",
         [] {
             // The ad type is not passed as text: this setter stores "rewarded" under app_ad_type.
             auto schema = std::make_shared<AdInterstitialSchema>("max", "level_end");
             schema->SetInteractionRewarded();
             schema->SetBidUSD(0.25f);
             schema->SetSimulated(true);
             return schema;
         },
         {{"app_ad_context", std::string("max")},
          {"app_ad_location", std::string("level_end")},
          {"app_ad_type", std::string("rewarded")},
          {"app_ad_bid_usd", 0.25f},
          {"app_ad_simulation", true}}},
        {"ad_impression",
         [] {
             // Only three fields are filled in. They cover three number types, double, 64-bit and
             // 32-bit, which must not be mixed up in the table.
             AdImpression impression;
             impression.publisherRevenue = 0.5;
             impression.loadTime = std::int64_t{1500};
             impression.groupPriority = 2;
             return std::make_shared<AdImpressionStandardSchema>(impression);
         },
         {{"app_ad_publisher_revenue", 0.5},
          {"app_ad_load_time", std::int64_t{1500}},
          {"app_ad_group_priority", 2}}},
        {"currency_transaction",
         [] {
             // A soft currency has its name added to the type, so "gems" gives soft_currency_gems.
             // A negative adjustment is stored as it is.
             return std::make_shared<CurrencyTransactionSchema>(
                 CurrencyTransactionSchema::CurrencyType::SOFT, "gems", std::int64_t{-5},
                 std::int64_t{20}, "shop");
         },
         {{"game_currency_type", std::string("soft_currency_gems")},
          {"game_currency_adjustment", std::int64_t{-5}},
          {"game_currency_balance", std::int64_t{20}},
          {"game_currency_context", std::string("shop")}}},
        {"currency_transaction",
         [] {
             // For a hard currency the name is left out: "gems" is passed here too, but the type
             // is plain hard_currency.
             return std::make_shared<CurrencyTransactionSchema>(
                 CurrencyTransactionSchema::CurrencyType::HARD, "gems", 1, 1, "");
         },
         {{"game_currency_type", std::string("hard_currency")}}},
        {"game_over_stats",
         [] {
             // The outcome is set after construction and, like the level progress state, is stored
             // in lower case.
             auto schema = std::make_shared<GameOverStatsSchema>("L1", 1, "S2", 2);
             schema->SetOutcome(GameOverStatsSchema::CompletedStatus::SKIPPED);
             return schema;
         },
         {{"game_level_id", std::string("L1")},
          {"game_level_value", 1},
          {"game_stage_id", std::string("S2")},
          {"game_stage_value", 2},
          {"game_stage_outcome", std::string("skipped")}}},
        {"game_push_notifications",
         [] {
             return std::make_shared<PlayerNotificationSchema>(
                 PlayerNotificationSchema::PushNotificationAcceptance::REJECTED);
         },
         {{"app_action_context", std::string("rejected")}}},
        {"tenjin_conversion",
         [] {
             // No description or value is set, so only the type and the cumulative amount are
             // compared.
             auto schema = std::make_shared<TenjinConversionSchema>("item");
             schema->SetCummulativeValue(1.0f);
             return schema;
         },
         {{"app_attribution_type", std::string("item")}, {"app_attribution_cummulative", 1.0f}}},
    };
}

using SchemaTest = AnalyticsTest;

TEST_F(SchemaTest, EachSchemaStoresItsKeysWithTheirExactTypes) {
    for (const SchemaCase& schemaCase : SchemaCases()) {
        SCOPED_TRACE(schemaCase.eventName);
        const std::shared_ptr<BaseSchema> schema = schemaCase.make();
        const EventTable table = schema->GetDataHastable();
        EXPECT_EQ(schema->EventName(), schemaCase.eventName);
        EXPECT_EQ(table.at("event_info_type"), AnalyticsValue(std::string(schemaCase.eventName)));
        for (const auto& [key, value] : schemaCase.ownValues) {
            SCOPED_TRACE(key);
            // Stops the test here when a key is missing, because at() below would throw and hide
            // which key it was.
            ASSERT_TRUE(table.contains(key));
            // The index tells which type the value holds. A 64-bit 5 where a 32-bit 5 is expected
            // fails here, which points to the type and not to the number.
            EXPECT_EQ(table.at(key).index(), value.index());
            EXPECT_EQ(table.at(key), value);
        }
    }
}

TEST_F(SchemaTest, CommonParametersBeforeTheServerExistsReadEmptyIdentities) {
    // Set before the schema is built, since the creation time is expected to match it too.
    now = 1700000123456;
    EventTable table = PlayerInstallSchema().GetDataHastable();
    EXPECT_EQ(table.at("event_info_created"), AnalyticsValue(std::int64_t{1700000123456}));
    EXPECT_EQ(table.at("event_info_submitted"), AnalyticsValue(std::int64_t{1700000123456}));
    // The offset depends on the machine's time zone, so it is computed with the same function and
    // not written as a number.
    EXPECT_EQ(table.at("event_info_timezone_offset"),
              AnalyticsValue(std::int32_t{TimezoneOffsetHours(now)}));
    EXPECT_EQ(table.at("game_info_id"), AnalyticsValue(std::string("crateloft")));
    EXPECT_EQ(table.at("game_vendor_id"), AnalyticsValue(std::string("VENDOR-1")));
    for (const char* key :
         {"game_player_id", "app_install_id", "app_session_id", "game_session_id"}) {
        // The keys are present with empty text; they are not left out when no identity is known.
        EXPECT_EQ(table.at(key), AnalyticsValue(std::string())) << key;
    }
    // An install event is not an open event, so it has no join id.
    EXPECT_FALSE(table.contains("event_join_id"));
}

TEST_F(SchemaTest, SessionIdsOfTheRunAreCarried) {
    // Without this the session id would be empty, as in the test above, and the comparison would
    // prove little.
    AnalyticsSession::TryGenerateNewSessionID(false);
    const EventTable table = SessionSchema(SessionSchema::State::ENDED).GetDataHastable();
    EXPECT_EQ(table.at("game_session_id"), AnalyticsValue(AnalyticsSession::GameSessionID()));
    // The engine gives this id as a number, but the table carries it as decimal text.
    EXPECT_EQ(table.at("app_session_id"),
              AnalyticsValue(std::to_string(engine::Application::AnalyticsSessionId())));
}

TEST_F(SchemaTest, TypedSetStoresOnlyTheExactTypeAndNoNullText) {
    GenericEvent event("e");
    // None of these four calls stores anything. A value of another number type is dropped instead
    // of converted, even when it would fit: a 64-bit 5 is refused by the 32-bit level value. A
    // null text is dropped as well.
    event.SetDictValue<Params::GameLevelValue>(std::int64_t{5});
    event.SetDictValue<Params::GameStageDistance>(3);
    event.SetDictValue<Params::AppAdPublisherRevenue>(1.5f);
    event.SetDictValue<Params::GameLevelID>(static_cast<const char*>(nullptr));
    EXPECT_FALSE(event.HasDictValue<Params::GameLevelValue>());
    EXPECT_FALSE(event.HasDictValue<Params::GameStageDistance>());
    EXPECT_FALSE(event.HasDictValue<Params::AppAdPublisherRevenue>());
    EXPECT_FALSE(event.HasDictValue<Params::GameLevelID>());

    event.SetDictValue<Params::GameLevelValue>(5);
    EXPECT_EQ((event.GetDictValue<Params::GameLevelValue, std::int32_t>()), 5);
    // Reading with the wrong type gives 0, although a 5 is stored. A caller cannot tell this from
    // a real 0 and should use HasDictValue with the right type.
    EXPECT_EQ((event.GetDictValue<Params::GameLevelValue, std::int64_t>()), 0);
}

TEST_F(SchemaTest, GenericParametersUseTheirTypedKeysAndIgnoreOtherIndices) {
    GenericEvent event("shop_cosmetic");
    // Indices run from 0, and both 5 and -1 fall outside the range, so these calls leave no key
    // behind. Index 4, used for the text below, is still valid.
    event.SetIntParam(5, 1);
    event.SetIntParam(-1, 1);
    event.SetIntParam(0, 1);
    // The second value for an index replaces the first, hence the 2 expected below.
    event.SetIntParam(0, 2);
    event.SetStringParam(4, "s");
    event.SetFloatParam(2, 0.5f);
    event.SetBoolParam(1, true);
    const EventTable table = event.GetDataHastable();
    EXPECT_FALSE(table.contains("generic_int_5"));
    EXPECT_EQ(table.at("generic_int_0"), AnalyticsValue(std::int32_t{2}));
    EXPECT_EQ(table.at("generic_string_4"), AnalyticsValue(std::string("s")));
    EXPECT_EQ(table.at("generic_float_2"), AnalyticsValue(0.5f));
    EXPECT_EQ(table.at("generic_bool_1"), AnalyticsValue(true));
    // The typed key and the numbered setter reach the same entry, generic_int_0.
    EXPECT_EQ((event.GetDictValue<Params::GenericParameter0<std::int32_t>, std::int32_t>()), 2);
}

TEST_F(SchemaTest, KeylessGenericEventReadFailsCleanly) {
    GenericEvent event;
    // An event made without a name has no join key, and reading its table or opening it throws
    // instead of giving an incomplete event.
    EXPECT_THROW(event.GetDataHastable(), MissingJoinKey);
    EXPECT_THROW(event.SetAsNewInstance(), MissingJoinKey);
    // A join key alone is enough to make the event readable; no event name is set here.
    event.SetUniqueKeyForJoin("episode");
    EXPECT_NO_THROW(event.GetDataHastable());
}

TEST_F(SchemaTest, GenericEventNameBecomesJoinKeyOnlyWhileThatIsEmpty) {
    GenericEvent event;
    event.SetEventName("first");
    // The first name also filled the empty join key. That key is now taken, so the second call
    // changes only the event name.
    event.SetEventName("second");
    EXPECT_EQ(event.GetUniqueKeyForJoin(), "first");
    EXPECT_EQ(event.EventName(), "second");
}

TEST_F(SchemaTest, OpenEventsCarryTheJoinIdOfTheirKeysLastOpening) {
    PlayerPopupSchema first("settings");
    PlayerPopupSchema second("settings");
    first.SetAsNewInstance();
    // Opening the same key again replaces its join id. Both events look the id up by key, so
    // `first` now reports the id of this second opening.
    second.SetAsNewInstance();
    const AnalyticsValue joinId = first.GetDataHastable().at("event_join_id");
    // The length of a UUID in text form with its hyphens.
    EXPECT_EQ(std::get<std::string>(joinId).size(), 36u);
    EXPECT_EQ(joinId, second.GetDataHastable().at("event_join_id"));
    EXPECT_EQ(OpenSchema::JoinIdFor("settings"), std::get<std::string>(joinId));

    RewardAdOfferedSchema offered;
    offered.SetAsNewInstance();
    // This schema leaves the join id out even after it has been opened.
    EXPECT_FALSE(offered.GetDataHastable().contains("event_join_id"));
}

TEST_F(SchemaTest, EachReadStampsItsOwnSubmitTimeAndPlayerId) {
    SessionSchema event(SessionSchema::State::STARTED);
    const EventTable first = event.GetDataHastable();
    // Moving the clock between the two reads shows which times are fixed at construction and which
    // are taken per read: the submit time grows by 250, the creation time stays.
    now += 250;
    const EventTable second = event.GetDataHastable();
    EXPECT_EQ(first.at("event_info_submitted"),
              AnalyticsValue(std::int64_t{analytics_test::kLaunchTime}));
    EXPECT_EQ(second.at("event_info_submitted"),
              AnalyticsValue(std::int64_t{analytics_test::kLaunchTime + 250}));
    EXPECT_EQ(second.at("event_info_created"), first.at("event_info_created"));
}

// `size` is the expected diagonal in inches and `type` the expected device class for the given
// pixels and density.
struct ScreenCase {
    int width;
    int height;
    float dpi;
    float size;
    const char* type;
};

TEST_F(SchemaTest, PlayerCreatedScreenSizeAndDeviceType) {
    // The size is the pixel diagonal divided by the density: 1080 by 1920 gives about 2202.9, and
    // 2202.9 / 440 is about 5.007. A density of 0 gives size 0 and no division. With width 0 the
    // diagonal equals the height, which places 6.75 and 6.76 on the two sides of the limit; 6.75
    // itself still counts as MOBILE.
    const ScreenCase cases[] = {
        {1080, 1920, 440.0f, 5.0066f, "MOBILE"}, {1080, 1920, 0.0f, 0.0f, "MOBILE"},
        {0, 675, 100.0f, 6.75f, "MOBILE"},       {0, 676, 100.0f, 6.76f, "TABLET"},
        {1536, 2048, 264.0f, 9.697f, "TABLET"},
    };
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(screen.height);
        PlayerCreatedInfo info;
        info.screenWidth = screen.width;
        info.screenHeight = screen.height;
        info.screenDpi = screen.dpi;
        const EventTable table = PlayerCreatedSchema(info).GetDataHastable();
        // The size is a float and the expected values are rounded, so a small tolerance is needed.
        EXPECT_NEAR(std::get<float>(table.at("game_device_screen_size")), screen.size, 1e-3);
        EXPECT_EQ(table.at("game_device_type"), AnalyticsValue(std::string(screen.type)));
    }
}

TEST_F(SchemaTest, PlayerCreatedSendsOptionalTextsOnlyWhenPresent) {
    PlayerCreatedInfo info;
    info.deviceModel = "Pixel";
    info.systemMemoryMb = 4096;
    EventTable table = PlayerCreatedSchema(info).GetDataHastable();
    // Country and AppsFlyer id are left out when not given, whereas the segment list is always
    // sent and is empty text when there are no segments.
    EXPECT_FALSE(table.contains("game_device_country"));
    EXPECT_FALSE(table.contains("game_appsflyer_id"));
    EXPECT_EQ(table.at("game_segment_id"), AnalyticsValue(std::string()));
    EXPECT_EQ(table.at("game_device_model"), AnalyticsValue(std::string("Pixel")));
    EXPECT_EQ(table.at("game_device_system_memory"), AnalyticsValue(std::int32_t{4096}));

    info.countryCode = "GB";
    info.appsFlyerId = "af";
    // Several segments become one text joined by commas, without spaces.
    info.segmentIds = {"a", "b", "c"};
    table = PlayerCreatedSchema(info).GetDataHastable();
    EXPECT_EQ(table.at("game_device_country"), AnalyticsValue(std::string("GB")));
    EXPECT_EQ(table.at("game_appsflyer_id"), AnalyticsValue(std::string("af")));
    EXPECT_EQ(table.at("game_segment_id"), AnalyticsValue(std::string("a,b,c")));
}

TEST(EventJsonTest, TheTextIsTheFrameworkWritersCompactForm) {
    // The values aim at the points where JSON writers differ: a non-ASCII letter, quotes, a slash,
    // a number beyond 32 bits and a float that has no exact decimal form.
    const EventTable table{
        {"app_action_context", std::string("Caf\xc3\xa9 \"1/2\"")},
        {"game_currency_balance", std::int64_t{5000000000}},
        {"generic_bool_0", false},
        {"generic_float_0", 0.1f},
        {"generic_int_0", std::int32_t{-3}},
    };
    const std::string text = WriteEventJson(table);
    EXPECT_EQ(
        text,
        R"({"app_action_context":"Caf\u00e9 \"1/2\"", "game_currency_balance":5000000000, )"
        R"("generic_bool_0":false, "generic_float_0":0.100000001490116, "generic_int_0":-3})");

    // Nested in the tables that carry events, it is written the same, byte for byte.
    engine::JsonTree body = engine::JsonTree::object();
    // This takes the other route, through a JSON tree and the general encoder. Both routes must
    // give the same text, or an event would look different depending on how it was sent.
    body["event"] = EventToJsonTree(table);
    EXPECT_EQ(QvCore::Utils::JsonSerializer::JsonEncode(body), R"({"event":)" + text + "}");
}

}  // namespace
