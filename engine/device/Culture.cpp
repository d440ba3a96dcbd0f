/*
 * Orders texts by the rules of the system language and describes cultures by their language tags,
 * both with ICU's data. The collator and the set of known locales are built at first use and then
 * kept for the life of the process, so a later change of the system language does not affect the
 * ordering. ICU reports failure through a status value, which here leads to byte comparison or to
 * an empty result.
 */
#include "engine/device/Culture.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/device/SystemLanguage.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// ICU's locale ids ("en_GB", "zh_Hant_TW") of every locale it has data for.
const std::set<std::string>& AvailableLocales() {
    static const std::set<std::string> s_available = [] {
        std::set<std::string> names;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            names.insert(locales[i].getName());
        }
        return names;
    }();
    return s_available;
}

// The collator of the system language, made at first use; nullptr when ICU cannot make one.
const icu::Collator* SystemCollator() {
    static const std::unique_ptr<icu::Collator> s_collator = [] {
        const std::string tag = SystemLanguageTag();
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
        std::unique_ptr<icu::Collator> collator;
        if (U_SUCCESS(status)) {
            // Skipped if the tag did not parse; both steps write to the same status, so the one
            // check below covers them.
            collator.reset(icu::Collator::createInstance(locale, status));
        }
        if (U_FAILURE(status)) {
            Log::Error("No collator for the language " + tag + " (" + u_errorName(status) +
                       "): texts compare by their bytes");
            collator.reset();
        }
        return collator;
    }();
    return s_collator.get();
}

}  // namespace

int CompareCultureAware(std::string_view a, std::string_view b) {
    if (const icu::Collator* collator = SystemCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order = collator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        // Texts the collator holds equal go on to the byte comparison, so 0 is returned only for
        // identical bytes. An "e" with a combining accent (first byte 0x65) thus comes before the
        // single accented letter (first byte 0xC3).
        if (U_SUCCESS(status) && order != UCOL_EQUAL) {
            return order == UCOL_LESS ? -1 : 1;
        }
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::optional<CultureInfo> FindCulture(std::string_view tag) {
    std::string bcp47(tag);
    // Accepts ICU's spelling as well: "en_GB" is parsed as "en-GB".
    std::replace(bcp47.begin(), bcp47.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(bcp47, status);
    // A well-formed tag parses even if ICU has no data for it, so the set decides whether the
    // culture exists.
    if (U_FAILURE(status) || locale.isBogus() || !AvailableLocales().contains(locale.getName())) {
        return std::nullopt;
    }
    CultureInfo culture;
    culture.name = locale.toLanguageTag<std::string>(status);
    icu::UnicodeString displayName;
    locale.getDisplayName(icu::Locale::getEnglish(), displayName);
    displayName.toUTF8String(culture.displayName);
    // Neutral means a language without a country: "zh-Hant" is neutral, "zh-Hant-TW" is not.
    culture.isNeutral = *locale.getCountry() == '\0';
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return culture;
}

std::optional<CultureInfo> FindParentCulture(const CultureInfo& culture) {
    // Drops the last part of the tag: "zh-Hant-TW" leads to "zh-Hant", then "zh", which has no
    // parent. The shortened tag must itself be a known culture.
    const std::size_t last = culture.name.rfind('-');
    if (last == std::string::npos) {
        return std::nullopt;
    }
    return FindCulture(std::string_view(culture.name).substr(0, last));
}

}  // namespace engine
