/*
 * Derives language tags from POSIX locale variables and finds the region inside a tag, by the
 * shape of the text alone.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kDefaultTag = "en";

bool IsAll(std::string_view text, int (*test)(int)) {
    // The cast is needed because the <cctype> tests are undefined for negative values, which a
    // plain char may hold for a non-ASCII byte.
    return std::all_of(text.begin(), text.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string LanguageTagFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return kDefaultTag;
    }
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::string RegionOfLanguageTag(std::string_view tag) {
    // Starts at the first '-', so the language part is never taken for a region. In "zh-Hant-TW"
    // the four letters of "Hant" fail both tests and "TW" passes.
    std::size_t start = tag.find('-');
    while (start != std::string_view::npos) {
        const std::size_t end = tag.find('-', start + 1);
        // For the last part end is npos; the length is then larger than what remains and substr
        // cuts it to the end.
        const std::string_view part = tag.substr(start + 1, end - start - 1);
        if ((part.size() == 2 && IsAll(part, std::isalpha)) ||
            (part.size() == 3 && IsAll(part, std::isdigit))) {
            std::string region(part);
            std::transform(region.begin(), region.end(), region.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return region;
        }
        start = end;
    }
    return {};
}

std::string SystemLanguageTag(const EnvironmentLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup ? lookup(name) : std::getenv(name);
        if (value && *value) {
            return LanguageTagFromLocale(value);
        }
    }
    return kDefaultTag;
}

}  // namespace engine
