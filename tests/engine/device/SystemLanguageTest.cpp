/*
 * Checks the steps from the environment to a language tag, from a tag to its region, and from a
 * name to a known culture and its parent, mostly with tables of inputs and expected results. The
 * environment is passed in as a lookup function, so the results do not depend on the machine that
 * runs the tests. The last part covers the culture-aware comparison of two texts.
 */
#include "engine/device/SystemLanguage.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/device/Culture.h"

namespace {

TEST(SystemLanguageTest, ALocaleNameGivesItsLanguageTag) {
    // The part after a dot or an at sign is dropped and the underscore becomes a hyphen. The
    // modifier is lost even when it names a script: "sr_RS.UTF-8@latin" gives "sr-RS". C, POSIX
    // and an empty name fall back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "en-GB"},
        {"pt_BR", "pt-BR"},
        {"de_DE@euro", "de-DE"},
        {"sr_RS.UTF-8@latin", "sr-RS"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"fr", "fr"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"", "en"},
    };
    for (const auto& [locale, tag] : cases) {
        EXPECT_EQ(engine::LanguageTagFromLocale(locale), tag) << locale;
    }
}

TEST(SystemLanguageTest, TheRegionIsTheTagsTwoLetterOrThreeDigitPart) {
    // A four-letter part such as Hant is a script and never the region, so "zh-Hant" has none. The
    // result is in capitals even for "pt-br".
    const std::pair<const char*, const char*> cases[] = {
        {"en-GB", "GB"}, {"zh-Hant-TW", "TW"}, {"es-419", "419"},
        {"pt-br", "BR"}, {"zh-Hant", ""},      {"fr", ""},
    };
    for (const auto& [tag, region] : cases) {
        EXPECT_EQ(engine::RegionOfLanguageTag(tag), region) << tag;
    }
}

TEST(SystemLanguageTest, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* tag;
    };
    // An empty LC_ALL counts as not set, so the second row moves on to LC_MESSAGES. With no
    // variable at all the answer is "en".
    const Case cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, "de-DE"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, "fr-FR"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
        {{{"LANG", "C"}}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        // Has the shape of getenv: null for a missing variable, otherwise text owned by the map,
        // which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(engine::SystemLanguageTag(lookup), c.tag);
    }
}

TEST(CultureTest, KnownCulturesHaveNamesAndParents) {
    // The underscore form is accepted, but the culture carries the hyphen form as its name.
    const std::optional<engine::CultureInfo> british = engine::FindCulture("en_GB");
    ASSERT_TRUE(british);
    EXPECT_EQ(british->name, "en-GB");
    EXPECT_FALSE(british->isNeutral);
    const std::optional<engine::CultureInfo> english = engine::FindParentCulture(*british);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->name, "en");
    EXPECT_EQ(english->displayName, "English");
    EXPECT_TRUE(english->isNeutral);
    EXPECT_FALSE(engine::FindParentCulture(*english));

    const std::optional<engine::CultureInfo> taiwan = engine::FindCulture("zh-Hant-TW");
    ASSERT_TRUE(taiwan);
    // Only the region is removed: the parent of "zh-Hant-TW" keeps its script. A culture without a
    // region is neutral, and "en" has no parent.
    const std::optional<engine::CultureInfo> traditional = engine::FindParentCulture(*taiwan);
    ASSERT_TRUE(traditional);
    EXPECT_EQ(traditional->name, "zh-Hant");
    EXPECT_TRUE(traditional->isNeutral);
    EXPECT_EQ(traditional->displayName, "Chinese (Traditional)");
}

TEST(CultureTest, CultureAwareOrderIgnoresCaseFirstAndPlacesAccentsByTheirLetter) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    // Byte order would put "B" before "a" and the accented e after "f". Here case and accents
    // decide only between otherwise equal texts: "Ben" comes after "ben", and the accented name
    // after the plain one. The exact values -1, 0 and 1 are compared, not just the sign.
    const Row rows[] = {
        {"a", "B", -1},         {"B", "a", 1},       {"\u00e9", "f", -1}, {"e", "\u00e9", -1},
        {"Zo\u00eb", "Zoe", 1}, {"Anna", "Anna", 0}, {"", "a", -1},       {"Ben", "ben", 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(engine::CompareCultureAware(row.a, row.b), row.order) << row.a << " " << row.b;
    }
}

TEST(CultureTest, UnknownNamesHaveNoCulture) {
    // A known language does not rescue an unknown region: "en_QQ" finds nothing instead of falling
    // back to "en".
    for (const char* tag : {"xx_YY", "", "not a tag", "en_QQ"}) {
        EXPECT_FALSE(engine::FindCulture(tag)) << tag;
    }
}

}  // namespace
