/*
 * Turns a decoded JSON tree into a language and looks texts up in it. Parse checks the version,
 * the locale and the text object in that order and stops at the first fault, so a caller gets a
 * complete language or an error. ParseSection then splits the content: texts go into a tree of
 * sections, which FindString walks name by name, while lists go into one flat map, which FindArray
 * searches with the whole key.
 */
#include "services/localisation/LocalisedLanguage.h"

#include <cstdint>
#include <limits>

namespace QvLocalisation::Localisation {
namespace {

using engine::Error;
using engine::JsonTree;

// Fills `target` from the members of a "text" object at `path`; false with `error` set at the
// first member that is neither a text, a list of texts nor a section.
bool ParseSection(const JsonTree& object, const std::string& path, TextSection& target,
                  std::map<std::string, std::vector<std::string>, std::less<>>& arrays,
                  std::string& error) {
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            target.entries.insert_or_assign(key, value.get<std::string>());
        } else if (value.is_array()) {
            std::vector<std::string> texts;
            for (const JsonTree& item : value) {
                if (!item.is_string()) {
                    error =
                        "the list \"" + path + "." + key + "\" holds a value that is not a text";
                    return false;
                }
                texts.push_back(item.get<std::string>());
            }
            // The dot is added even when the path is empty: a list "Tips" inside "Menu" is kept as
            // "Menu.Tips", one directly in "text" as ".Tips". Lists get no entry in the section
            // itself.
            arrays.insert_or_assign(path + "." + key, std::move(texts));
        } else if (value.is_object()) {
            auto section = std::make_unique<TextSection>();
            // Unlike list keys, a section path has no leading dot, so keys below a top-level
            // "Menu" begin with "Menu.".
            const std::string sectionPath = path.empty() ? key : path + "." + key;
            if (!ParseSection(value, sectionPath, *section, arrays, error)) {
                return false;
            }
            // The section is attached only once everything below it has parsed.
            target.entries.insert_or_assign(key, std::move(section));
        } else {
            // Numbers, booleans and null end up here and fail the whole file.
            error = "\"" + (path.empty() ? key : path + "." + key) +
                    "\" is neither a text, a list of texts nor a section";
            return false;
        }
    }
    return true;
}

// The version is written before its range is tested, so it is meaningful only when the result is
// true.
bool ReadVersion(const JsonTree& json, int& version) {
    const auto found = json.find("version");
    if (found == json.end() || !found->is_number_integer()) {
        return false;
    }
    // The comparison is made in 64 bits, before narrowing can hide an overflow: 2147483647 passes
    // and 2147483648 is refused.
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        version = static_cast<int>(value);
        return value <= kMax;
    }
    // Integers not stored as unsigned, such as -1, take this path; negative versions are accepted
    // down to the smallest int.
    const auto value = found->get<std::int64_t>();
    version = static_cast<int>(value);
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

engine::Result<LocalisedLanguage> LocalisedLanguage::Parse(const JsonTree& json) {
    if (!json.is_object()) {
        return Error{"the file is not a JSON object"};
    }
    LocalisedLanguage language;
    if (!ReadVersion(json, language.m_version)) {
        return Error{"\"version\" is missing or not a whole number"};
    }
    const auto locale = json.find("locale");
    if (locale == json.end() || !locale->is_string()) {
        return Error{"\"locale\" is missing or not a text"};
    }
    language.m_id = locale->get<std::string>();
    const auto text = json.find("text");
    if (text == json.end() || !text->is_object()) {
        return Error{"\"text\" is missing or not an object"};
    }
    std::string error;
    // The empty path marks the top level.
    if (!ParseSection(*text, "", language.m_strings, language.m_arrays, error)) {
        return Error{error};
    }
    return language;
}

// For "Menu.Play" the first round finds the section "Menu" and drops five characters, and the
// second finds "Play" as the last name. The result points into this language and must not outlive
// it.
const std::string* LocalisedLanguage::FindString(std::string_view key) const {
    const TextSection* section = &m_strings;
    while (true) {
        const std::size_t dot = key.find('.');
        // Without a dot, substr takes the whole remaining key. The map's transparent comparison
        // accepts the view without building a string.
        const auto found = section->entries.find(key.substr(0, dot));
        if (found == section->entries.end()) {
            return nullptr;
        }
        if (dot == std::string_view::npos) {
            // get_if gives null when the last name is a section.
            return std::get_if<std::string>(&found->second);
        }
        const auto* nested = std::get_if<std::unique_ptr<TextSection>>(&found->second);
        if (!nested) {
            return nullptr;
        }
        section = nested->get();
        key.remove_prefix(dot + 1);
    }
}

// The key is compared as one name and not split at dots.
bool LocalisedLanguage::HasTopLevelEntry(std::string_view key) const {
    return m_strings.entries.find(key) != m_strings.entries.end();
}

const std::vector<std::string>* LocalisedLanguage::FindArray(std::string_view key) const {
    const auto found = m_arrays.find(key);
    return found == m_arrays.end() ? nullptr : &found->second;
}

}  // namespace QvLocalisation::Localisation
