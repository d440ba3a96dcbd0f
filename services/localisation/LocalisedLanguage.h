#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"

namespace QvLocalisation::Localisation {

struct TextSection;

// One member of a section: a text, or a nested section.
using TextEntry = std::variant<std::string, std::unique_ptr<TextSection>>;

// The texts of one section by name.
struct TextSection {
    std::map<std::string, TextEntry, std::less<>> entries;
};

// One parsed localisation file: its locale, its version, its texts as nested sections and its
// text lists under their full dotted keys (a list directly in "text" is held under "." and its
// name). Immutable once parsed.
class LocalisedLanguage {
public:
    // The file's JSON: {"locale": "en", "version": 3, "text": {...}}. The error text names what
    // is wrong; nothing is logged.
    static engine::Result<LocalisedLanguage> Parse(const engine::JsonTree& json);

    const std::string& GetId() const { return m_id; }
    int GetVersion() const { return m_version; }

    // The text at a dotted key ("Section.Sub.Name"); null when a part is missing, a part but the
    // last names a text, or the last names a section.
    const std::string* FindString(std::string_view key) const;
    // Whether "text" has a member of that name (a text or a section).
    bool HasTopLevelEntry(std::string_view key) const;
    // The list under its full key, or null.
    const std::vector<std::string>* FindArray(std::string_view key) const;

private:
    std::string m_id;
    int m_version = 0;
    TextSection m_strings;
    std::map<std::string, std::vector<std::string>, std::less<>> m_arrays;
};

}  // namespace QvLocalisation::Localisation
