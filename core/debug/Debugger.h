#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/debug/SharedSystems.h"

namespace engine {
class Object;
}

namespace QvCore::Debug {

class DebuggerSettingsScriptable;

// The framework's logging facade. Every log, warning, error and assertion call takes its
// arguments and writes nothing, in every build, so that nothing (keys and tokens included) can
// reach a log through it. What it keeps: the per-subsystem settings loaded at start-up, the stack
// traces to ignore, and two text helpers. Main thread only.
class Debugger {
public:
    using Systems = SharedSystems::Systems;
    using Table = nlohmann::ordered_json;

    enum class Severity : int { MESSAGE = 1, WARNING = 16, ERROR = 256 };
    enum class Colour : int { WHITE = 0, RED = 1, BLUE = 2, GREEN = 3, YELLOW = 4, BLACK = 5 };

    // The rich-text form of a coloured message: {0} the colour text, {1} the message.
    static constexpr std::string_view DEBUG_STRING_WITH_COLOUR = "<color=#{0}>{1}</color>";
    // How deep ServerObjectAsString follows nested maps and lists; deeper values read "...".
    static constexpr int MAX_SERVER_OBJECT_DEPTH = 32;

    // Loads the settings asset when present and visits its entries; without it, nothing.
    static void Init();
    // The settings Init loaded, or null.
    static const DebuggerSettingsScriptable* Settings();

    static void Log(std::string_view log, Severity severity = Severity::MESSAGE,
                    const engine::Object* contextObj = nullptr, Systems system = Systems::CORE,
                    Colour colour = Colour::WHITE);
    static void Log(std::string_view log, Systems system, Colour colour = Colour::WHITE,
                    const engine::Object* contextObj = nullptr);
    static void Warning(std::string_view log, Systems system = Systems::CORE,
                        const engine::Object* contextObj = nullptr);
    static void Error(std::string_view log, const engine::Object* contextObj = nullptr);
    static void Assert(bool condition, std::string_view message);

    static void LogHashtableAsJson(std::string_view message, const Table& hashtable,
                                   Systems system = Systems::CORE);
    static void PrintHashTableAsServerObject(const Table& hashtable, std::string_view name,
                                             Systems system = Systems::CORE);
    static void PrintDictionaryAsServerObject(const std::map<std::string, std::string>& dictionary,
                                              std::string_view name,
                                              Systems system = Systems::CORE);
    static void PrintHashTableKeys(const Table& hashtable, std::string_view name,
                                   Systems system = Systems::CORE);

    static void SetLoggingEnabled(bool enabled, Systems system);
    static void EnableDebugPopups(bool enabled);
    static void EnableAllSystems(bool enable);
    static void SetLoggingLevel(Severity level);
    static void CloseFileStream();

    static void IgnoreStackTrace(const std::string& stackTrace);
    static const std::set<std::string>& IgnoredStackTraces();

    // The colour's RGBA text ("00FF00FF"); white's for a value that is no colour.
    static std::string GetColour(Colour colour);
    // The server object as indented, JSON-like text for reading: members one per line as
    // "key" : value, text quoted, null for an absent value, nested levels one tab deeper.
    static std::string ServerObjectAsString(const Table& hashtable, int level);
    // `level` tab characters; none for 0 or less.
    static std::string GetTabs(int level);

    // Forgets the loaded settings and the ignored stack traces.
    static void Reset();
};

}  // namespace QvCore::Debug
