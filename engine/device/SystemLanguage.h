#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The language tag of a POSIX locale name: its codeset (".UTF-8") and modifier ("@euro") cut and
// "_" made "-" ("en_GB.UTF-8" gives "en-GB"); "C", "POSIX" and the empty name give "en".
std::string LanguageTagFromLocale(std::string_view locale);

// The region of a language tag in upper case ("GB" of "en-GB", "TW" of "zh-Hant-TW"); empty when
// the tag names none.
std::string RegionOfLanguageTag(std::string_view tag);

// The tag of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "en" when none
// is. `lookup` reads a variable (nullptr when unset). Any thread.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::string SystemLanguageTag(const EnvironmentLookup& lookup = EnvironmentLookup());

}  // namespace engine
