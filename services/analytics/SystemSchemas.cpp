/*
 * Each class here builds one analytics event: its constructor hands the event name to the base
 * schema and writes the typed parameters into the event's dictionary, which serves as the storage
 * that the getters read back. Closed events are complete or nearly so after construction, while
 * the open ones, the pop-up and the reward offer, are filled in by later setter calls and name the
 * key they are joined by. Values that need work, such as screen size, device type, segment list
 * and enum names, are derived here before they are stored.
 */
#include "services/analytics/SystemSchemas.h"

#include <array>
#include <cmath>

#include "core/utils/Application.h"
#include "services/analytics/AnalyticsSession.h"

namespace QvAnalytics::Analytics {
namespace {

namespace Params = AnalyticParameterTypes;

// The separator is added only once there is text before it, so {"a", "b"} gives "a,b", a single
// part stays bare and an empty list gives an empty string.
std::string JoinWithCommas(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += part;
    }
    return joined;
}

// Indexed by the numeric value of InteractionAction, from TOGGLED at 0 to NONE at 10. A new or
// moved enumerator needs the same change here, or events would carry the wrong name.
constexpr std::array<const char*, 11> kInteractionNames = {
    "TOGGLED", "COLLECT", "DOUBLE", "TRIPLE", "ACCEPT", "DECLINE",
    "CORRECT", "WRONG",   "CLICK",  "EXIT",   "NONE"};

}  // namespace

SessionSchema::SessionSchema(State state) : ClosedSchema("app_session") {
    SetDictValue<Params::AppActionContext>(state == State::STARTED ? "STARTED" : "ENDED");
}

PlayerInstallSchema::PlayerInstallSchema() : ClosedSchema("player_install") {
    SetDictValue<Params::GameDevicePlatform>(DEVICE_PLATFORM);
    SetDictValue<Params::GameDeviceVersion>(QvCore::Utils::Application::GetApplicationVersion());
}

// Country and AppsFlyer id are left out of the event when empty; the other fields are written
// whatever they hold, so an empty segment list is sent as an empty string.
PlayerCreatedSchema::PlayerCreatedSchema(const PlayerCreatedInfo& info)
    : ClosedSchema("player_created") {
    SetDictValue<Params::GameDevicePlatform>(DEVICE_PLATFORM);
    SetDictValue<Params::GameDeviceVersion>(QvCore::Utils::Application::GetApplicationVersion());
    SetDictValue<Params::GameDeviceModel>(info.deviceModel);
    SetDictValue<Params::GameDeviceOs>(info.deviceOs);
    SetDictValue<Params::GameDeviceProcessorType>(info.processorType);
    SetDictValue<Params::GameDeviceScreenDpi>(info.screenDpi);
    SetDictValue<Params::GameDeviceScreenHeight>(info.screenHeight);
    SetDictValue<Params::GameDeviceScreenWidth>(info.screenWidth);
    SetDictValue<Params::GameDeviceSystemMemory>(info.systemMemoryMb);
    if (!info.countryCode.empty()) {
        SetDictValue<Params::GameDeviceCountry>(info.countryCode);
    }
    SetDictValue<Params::GameSegmentID>(JoinWithCommas(info.segmentIds));
    // The size is computed once and used twice, so the reported size and the device type derived
    // from it cannot disagree. For example 2048 x 1536 at 264 dpi has a diagonal of 2560 pixels,
    // about 9.7 inches, hence "TABLET"; 1920 x 1080 at 400 dpi is about 5.5 inches, hence
    // "MOBILE".
    const float size = ScreenSize(info.screenWidth, info.screenHeight, info.screenDpi);
    SetDictValue<Params::GameDeviceScreenSize>(size);
    SetDictValue<Params::GameDeviceType>(DeviceType(size));
    if (!info.appsFlyerId.empty()) {
        SetDictValue<Params::GameAppsFlyerID>(info.appsFlyerId);
    }
}

float PlayerCreatedSchema::ScreenSize(int width, int height, float dpi) {
    // An unreported density keeps its default of 0; returning early avoids the division, and the
    // resulting size 0 is then classed as "MOBILE".
    if (dpi == 0.0f) {
        return 0.0f;
    }
    // Converted before squaring, so the products are computed in floating point and cannot
    // overflow an int.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return std::sqrt(w * w + h * h) / dpi;
}

// The comparison is strict: a screen of exactly TABLET_MIN_SIZE is still "MOBILE".
const char* PlayerCreatedSchema::DeviceType(float screenSize) {
    return screenSize > TABLET_MIN_SIZE ? "TABLET" : "MOBILE";
}

AdvertisingIDSchema::AdvertisingIDSchema(const std::string& hashedAdvertisingId)
    : ClosedSchema("hashed_ad_id") {
    SetDictValue<Params::GameAdvertiserID>(hashedAdvertisingId);
}

GameSettingsReceivedSchema::GameSettingsReceivedSchema(float durationMs, int bootCount)
    : ClosedSchema("game_settings_received") {
    SetDictValue<Params::GameSettingsDuration>(durationMs);
    SetDictValue<Params::GameBootCount>(bootCount);
}

GameLoadedSchema::GameLoadedSchema(int bootCount, bool settingsReceived)
    : ClosedSchema("game_loaded") {
    SetDictValue<Params::GameBootCount>(bootCount);
    SetDictValue<Params::GameSettingsReceived>(settingsReceived);
}

GameLevelProgressSchema::GameLevelProgressSchema(int level, int stage, ProgressState state)
    : ClosedSchema("game_level_progress") {
    // Order follows ProgressState (START 0, COMPLETE 1, FAIL 2), because the enum value is used
    // directly as the index.
    constexpr std::array<const char*, 3> kStateNames = {"start", "complete", "fail"};
    SetDictValue<Params::GameLevelValue>(level);
    SetDictValue<Params::GameStageValue>(stage);
    SetDictValue<Params::GameStageContext>(kStateNames[static_cast<int>(state)]);
}

// Delegates to the default constructor for the event name. The type stored here doubles as the
// join key, so it has to be present before SetAsNewInstance, which throws on an empty required
// key.
PlayerPopupSchema::PlayerPopupSchema(const std::string& popupType) : PlayerPopupSchema() {
    SetDictValue<Params::AppActionType>(popupType);
}

void PlayerPopupSchema::SetCloseType(const std::string& closeType) {
    SetDictValue<Params::AppActionContext>(closeType);
}

void PlayerPopupSchema::SetValue(int value) {
    SetDictValue<Params::AppActionValue>(value);
}

void PlayerPopupSchema::SetAppActionID(const std::string& actionId) {
    SetDictValue<Params::AppActionID>(actionId);
}

// There is no separate flag: the presence of the parameter in the dictionary is the answer, so an
// empty close type that was set would be looked up in the same way.
bool PlayerPopupSchema::HasSetCloseType() const {
    return HasDictValue<Params::AppActionContext>();
}

// Pop-ups of one type share a key, so opening a second one of that type replaces the join id of
// the first.
std::string PlayerPopupSchema::GetUniqueKeyForJoin() const {
    return GetDictValue<Params::AppActionType, std::string>();
}

PlayerInteractionSchema::PlayerInteractionSchema(const std::string& context,
                                                 InteractionAction action, int value)
    : ClosedSchema("player_interaction") {
    SetDictValue<Params::AppActionContext>(context);
    // The action must be one of the declared enumerators, since its value indexes the table
    // without a range check.
    SetDictValue<Params::AppActionType>(kInteractionNames[static_cast<int>(action)]);
    SetDictValue<Params::AppActionValue>(value);
}

std::shared_ptr<PlayerInteractionSchema> PlayerInteractionSchema::Toggled(
    const std::string& context, bool on) {
    return std::make_shared<PlayerInteractionSchema>(context, InteractionAction::TOGGLED,
                                                     on ? 1 : 0);
}

PlayerNotificationResponseSchema::PlayerNotificationResponseSchema()
    : ClosedSchema("game_push_session") {
    SetDictValue<Params::GameSessionID>(AnalyticsSession::GameSessionID());
}

// Stores a count at once, so OfferedCount has an entry to read even before the first
// SetOfferedCount.
RewardAdOfferedSchema::RewardAdOfferedSchema() : OpenSchema("ad_reward_offered") {
    SetOfferedCount(0);
}

int RewardAdOfferedSchema::OfferedCount() const {
    return GetDictValue<Params::AppAdValue, std::int32_t>();
}

void RewardAdOfferedSchema::SetOfferedCount(int count) {
    SetDictValue<Params::AppAdValue>(count);
}

// A constant, so every instance answers with the same key, whatever its count.
std::string RewardAdOfferedSchema::GetUniqueKeyForJoin() const {
    return "QvAnalytics.Analytics.RewardAdOfferedSchema";
}

AppsFlyerConversionSchema::AppsFlyerConversionSchema(const std::string& itemName)
    : ClosedSchema("appsflyer_conversion") {
    SetDictValue<Params::AppAttributionType>(itemName);
}

void AppsFlyerConversionSchema::SetDescription(const std::string& description) {
    SetDictValue<Params::AppAttributionContext>(description);
}

void AppsFlyerConversionSchema::SetValue(int value) {
    SetDictValue<Params::AppAttributionValue>(value);
}

// With an empty optional the dictionary is left untouched: the parameter is not written as 0, and
// a value set earlier stays.
void AppsFlyerConversionSchema::SetCummulativeValue(std::optional<float> value) {
    if (value) {
        SetDictValue<Params::AppAttributionCummulative>(*value);
    }
}

AppsFlyerStartCalledSchema::AppsFlyerStartCalledSchema(int bootCount)
    : ClosedSchema("game_appsflyer_start_called") {
    SetDictValue<Params::GameBootCount>(bootCount);
}

}  // namespace QvAnalytics::Analytics
