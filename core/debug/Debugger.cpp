/*
 * Backs a logging facade whose output methods have empty bodies. The loaded settings and the
 * ignored stack traces live in one static state, which Init and IgnoreStackTrace fill and Reset
 * replaces as a whole. ServerObjectAsString works without that state: it passes a JSON tree to a
 * recursive writer that appends indented text to one string.
 */
#include "core/debug/Debugger.h"

#include <array>

#include "core/debug/DebuggerSettingsScriptable.h"
#include "engine/codec/JsonTree.h"
#include "engine/resource/Resources.h"

namespace QvCore::Debug {
namespace {

struct DebuggerStatics {
    std::shared_ptr<DebuggerSettingsScriptable> settings;
    std::set<std::string> ignoredStackTraces;
};

// A function-local static is made on first use, so the state exists even when it is reached during
// another file's static initialisation.
DebuggerStatics& DebuggerStaticState() {
    static DebuggerStatics s_state;
    return s_state;
}

// Dumping through the JSON library adds the quotes and escapes. The replace handler substitutes
// invalid UTF-8, where the default handler would throw.
std::string QuotedServerText(const std::string& text) {
    return engine::JsonTree(text).dump(-1, ' ', false, engine::JsonTree::error_handler_t::replace);
}

// Here level sets the indentation and depth counts the nesting from 0, so a caller's starting
// level does not use up the depth limit. Depth 32 is still written and depth 33 becomes "...". The
// opening bracket gets no tabs because it follows its key on the same line.
void AppendServerValue(std::string& out, const engine::JsonTree& value, int level, int depth) {
    if (depth > Debugger::MAX_SERVER_OBJECT_DEPTH) {
        out += "...";
        return;
    }
    const bool isObject = value.is_object();
    if (isObject || value.is_array()) {
        if (value.empty()) {
            out += isObject ? "{}" : "[]";
            return;
        }
        out += isObject ? "{\n" : "[\n";
        // Counting down finds the last member, which gets no comma: of two members, the first
        // leaves 1 and ends in ",\n", the second leaves 0 and ends in "\n".
        std::size_t remaining = value.size();
        for (auto member = value.begin(); member != value.end(); ++member) {
            out += Debugger::GetTabs(level + 1);
            if (isObject) {
                out += QuotedServerText(member.key()) + " : ";
            }
            AppendServerValue(out, member.value(), level + 1, depth + 1);
            out += --remaining > 0 ? ",\n" : "\n";
        }
        out += Debugger::GetTabs(level) + (isObject ? "}" : "]");
    } else if (value.is_string()) {
        out += QuotedServerText(value.get_ref<const std::string&>());
    } else {
        // Numbers, booleans and null need no quoting, so their plain JSON form is used.
        out += value.dump();
    }
}

}  // namespace

void Debugger::Init() {
    auto loaded = engine::Resources::TryLoad<DebuggerSettingsScriptable>(
        DebuggerSettingsScriptable::SCRIPTABLE_RESOURCES_PATH);
    // A failed load returns early and leaves any settings from an earlier Init in place.
    if (!loaded) {
        return;
    }
    DebuggerStaticState().settings = std::move(loaded.Value());
    for (const DebuggerSetting& setting : DebuggerStaticState().settings->DebuggerSettings()) {
        SetLoggingEnabled(setting.IsEnabled(), setting.DebugSystem());
    }
}

const DebuggerSettingsScriptable* Debugger::Settings() {
    // The pointer is borrowed from the shared state; do not keep it across Reset or another Init,
    // which let go of the object.
    return DebuggerStaticState().settings.get();
}

void Debugger::Log(std::string_view, Severity, const engine::Object*, Systems, Colour) {}

void Debugger::Log(std::string_view, Systems, Colour, const engine::Object*) {}

void Debugger::Warning(std::string_view, Systems, const engine::Object*) {}

void Debugger::Error(std::string_view, const engine::Object*) {}

void Debugger::Assert(bool, std::string_view) {}

void Debugger::LogHashtableAsJson(std::string_view, const Table&, Systems) {}

void Debugger::PrintHashTableAsServerObject(const Table&, std::string_view, Systems) {}

void Debugger::PrintDictionaryAsServerObject(const std::map<std::string, std::string>&,
                                             std::string_view, Systems) {}

void Debugger::PrintHashTableKeys(const Table&, std::string_view, Systems) {}

void Debugger::SetLoggingEnabled(bool, Systems) {}

void Debugger::EnableDebugPopups(bool) {}

void Debugger::EnableAllSystems(bool) {}

void Debugger::SetLoggingLevel(Severity) {}

void Debugger::CloseFileStream() {}

void Debugger::IgnoreStackTrace(const std::string& stackTrace) {
    DebuggerStaticState().ignoredStackTraces.insert(stackTrace);
}

const std::set<std::string>& Debugger::IgnoredStackTraces() {
    // The reference stays usable after Reset, which assigns into the same state, but the set is
    // then empty.
    return DebuggerStaticState().ignoredStackTraces;
}

std::string Debugger::GetColour(Colour colour) {
    static constexpr std::array<const char*, 6> kColourTexts = {"C0C0C0FF", "FF0000FF", "00FFFFFF",
                                                                "00FF00FF", "FFFF00FF", "000000FF"};
    // The texts must stay in the order of the Colour values, so 3 gives "00FF00FF". The unsigned
    // cast turns a negative value into a huge index, and one comparison covers both ends: -1 and 6
    // both give white.
    const auto index = static_cast<std::size_t>(colour);
    return index < kColourTexts.size() ? kColourTexts[index] : kColourTexts[0];
}

std::string Debugger::ServerObjectAsString(const Table& hashtable, int level) {
    std::string text;
    AppendServerValue(text, hashtable, level, 0);
    return text;
}

std::string Debugger::GetTabs(int level) {
    // The test comes before the cast, since a negative level would become an enormous length and
    // the string constructor would throw.
    return level > 0 ? std::string(static_cast<std::size_t>(level), '\t') : std::string();
}

void Debugger::Reset() {
    DebuggerStaticState() = DebuggerStatics{};
}

}  // namespace QvCore::Debug
