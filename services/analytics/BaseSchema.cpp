/*
 * Fills an event's table in two stages. Construction stores the creation time, session, player,
 * install and device values once; each read of the table then runs the virtual ApplySpecialParams,
 * so derived events can add their own values. A session id is therefore the one in force when the
 * event was built, while the submit time is that of the latest read.
 */
#include "services/analytics/BaseSchema.h"

#include <ctime>

#include "core/device/VendorID.h"
#include "core/facade/Umbrella.h"
#include "engine/time/WallClock.h"
#include "services/analytics/AnalyticsSession.h"

namespace QvAnalytics::Analytics {

namespace Params = AnalyticParameterTypes;

// UTC+5:30 is 19800 seconds and gives 5; UTC-3:30 is -12600 and gives -3. A failed conversion
// gives 0, the same as UTC.
int TimezoneOffsetHours(std::int64_t epochMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(epochMilliseconds / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff / 3600);
}

BaseSchema::BaseSchema(std::string eventName) : m_eventName(std::move(eventName)) {
    SetCommonParams();
}

void BaseSchema::SetCommonParams() {
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    QvCore::Facade::ServerAccess& server = QvCore::Umbrella::Server();
    SetDictValue<Params::EventInfoCreated>(now);
    SetDictValue<Params::EventInfoTimezoneOffset>(TimezoneOffsetHours(now));
    SetDictValue<Params::AppSessionID>(AnalyticsSession::EngineSessionID());
    SetDictValue<Params::GameSessionID>(AnalyticsSession::GameSessionID());
    SetDictValue<Params::GameInfoID>(GAME_INFO_ID);
    SetDictValue<Params::GamePlayerID>(server.GetPlayerID());
    SetDictValue<Params::AppInstallID>(server.GetInstallID());
    SetDictValue<Params::GameDevicePlatform>(server.GetPlatformID());
    SetDictValue<Params::GameVendorID>(QvCore::Device::VendorID::Get());
}

void BaseSchema::ApplySpecialParams() {
    // The name is written here because a derived event may set it after the base constructor has
    // run.
    SetDictValue<Params::EventInfoType>(m_eventName);
    SetDictValue<Params::GamePlayerID>(QvCore::Umbrella::Server().GetPlayerID());
    SetDictValue<Params::EventInfoSubmitted>(engine::WallClock::NowMilliseconds());
}

EventTable BaseSchema::GetDataHastable() {
    ApplySpecialParams();
    return m_dataDict;
}

EventTable& BaseSchema::GetDataDictionary() {
    ApplySpecialParams();
    return m_dataDict;
}

}  // namespace QvAnalytics::Analytics
