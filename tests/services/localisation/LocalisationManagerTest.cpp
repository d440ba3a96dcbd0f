/*
 * Writes small language files into a folder of the test's own and checks how the manager finds,
 * chooses, replaces, refuses and saves them. SetLanguage picks a file along a fallback chain and
 * makes it current; the lookups then read from it, giving a fixed fallback text on a miss. Two ids
 * matter throughout: the one in the file's name, used to find it, and the locale inside, under
 * which it is held.
 */
#include "services/localisation/LocalisationManager.h"

#include <algorithm>
#include <filesystem>

#include "LocalisationTestSupport.h"
#include "engine/log/Log.h"
#include "support/TempFolder.h"

namespace {

using localisation_test::kNotFound;
using QvLocalisation::Localisation::LocalisationManager;

class LocalisationManagerTest : public localisation_test::LocalisationTest {
protected:
    LocalisationManager manager;
};

// Sections nest to any depth; a list's key is its object's path, ".", and its name, whatever
// came before it in the object; a list directly in "text" sits under "." and its name.
constexpr const char* kNestedText = R"({
    "Title": "Crates",
    "Menu": {
        "Play": "Play",
        "Sub": {"Deep": "Down here", "Items": ["a", "b"]},
        "Other": {"X": "x"},
        "Tips": ["first", "second", "third"]
    },
    "Top": ["one", "two"],
    "Empty": []
})";

TEST_F(LocalisationManagerTest, TextsAreFoundThroughNestedSectionsAndOnlyAtTexts) {
    WriteLanguage("en", "en", 1, kNestedText);
    manager.SetLanguage("en");

    EXPECT_EQ(manager.GetString("Title"), "Crates");
    EXPECT_EQ(manager.GetString("Menu.Play"), "Play");
    EXPECT_EQ(manager.GetString("Menu.Sub.Deep"), "Down here");
    // Each miss stops somewhere other than at a text: "Menu" is a section, "Menu.Tips" a list,
    // "Title.Play" goes on past a text, and ".Title" and "Menu..Play" contain an empty part.
    for (const char* miss : {"Menu", "Menu.Sub", "Menu.Missing", "Title.Play", "Menu.Play.More",
                             "Menu.Tips", "Nothing", "", ".Title", "Menu..Play"}) {
        EXPECT_EQ(manager.GetString(miss), kNotFound) << miss;
    }
    EXPECT_TRUE(manager.ContainsKey("Menu"));
    EXPECT_TRUE(manager.ContainsKey("Title"));
    // ContainsKey looks only at the top-level names, so it denies a nested key that GetString
    // finds, and it does not count lists.
    EXPECT_FALSE(manager.ContainsKey("Menu.Play"));
    EXPECT_FALSE(manager.ContainsKey("Top"));
}

TEST_F(LocalisationManagerTest, ListsSitUnderTheirObjectsPathAndReadByIndex) {
    WriteLanguage("en", "en", 1, kNestedText);
    manager.SetLanguage("en");

    EXPECT_EQ(manager.GetArray("Menu.Sub.Items"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager.GetArray("Menu.Tips"),
              (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(manager.GetArray(".Top"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(manager.GetArrayCount("Top"), 0);
    EXPECT_EQ(manager.GetArrayCount("Menu.Sub.Items"), 2);
    EXPECT_EQ(manager.GetArrayEntry("Menu.Tips", 2), "third");
    // The nearest indices outside the valid range of 0 to 2.
    for (int index : {-1, 3}) {
        EXPECT_EQ(manager.GetArrayEntry("Menu.Tips", index), kNotFound) << index;
    }
    EXPECT_EQ(manager.GetArrayEntry("Menu.Nothing", 0), kNotFound);
    EXPECT_TRUE(manager.GetArray("Menu.Nothing").empty());
    // An empty list must give the fallback text just as a missing one does, since there is no
    // entry to draw.
    EXPECT_EQ(manager.GetArrayRandomEntry(".Empty"), kNotFound);
    EXPECT_EQ(manager.GetArrayRandomEntry("Menu.Nothing"), kNotFound);

    const std::vector<std::string> tips = manager.GetArray("Menu.Tips");
    std::vector<std::string> drawn;
    // Thirty draws from three entries miss one of them about once in 64,000 runs if the draws are
    // even, so expecting all three is dependable.
    for (int i = 0; i < 30; ++i) {
        drawn.push_back(manager.GetArrayRandomEntry("Menu.Tips"));
        EXPECT_NE(std::find(tips.begin(), tips.end(), drawn.back()), tips.end());
    }
    // Sorting comes first because std::unique removes only neighbouring duplicates.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn.size(), tips.size());
}

struct ChainCase {
    const char* deviceLanguage;
    const char* expectedId;
    const char* expectedHello;
};

// Files for "pt", "fr_CA" and "en"; the chain is the id, the part before its first "_", then
// English; an id with other characters than letters, digits, "_" and "-" counts as missing.
TEST_F(LocalisationManagerTest, TheLanguageFallsBackToThePartBeforeTheUnderscoreThenEnglish) {
    WriteHello("pt", "Olá");
    WriteHello("en", "Hello");
    WriteHello("fr_CA", "Allo");
    // "fr_FR" tries "fr_FR", then "fr", and ends at English; the existing "fr_CA" is not
    // considered. "_pt" has nothing before its underscore. "pt_BR/../x" is refused as a whole, yet
    // its first part "pt" is valid, while "pt/../../en" has no underscore and so goes straight to
    // English.
    const ChainCase cases[] = {
        {"pt_BR", "pt", "Olá"},      {"pt", "pt", "Olá"},
        {"fr_CA", "fr_CA", "Allo"},  {"fr_FR", "en", "Hello"},
        {"de", "en", "Hello"},       {"_pt", "en", "Hello"},
        {"pt_BR/../x", "pt", "Olá"}, {"pt/../../en", "en", "Hello"},
        {"", "en", "Hello"},         {"pt BR", "en", "Hello"},
    };
    for (const ChainCase& c : cases) {
        // A new manager for each case keeps a language loaded by an earlier one from answering.
        LocalisationManager chooser;
        chooser.SetLanguage(c.deviceLanguage);
        EXPECT_EQ(chooser.GetCurrentLanguageID(), c.expectedId) << c.deviceLanguage;
        EXPECT_EQ(chooser.GetString("Hello"), c.expectedHello) << c.deviceLanguage;
    }
}

TEST_F(LocalisationManagerTest, WithoutAnEnglishFileEveryLookupReadsKeyNotFound) {
    WriteHello("pt", "Olá");
    engine::ScopedLogCapture log;
    manager.SetLanguage("de_DE");
    // The chain still ends at "en" although nothing was loaded for it, and the existing "pt" file
    // is not used instead.
    EXPECT_EQ(manager.GetCurrentLanguageID(), "en");
    EXPECT_EQ(manager.GetString("Hello"), kNotFound);
    EXPECT_EQ(manager.GetArrayCount("x"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "de_DE"));
}

TEST_F(LocalisationManagerTest, OnlyAGreaterVersionReplacesTheKeptCopyOfALocale) {
    // All four files carry the locale "en", so they compete for one place despite their different
    // file names.
    WriteLanguage("en", "en", 2, R"({"Hello": "two"})");
    WriteLanguage("en_older", "en", 1, R"({"Hello": "one"})");
    WriteLanguage("en_same", "en", 2, R"({"Hello": "two again"})");
    WriteLanguage("en_newer", "en", 3, R"({"Hello": "three"})");
    manager.SetLanguage("en");
    ASSERT_EQ(manager.GetCurrentVersion(), 2);

    EXPECT_FALSE(manager.ReadLanguageFile("en"));
    EXPECT_FALSE(manager.ReadLanguageFile("en_older"));
    EXPECT_FALSE(manager.ReadLanguageFile("en_same"));
    EXPECT_EQ(manager.GetString("Hello"), "two");

    EXPECT_TRUE(manager.ReadLanguageFile("en_newer"));
    // The replacement shows at once, without another SetLanguage, because "en" is still the
    // current language.
    EXPECT_EQ(manager.GetString("Hello"), "three");
    EXPECT_EQ(manager.GetCurrentVersion(), 3);
    // The file's own id is not a language: what it held went in under "en".
    EXPECT_FALSE(manager.DoLanguageExist("en_newer"));
}

TEST_F(LocalisationManagerTest, AMalformedFileIsLoggedAndNotKept) {
    WriteHello("en", "Hello");
    // Each entry breaks one rule: the JSON is cut short, the version is absent, fractional or a
    // string, the locale is absent, "text" is not an object, a list or section holds something
    // other than text, or the top level is an array.
    const char* malformed[] = {
        R"({"locale": "xx", "version": 1, "text": {"Hello": "Hi")",
        R"({"locale": "xx", "text": {"Hello": "Hi"}})",
        R"({"locale": "xx", "version": 1.5, "text": {"Hello": "Hi"}})",
        R"({"locale": "xx", "version": "1", "text": {"Hello": "Hi"}})",
        R"({"version": 1, "text": {"Hello": "Hi"}})",
        R"({"locale": "xx", "version": 1, "text": ["Hi"]})",
        R"({"locale": "xx", "version": 1, "text": {"List": ["Hi", 2]}})",
        R"({"locale": "xx", "version": 1, "text": {"Menu": {"Count": 3}}})",
        R"({"locale": "xx", "version": 1, "text": {"Flag": true}})",
        R"(["not", "an", "object"])",
    };
    for (std::size_t i = 0; i < std::size(malformed); ++i) {
        const char* content = malformed[i];
        const std::string id = "xx" + std::to_string(i);
        WriteFile(id, content);
        LocalisationManager chooser;
        engine::ScopedLogCapture log;
        EXPECT_FALSE(chooser.ReadLanguageFile(id)) << content;
        // Asks for "xx", the locale inside, since a wrongly kept file would be held under that and
        // not under "xx0".
        EXPECT_FALSE(chooser.DoLanguageExist("xx")) << content;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The text file is not in JSON format, "))
            << content;

        // The same manager has to stay usable after the failed read. An id such as "xx0" has no
        // underscore, so the next step is English.
        chooser.SetLanguage(id);
        EXPECT_EQ(chooser.GetCurrentLanguageID(), "en") << content;
        EXPECT_EQ(chooser.GetString("Hello"), "Hello") << content;
    }
}

TEST_F(LocalisationManagerTest, AFileHeldUnderAnotherLocaleLeavesThePreviousLanguageCurrent) {
    WriteHello("en", "Hello");
    WriteLanguage("es", "es_ES", 1, R"({"Hello": "Hola"})");
    manager.SetLanguage("en");
    manager.SetLanguage("es");
    // The id moves to "es", but the file was held under "es_ES", so there is no language to switch
    // to and the English texts stay in use.
    EXPECT_EQ(manager.GetCurrentLanguageID(), "es");
    EXPECT_TRUE(manager.DoLanguageExist("es_ES"));
    EXPECT_EQ(manager.GetString("Hello"), "Hello");
}

TEST_F(LocalisationManagerTest, TextsKeepTheirCharactersAndEscapes) {
    WriteFile("de",
              "\xEF\xBB\xBF"
              R"({"locale": "de", "version": 1,
        "text": {"Hello": "Grüße\nans Regal", "Quote": "\"Kiste\"", "Euro": "\u20ac"}})");
    manager.SetLanguage("de");
    EXPECT_EQ(manager.GetString("Hello"), "Grüße\nans Regal");
    EXPECT_EQ(manager.GetString("Quote"), "\"Kiste\"");
    EXPECT_EQ(manager.GetString("Euro"), "\xE2\x82\xAC");
}

// Runs the test with the working folder moved to `folder`.
class WorkingFolder {
public:
    // The old folder is recorded in the initialiser, before the body changes it. The working
    // folder belongs to the whole process, so the destructor has to put it back for later tests.
    explicit WorkingFolder(const std::filesystem::path& folder)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

TEST_F(LocalisationManagerTest, SavingALanguageWritesUnderTheWorkingFolderOnly) {
    const testing_support::TempFolder working;
    // Declared after the temporary folder and so destroyed before it, which moves the process out
    // of that folder before it goes away.
    const WorkingFolder moved(working.Path());
    manager.SaveLanguageToFile(R"({"locale": "nl", "version": 4, "text": {"Hello": "Hallo"}})",
                               "nl");
    EXPECT_TRUE(
        std::filesystem::exists(working.Path() / "Configs/Localisation/Localisation_nl.txt"));
    EXPECT_FALSE(
        std::filesystem::exists(ResourceFolder() / "Configs/Localisation/Localisation_nl.txt"));

    engine::ScopedLogCapture log;
    // An id that contains a path is refused with a logged error.
    manager.SaveLanguageToFile("{}", "../nl");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot name a language file"));
    EXPECT_FALSE(std::filesystem::exists(working.Path() / "Configs/Localisation_nl.txt"));
}

TEST_F(LocalisationManagerTest, ASavedLanguageLoadsWhenTheWorkingFolderHoldsTheResources) {
    // Saving writes relative to the working folder and loading reads from the resource folder, so
    // a saved language can be loaded only when the two are the same.
    const WorkingFolder moved(ResourceFolder());
    manager.SaveLanguageToFile(R"({"locale": "nl", "version": 4, "text": {"Hello": "Hallo"}})",
                               "nl");
    manager.SetLanguage("nl");
    EXPECT_EQ(manager.GetString("Hello"), "Hallo");
    EXPECT_EQ(manager.GetCurrentVersion(), 4);
}

}  // namespace
