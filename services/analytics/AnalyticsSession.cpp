/*
 * Holds the session identity in one process-wide record that the static methods read and change.
 * TryGenerateNewSessionID decides from the recorded times whether the id survives, then restamps
 * them. For a pause to count, MarkSessionEnd has to run when the application leaves the
 * foreground, before the resume call compares the times.
 */
#include "services/analytics/AnalyticsSession.h"

#include "core/device/VendorID.h"
#include "engine/codec/Digest.h"
#include "engine/log/Log.h"
#include "engine/runtime/Application.h"
#include "engine/time/WallClock.h"

namespace QvAnalytics::Analytics {
namespace {

struct SessionValues {
    std::string sessionId;
    std::string engineSessionId;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::optional<std::string> secretHash;
};

SessionValues& Values() {
    static SessionValues values;
    return values;
}

// With an id present and start 900000, end 1000000, a call at 1120000 keeps the session (gap
// 120000) and one at 1120001 does not. An end before the start also ends it, which is the state a
// resume leaves until the next MarkSessionEnd.
bool CanKeepSession(const SessionValues& values, std::int64_t now) {
    return !values.sessionId.empty() && !(values.startTime == 0 && values.endTime == 0) &&
           values.endTime >= values.startTime &&
           now - values.endTime <= AnalyticsSession::NEW_SESSION_AFTER_MS;
}

std::string NewSessionID(std::int64_t now) {
    const std::string seed = QvCore::Device::VendorID::Get() + std::to_string(now);
    engine::Result<std::string> digest =
        engine::Md5Hex(engine::AsBytes(seed), engine::HexCase::Upper);
    if (!digest) {
        engine::Log::Error("AnalyticsSession: no MD5: " + digest.ErrorText());
        // An empty id never passes CanKeepSession, so the next call tries to make one again.
        return {};
    }
    return std::move(*digest);
}

}  // namespace

const std::string& AnalyticsSession::GameSessionID() {
    return Values().sessionId;
}
const std::string& AnalyticsSession::EngineSessionID() {
    return Values().engineSessionId;
}
std::int64_t AnalyticsSession::PreviousSessionStartTime() {
    return Values().startTime;
}
std::int64_t AnalyticsSession::PreviousSessionEndTime() {
    return Values().endTime;
}
const std::optional<std::string>& AnalyticsSession::SecretHash() {
    return Values().secretHash;
}

void AnalyticsSession::TryGenerateNewSessionID(bool fromPauseEvent) {
    SessionValues& values = Values();
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    // The check has to come before the times below are overwritten, since it measures the gap from
    // the old end.
    if (!CanKeepSession(values, now)) {
        values.sessionId = NewSessionID(now);
    }
    values.startTime = now;
    if (!fromPauseEvent) {
        values.endTime = now;
    }
    values.engineSessionId = std::to_string(engine::Application::AnalyticsSessionId());
}

void AnalyticsSession::MarkSessionEnd() {
    Values().endTime = engine::WallClock::NowMilliseconds();
}

void AnalyticsSession::SetSecretHash(std::optional<std::string> hash) {
    Values().secretHash = std::move(hash);
}

void AnalyticsSession::Reset() {
    Values() = SessionValues{};
}

}  // namespace QvAnalytics::Analytics
