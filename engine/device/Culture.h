#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A culture the platform knows (language data from ICU).
struct CultureInfo {
    std::string name;         // BCP 47: "en-GB", "zh-Hant-TW"
    std::string displayName;  // in English: "English (United Kingdom)"
    bool isNeutral = false;   // names no region ("en", "zh-Hant")
};

// The culture of a language tag, "-" or "_" between its parts; nullopt when the platform knows
// no culture of that name. Any thread.
std::optional<CultureInfo> FindCulture(std::string_view tag);

// The culture one level up: the tag less its last part ("zh-Hant-TW" gives "zh-Hant"); nullopt
// for a culture of one part or an unknown parent.
std::optional<CultureInfo> FindParentCulture(const CultureInfo& culture);

// The culture-aware order of two UTF-8 texts under the system language (SystemLanguageTag, read
// once; ICU's collator): negative when `a` sorts first, 0 when they are equal, positive when `b`
// does.
// Texts that are equal under collation but differ in bytes order by their bytes. Any thread.
int CompareCultureAware(std::string_view a, std::string_view b);

}  // namespace engine
