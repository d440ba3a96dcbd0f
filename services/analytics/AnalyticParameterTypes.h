/*
 * Gives each parameter key its own C++ type, so code templated on that type can take the key text
 * from `Name` and check the value against `Type` at compile time. The named keys come from one
 * macro, which is undefined again after its last use. The generic keys come from per-type tables,
 * and GenericParameter picks an entry by index and exposes the same two members. Nothing here
 * holds run-time state: the types are empty and their members are compile-time constants.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Every parameter key of an analytics event with the one value type it accepts: `Name` is the key
// in the event table and JSON, `Type` the value type.
namespace QvAnalytics::Analytics::AnalyticParameterTypes {

// AppAdBid with "app_ad_bid_usd" and float expands to a struct whose Name is "app_ad_bid_usd" and
// whose Type is float. The key has to be a string literal or another compile-time constant; a
// literal lives for the whole run, so the view stays valid. A value type with a comma outside
// parentheses, such as std::pair<int, int>, would be split into two macro arguments and needs an
// alias first. A repeated struct name fails to compile, but a repeated key text does not. Struct
// and key may differ: GameBundleName is "bundle_id" and EventJointID is "event_join_id", so search
// by key text.
#define QV_ANALYTICS_PARAMETER(ClassName, key, ValueType) \
    struct ClassName {                                    \
        static constexpr std::string_view Name = key;     \
        using Type = ValueType;                           \
    };

// Text.
QV_ANALYTICS_PARAMETER(AppActionContext, "app_action_context", std::string)
QV_ANALYTICS_PARAMETER(AppActionID, "app_action_id", std::string)
QV_ANALYTICS_PARAMETER(AppActionType, "app_action_type", std::string)
QV_ANALYTICS_PARAMETER(AppAdContext, "app_ad_context", std::string)
QV_ANALYTICS_PARAMETER(AppAdCountry, "app_ad_country", std::string)
QV_ANALYTICS_PARAMETER(AppAdCurrency, "app_ad_currency", std::string)
QV_ANALYTICS_PARAMETER(AppAdData, "app_ad_data", std::string)
QV_ANALYTICS_PARAMETER(AppAdGroupID, "app_ad_group_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdGroupName, "app_ad_group_name", std::string)
QV_ANALYTICS_PARAMETER(AppAdGroupType, "app_ad_group_type", std::string)
QV_ANALYTICS_PARAMETER(AppAdID, "app_ad_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdImpressionID, "app_ad_impression_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdLocation, "app_ad_location", std::string)
QV_ANALYTICS_PARAMETER(AppAdMopubJson, "app_ad_mopub_json", std::string)
QV_ANALYTICS_PARAMETER(AppAdNetworkName, "app_ad_network_name", std::string)
QV_ANALYTICS_PARAMETER(AppAdNetworkPlacementID, "app_ad_network_placement_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdPrecision, "app_ad_precision", std::string)
QV_ANALYTICS_PARAMETER(AppAdProvider, "app_ad_provider", std::string)
QV_ANALYTICS_PARAMETER(AppAdType, "app_ad_type", std::string)
QV_ANALYTICS_PARAMETER(AppAdUniqueID, "app_ad_unique_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdUnitFormat, "app_ad_unit_format", std::string)
QV_ANALYTICS_PARAMETER(AppAdUnitID, "app_ad_unit_id", std::string)
QV_ANALYTICS_PARAMETER(AppAdUnitName, "app_ad_unit_name", std::string)
QV_ANALYTICS_PARAMETER(AppAdVersion, "app_ad_version", std::string)
QV_ANALYTICS_PARAMETER(AppAttributionContext, "app_attribution_context", std::string)
QV_ANALYTICS_PARAMETER(AppAttributionType, "app_attribution_type", std::string)
QV_ANALYTICS_PARAMETER(AppCampaignID, "app_campaign_id", std::string)
QV_ANALYTICS_PARAMETER(AppCampaignTenjinCampaignName, "app_campaign_tenjin_campaign_name",
                       std::string)
QV_ANALYTICS_PARAMETER(AppCampaignType, "app_campaign_type", std::string)
QV_ANALYTICS_PARAMETER(AppCreativeID, "app_creative_id", std::string)
QV_ANALYTICS_PARAMETER(AppCreativeTargetGameID, "app_creative_target_game_id", std::string)
QV_ANALYTICS_PARAMETER(AppInstallID, "app_install_id", std::string)
QV_ANALYTICS_PARAMETER(AppSessionID, "app_session_id", std::string)
QV_ANALYTICS_PARAMETER(GameBundleName, "bundle_id", std::string)
QV_ANALYTICS_PARAMETER(EventInfoType, "event_info_type", std::string)
QV_ANALYTICS_PARAMETER(EventJointID, "event_join_id", std::string)
QV_ANALYTICS_PARAMETER(GameAdvertiserID, "game_advertiser_id", std::string)
QV_ANALYTICS_PARAMETER(GameAppsFlyerID, "game_appsflyer_id", std::string)
QV_ANALYTICS_PARAMETER(GameCurrencyContext, "game_currency_context", std::string)
QV_ANALYTICS_PARAMETER(GameCurrencyType, "game_currency_type", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceCountry, "game_device_country", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceModel, "game_device_model", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceOs, "game_device_os", std::string)
QV_ANALYTICS_PARAMETER(GameDevicePlatform, "game_device_platform", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceProcessorType, "game_device_processor_type", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceType, "game_device_type", std::string)
QV_ANALYTICS_PARAMETER(GameDeviceVersion, "game_device_version", std::string)
QV_ANALYTICS_PARAMETER(GameInfoID, "game_info_id", std::string)
QV_ANALYTICS_PARAMETER(GameItemContext, "game_item_context", std::string)
QV_ANALYTICS_PARAMETER(GameItemType, "game_item_type", std::string)
QV_ANALYTICS_PARAMETER(GameLevelContext, "game_level_context", std::string)
QV_ANALYTICS_PARAMETER(GameLevelID, "game_level_id", std::string)
QV_ANALYTICS_PARAMETER(GameLevelType, "game_level_type", std::string)
QV_ANALYTICS_PARAMETER(GameMLName, "game_ml_name", std::string)
QV_ANALYTICS_PARAMETER(GameMLQuestion, "game_ml_question", std::string)
QV_ANALYTICS_PARAMETER(GameMLTreatmentGroup, "game_ml_treatment_group", std::string)
QV_ANALYTICS_PARAMETER(GameMLValue, "game_ml_value", std::string)
QV_ANALYTICS_PARAMETER(GamePlayerID, "game_player_id", std::string)
QV_ANALYTICS_PARAMETER(GameSegmentID, "game_segment_id", std::string)
QV_ANALYTICS_PARAMETER(GameSessionID, "game_session_id", std::string)
QV_ANALYTICS_PARAMETER(GameStageContext, "game_stage_context", std::string)
QV_ANALYTICS_PARAMETER(GameStageEnvObjectID, "game_stage_env_object_id", std::string)
QV_ANALYTICS_PARAMETER(GameStageEnvObjectType, "game_stage_env_object_type", std::string)
QV_ANALYTICS_PARAMETER(GameStageID, "game_stage_id", std::string)
QV_ANALYTICS_PARAMETER(GameStageItem, "game_stage_item", std::string)
QV_ANALYTICS_PARAMETER(GameStageOutcome, "game_stage_outcome", std::string)
QV_ANALYTICS_PARAMETER(GameStagePlayerObjectID, "game_stage_player_object_id", std::string)
QV_ANALYTICS_PARAMETER(GameStagePlayerObjectType, "game_stage_player_object_type", std::string)
QV_ANALYTICS_PARAMETER(GameStageRewardID, "game_stage_reward_id", std::string)
QV_ANALYTICS_PARAMETER(GameStageRewardType, "game_stage_reward_type", std::string)
QV_ANALYTICS_PARAMETER(GameStageType, "game_stage_type", std::string)
QV_ANALYTICS_PARAMETER(GameVendorID, "game_vendor_id", std::string)
QV_ANALYTICS_PARAMETER(GameSecretHash, "hash", std::string)

// 32-bit integers.
QV_ANALYTICS_PARAMETER(AppActionValue, "app_action_value", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdGroupPriority, "app_ad_group_priority", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdImpressionsCount, "app_ad_impressions_count", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdPartitionIndex, "app_ad_partition_index", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdStackCount, "app_ad_stack_count", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdStageIndex, "app_ad_stage_index", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAdValue, "app_ad_value", std::int32_t)
QV_ANALYTICS_PARAMETER(AppAttributionValue, "app_attribution_value", std::int32_t)
QV_ANALYTICS_PARAMETER(AppCampaignImpressionIndex, "app_campaign_impression_index", std::int32_t)
QV_ANALYTICS_PARAMETER(EventInfoTimezoneOffset, "event_info_timezone_offset", std::int32_t)
QV_ANALYTICS_PARAMETER(GameBootCount, "game_boot_count", std::int32_t)
QV_ANALYTICS_PARAMETER(GameDeviceScreenHeight, "game_device_screen_height", std::int32_t)
QV_ANALYTICS_PARAMETER(GameDeviceScreenWidth, "game_device_screen_width", std::int32_t)
QV_ANALYTICS_PARAMETER(GameDeviceSystemMemory, "game_device_system_memory", std::int32_t)
QV_ANALYTICS_PARAMETER(GameItemValue, "game_item_value", std::int32_t)
QV_ANALYTICS_PARAMETER(GameLevelValue, "game_level_value", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageBalance, "game_stage_balance", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageCount, "game_stage_count", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageEnvObjectCount, "game_stage_env_object_count", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageEnvObjectDamage, "game_stage_env_object_damage", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageEnvObjectHealth, "game_stage_env_object_health", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStagePlayerObjectCount, "game_stage_player_object_count", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStagePlayerObjectDamage, "game_stage_player_object_damage", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStagePlayerObjectHealth, "game_stage_player_object_health", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStagePosition, "game_stage_position", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageScore, "game_stage_score", std::int32_t)
QV_ANALYTICS_PARAMETER(GameStageValue, "game_stage_value", std::int32_t)

// 64-bit integers.
QV_ANALYTICS_PARAMETER(AppAdLoadTime, "app_ad_load_time", std::int64_t)
QV_ANALYTICS_PARAMETER(EventInfoCreated, "event_info_created", std::int64_t)
QV_ANALYTICS_PARAMETER(EventInfoSubmitted, "event_info_submitted", std::int64_t)
QV_ANALYTICS_PARAMETER(GameCurrencyAdjustment, "game_currency_adjustment", std::int64_t)
QV_ANALYTICS_PARAMETER(GameCurrencyBalance, "game_currency_balance", std::int64_t)
QV_ANALYTICS_PARAMETER(GameStageDuration, "game_stage_duration", std::int64_t)

// 32-bit floats.
QV_ANALYTICS_PARAMETER(AppAdBid, "app_ad_bid_usd", float)
QV_ANALYTICS_PARAMETER(AppAttributionCummulative, "app_attribution_cummulative", float)
QV_ANALYTICS_PARAMETER(AppCampaignBid, "app_campaign_bid", float)
QV_ANALYTICS_PARAMETER(AppCampaignLtv, "app_campaign_ltv", float)
QV_ANALYTICS_PARAMETER(AppCampaignProbability, "app_campaign_probability", float)
QV_ANALYTICS_PARAMETER(AppUserLtv, "app_user_ltv", float)
QV_ANALYTICS_PARAMETER(GameDeviceScreenDpi, "game_device_screen_dpi", float)
QV_ANALYTICS_PARAMETER(GameDeviceScreenSize, "game_device_screen_size", float)
QV_ANALYTICS_PARAMETER(GameLoadDuration, "game_load_duration", float)
QV_ANALYTICS_PARAMETER(GameSettingsDuration, "game_settings_duration", float)
QV_ANALYTICS_PARAMETER(GameStageDistance, "game_stage_distance", float)
QV_ANALYTICS_PARAMETER(GameStageProgression, "game_stage_progression", float)

// 64-bit float.
QV_ANALYTICS_PARAMETER(AppAdPublisherRevenue, "app_ad_publisher_revenue", double)

// Booleans.
QV_ANALYTICS_PARAMETER(AppActionAccepted, "app_action_accepted", bool)
QV_ANALYTICS_PARAMETER(AppAdNoFill, "app_ad_no_fill", bool)
QV_ANALYTICS_PARAMETER(AppAdSimulation, "app_ad_simulation", bool)
QV_ANALYTICS_PARAMETER(GameSettingsReceived, "game_settings_received", bool)
QV_ANALYTICS_PARAMETER(GameStageRewardUsed, "game_stage_reward_used", bool)

#undef QV_ANALYTICS_PARAMETER

// The generic keys of one value type: "generic_" + type word + "_" + index, index 0 to 4.
template <class T>
struct GenericKeys;
// The primary template is declared without a body, so a value type with no specialisation, such as
// std::int64_t or double, stops the build as soon as its names are needed. Supporting another type
// means adding a specialisation with a full table.
template <>
struct GenericKeys<std::string> {
    // The position in the table is the parameter index, so the order matters: Names[2] has to be
    // "generic_string_2". Keep all five entries, because std::array fills missing ones with empty
    // views and the compiler would accept the shorter list.
    static constexpr std::array<std::string_view, 5> Names = {
        "generic_string_0", "generic_string_1", "generic_string_2", "generic_string_3",
        "generic_string_4"};
};
// The match is on the exact type. Where std::int32_t is an alias of int, GenericKeys<int> is this
// same specialisation; an unsigned or 64-bit integer does not convert to it.
template <>
struct GenericKeys<std::int32_t> {
    // The type word in the keys is "int", without the width, so the key text cannot be derived
    // from the name of the C++ type.
    static constexpr std::array<std::string_view, 5> Names = {
        "generic_int_0", "generic_int_1", "generic_int_2", "generic_int_3", "generic_int_4"};
};
// Covers float alone. Template matching does no numeric conversion, so GenericKeys<double> does
// not fall back to this table even though a double could be converted to a float.
template <>
struct GenericKeys<float> {
    // A key's number has to equal its position here too: the index 4 that a caller asks for ends
    // up as "generic_float_4".
    static constexpr std::array<std::string_view, 5> Names = {"generic_float_0", "generic_float_1",
                                                              "generic_float_2", "generic_float_3",
                                                              "generic_float_4"};
};
// Separate from the integer table although bool converts to int, so index 1 can be used for both
// types in one event: "generic_bool_1" and "generic_int_1" are different keys.
template <>
struct GenericKeys<bool> {
    // Changing one of these texts renames the key for every user of that index, since
    // GenericParameter copies its Name from here.
    static constexpr std::array<std::string_view, 5> Names = {
        "generic_bool_0", "generic_bool_1", "generic_bool_2", "generic_bool_3", "generic_bool_4"};
};

// Offers the `Name` and `Type` members that the macro-made structs have, so the same templates can
// take either kind. Each pair of value type and index is a distinct type. For example,
// GenericParameter<float, 3> passes the range check, reads GenericKeys<float>::Names[3] and ends
// up with Name "generic_float_3" and Type float.
template <class T, int Index>
struct GenericParameter {
    // The bound has to agree with the table size of 5: -1 and 5 stop the build, 0 and 4 pass.
    // Because the index is a template argument, a number known at run time has to be mapped to one
    // of these types first, for example with a switch. Longer tables need this limit raised along
    // with them.
    static_assert(Index >= 0 && Index < 5);
    // Makes the index readable from the type alone. The named keys have no such member, so a
    // template can use its presence to tell a generic key from a named one.
    static constexpr int GenericIndex = Index;
    // Looked up during compilation, so using the key costs no table access at run time. The view
    // is copied, but it still points at the literal in the table.
    static constexpr std::string_view Name = GenericKeys<T>::Names[Index];
    using Type = T;
};
// Fixes the index and leaves the value type open. An alias makes no new type:
// GenericParameter0<bool> is exactly GenericParameter<bool, 0>, so overloads or specialisations
// for the two forms would collide.
template <class T>
using GenericParameter0 = GenericParameter<T, 0>;
// With std::string as the value type this stands for the key "generic_string_1".
template <class T>
using GenericParameter1 = GenericParameter<T, 1>;
// With std::int32_t as the value type this stands for the key "generic_int_2".
template <class T>
using GenericParameter2 = GenericParameter<T, 2>;
// The range check runs when a value type is supplied and the template is instantiated, not where
// the alias is declared.
template <class T>
using GenericParameter3 = GenericParameter<T, 3>;
// The last index the range check admits; an alias for index 5 would fail on first use.
template <class T>
using GenericParameter4 = GenericParameter<T, 4>;

}  // namespace QvAnalytics::Analytics::AnalyticParameterTypes
