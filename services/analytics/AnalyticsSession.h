#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace QvAnalytics::Analytics {

// The analytics session identity of the run: process-wide, never saved, empty at every launch.
// Times are milliseconds since the Unix epoch from engine::WallClock. Main thread only.
class AnalyticsSession {
public:
    // A resume more than this long after the last pause starts a new session.
    static constexpr std::int64_t NEW_SESSION_AFTER_MS = 120000;

    // 32 upper-case hexadecimal digits; empty before the first session.
    static const std::string& GameSessionID();
    // The engine's per-run analytics session number as decimal text.
    static const std::string& EngineSessionID();
    static std::int64_t PreviousSessionStartTime();
    static std::int64_t PreviousSessionEndTime();
    static const std::optional<std::string>& SecretHash();

    // Keeps the session when it exists and the last end was at most NEW_SESSION_AFTER_MS ago,
    // else makes a new id; the start time becomes now, and also the end time unless this comes
    // from a resume.
    static void TryGenerateNewSessionID(bool fromPauseEvent);
    // The application went to the background now.
    static void MarkSessionEnd();
    static void SetSecretHash(std::optional<std::string> hash);
    // A new launch: every value back to empty.
    static void Reset();
};

}  // namespace QvAnalytics::Analytics
