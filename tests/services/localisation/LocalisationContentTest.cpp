/*
 * Loads the language files shipped with the game and checks that they agree with each other and
 * with the keys the code asks for. One test flattens each file into a set of dotted keys and
 * compares it with the English set; the other looks up chosen keys through the manager. A
 * translation that lacks a key, or has one too many, fails here.
 */
#include <set>

#include "core/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TextAsset.h"
#include "services/localisation/LocalisationKeys.h"
#include "services/localisation/LocalisationManager.h"
#include "support/EngineTest.h"

namespace {

using QvLocalisation::Localisation::LocalisationKeys;
using QvLocalisation::Localisation::LocalisationManager;

// A newly shipped language is checked only once it is listed here.
constexpr const char* kShippedLanguages[] = {"en", "de"};

// Every dotted key of a "text" object: texts as they are looked up, lists as "List[]".
void CollectKeys(const engine::JsonTree& object, const std::string& path,
                 std::set<std::string>& keys) {
    for (const auto& [name, value] : object.items()) {
        const std::string key = path.empty() ? name : path + "." + name;
        if (value.is_object()) {
            CollectKeys(value, key, keys);
        } else {
            // The suffix makes a key that is a text in one language and a list in another count as
            // a difference. "Tips" inside "Menu" becomes "Menu.Tips[]"; the list's length is not
            // recorded, so languages may differ in it.
            keys.insert(value.is_array() ? key + "[]" : key);
        }
    }
}

class LocalisationContentTest : public testing_support::EngineTest {
protected:
    LocalisationContentTest() { engine::Resources::SetRootFolder(engine::LocateResourceRoot()); }

    std::set<std::string> KeysOf(const std::string& id) {
        auto file = engine::Resources::Load<engine::TextAsset>(
            std::string(LocalisationManager::FILEFOLDER) + "/Localisation_" + id);
        std::set<std::string> keys;
        if (!file) {
            // ADD_FAILURE marks the test as failed but lets it go on, and unlike the ASSERT macros
            // it works in a function that returns a value. The empty set then also fails the
            // comparison.
            ADD_FAILURE() << "no file for " << id;
            return keys;
        }
        const auto json = QvCore::Utils::JsonSerializer::JsonDecode(file->GetText());
        if (!json || !json->contains("text")) {
            ADD_FAILURE() << "the file for " << id << " does not read";
            return keys;
        }
        CollectKeys(json->at("text"), "", keys);
        return keys;
    }
};

TEST_F(LocalisationContentTest, EveryShippedLanguageLoadsUnderItsOwnIdWithTheSameKeys) {
    const std::set<std::string> english = KeysOf("en");
    for (const char* id : kShippedLanguages) {
        engine::ScopedLogCapture log;
        // A fresh manager for each language holds nothing yet, so reading the file must return
        // true.
        LocalisationManager manager;
        EXPECT_TRUE(manager.ReadLanguageFile(id)) << id;
        // Languages are held under the locale written inside the file, so this fails if that
        // differs from the id in the file's name.
        EXPECT_TRUE(manager.DoLanguageExist(id)) << id;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << id;
        EXPECT_EQ(KeysOf(id), english) << id;
    }
}

TEST_F(LocalisationContentTest, TheFrameworkAndGameKeysReadInEveryShippedLanguage) {
    const char* keys[] = {
        LocalisationKeys::LoadingScreen_Loading,
        LocalisationKeys::PopupNoConnection_NoConnection,
        LocalisationKeys::PopupNoConnection_Okay,
        LocalisationKeys::PopUpForceConnection_Title,
        LocalisationKeys::PopUpForceConnection_Okay,
        LocalisationKeys::PopUpSettings_Title,
        LocalisationKeys::Generic_GameName,
        LocalisationKeys::SettingsScreen_EmailSubject,
        LocalisationKeys::PushMessage_Body5,
        LocalisationKeys::GDPROneTap_SupportButton,
        "GameScreen.Level",
        "LevelComplete.Title",
        "LevelComplete.NextLevel",
        "LevelComplete.CleanUp",
        "Tutorial.TapToContinue",
        "Tutorial.TapAndDragToPour",
        "Tutorial.ReleaseWhenFull",
        "Tutorial.DragIntoPlace",
        "PouringScreen.Hint",
        "PouringScreen.Done",
    };
    for (const char* id : kShippedLanguages) {
        LocalisationManager manager;
        manager.SetLanguage(id);
        // Must come before the lookups: a language that failed to load falls back to English,
        // whose texts would let every check below pass.
        ASSERT_EQ(manager.GetCurrentLanguageID(), id);
        for (const char* key : keys) {
            EXPECT_NE(manager.GetString(key), LocalisationManager::FALLBACK_TEXT)
                << id << " " << key;
        }
        EXPECT_GT(manager.GetArrayCount("LevelComplete.Praise"), 0) << id;
    }
}

}  // namespace
