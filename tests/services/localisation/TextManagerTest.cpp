/*
 * Checks how language files become the texts a player sees, from direct reads of a TextManager
 * through the Vorlane facade to a label on a game object. The fixture writes an English and a
 * smaller German file, and each test then makes its own manager, directly or through the start-up
 * path. Where the facade or a lookup is used, the manager has to be registered with Umbrella
 * first, because they are given no manager themselves. The last test follows one key into a label
 * and counts the writes through a delegate.
 */
#include "services/localisation/TextManager.h"

#include "LocalisationTestSupport.h"
#include "core/device/DesktopPlugins.h"
#include "core/device/DeviceFactories.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/object/Lifecycle.h"
#include "engine/ui/Text.h"
#include "services/localisation/UITextLookup.h"

namespace {

using localisation_test::kNotFound;
using QvCore::Umbrella;
using QvLocalisation::Localisation::TextManager;
using QvLocalisation::Localisation::UITextLookup;

class TextManagerTest : public localisation_test::LocalisationTest {
protected:
    // German holds just one of the three English keys, so a test can tell a translated text from
    // one that is missing in the current language.
    TextManagerTest() {
        WriteLanguage("en", "en", 1, R"({
            "GameScreen": {"Level": "Level {0}"},
            "LevelComplete": {"Praise": ["Nice!", "Great!"]},
            "LoadingScreen": {"Loading": "Loading..."}})");
        WriteLanguage("de", "de", 1, R"({"LoadingScreen": {"Loading": "Wird geladen..."}})");
    }
    // The flag is static and outlives the test. Left on, it would make later reads in the same
    // process answer "_0_" instead of their texts.
    void TearDown() override {
        TextManager::DEBUG_TEST_MISSING_STRINGS = false;
        LocalisationTest::TearDown();
    }
};

TEST_F(TextManagerTest, AnswersTextsListsAndSectionsOfTheCurrentLanguage) {
    std::shared_ptr<TextManager> texts = MakeTextManager();
    EXPECT_EQ(texts->Get("LoadingScreen.Loading"), "Loading...");
    EXPECT_EQ(texts->Get("LevelComplete.Praise", 1), "Great!");
    // The list has two entries, so index 2 is the first one past the end and reads as not found.
    EXPECT_EQ(texts->Get("LevelComplete.Praise", 2), kNotFound);
    EXPECT_EQ(texts->Count("LevelComplete.Praise"), 2);
    EXPECT_EQ(texts->GetAll("LevelComplete.Praise"), (std::vector<std::string>{"Nice!", "Great!"}));
    EXPECT_TRUE(texts->GetAll("Nothing").empty());
    EXPECT_EQ(texts->GetRandom("Nothing"), kNotFound);
    // Contains answers for sections: "GameScreen" is one, while "GameScreen.Level" is a text
    // inside it and gives false.
    EXPECT_TRUE(texts->Contains("GameScreen"));
    EXPECT_FALSE(texts->Contains("GameScreen.Level"));

    // No de_AT file was written, so the region is dropped and the German file answers.
    texts->SetCurrentLanguage("de_AT");
    EXPECT_EQ(texts->Get("LoadingScreen.Loading"), "Wird geladen...");
    // A key absent from German is not filled in from English, although the English file has it.
    EXPECT_EQ(texts->Get("GameScreen.Level"), kNotFound);

    TextManager::DEBUG_TEST_MISSING_STRINGS = true;
    EXPECT_EQ(texts->Get("LoadingScreen.Loading"), "_0_");
    EXPECT_EQ(texts->Get("LevelComplete.Praise", 0), "_0_");
}

TEST_F(TextManagerTest, BeforeInitialiseEveryTextReadsKeyNotFound) {
    TextManager texts;
    EXPECT_EQ(texts.Get("LoadingScreen.Loading"), kNotFound);
    EXPECT_EQ(texts.GetRandom("LevelComplete.Praise"), kNotFound);
    EXPECT_EQ(texts.Count("LevelComplete.Praise"), 0);
}

TEST_F(TextManagerTest, TheFacadeFormatsLocalisedTexts) {
    Umbrella::InitialiseLocalisationUmbrella(MakeTextManager());
    EXPECT_EQ(Vorlane::GetLocalisedText("GameScreen.Level", {"3"}), "Level 3");
    EXPECT_EQ(Vorlane::GetLocalisedText("Missing.Key", {"3"}), kNotFound);
}

TEST_F(TextManagerTest, StartUpChoosesTheDevicesLanguageThroughTheFallbackChain) {
    // The system tag "de-CH" is reported as "de_CH". With no file for that region the texts come
    // from "de", which proves that start-up passed the device's language on.
    engine::DeviceSystem& device =
        GetEngine().AddSystem<engine::DeviceSystem>(device_test::TestDeviceInfo());
    const QvCore::Device::DesktopPlugins plugins =
        QvCore::Device::DesktopPlugins::Install(device, {.languageTag = "de-CH"});
    QvCore::ServiceFactories factories;
    QvCore::Device::UseDeviceServices(factories);
    // The factories must be in place before the Bootstrap component is added below, since that is
    // what makes the services from them.
    factories.textManager = &TextManager::Create;
    QvCore::Bootstrap::SetServiceFactories(std::move(factories));
    engine::GameObject::Create("Bootstrap")->AddComponent<QvCore::Bootstrap>();

    ASSERT_TRUE(Umbrella::Localisation().IsRegistered());
    EXPECT_EQ(Umbrella::Core().DeviceGetLanguageCode(), "de_CH");
    EXPECT_EQ(Vorlane::GetLocalisedText("LoadingScreen.Loading"), "Wird geladen...");
}

// Counts the texts written by its lookup.
class LocalisedCounter final : public engine::Behaviour, public UITextLookup::IDelegate {
    ENGINE_COMPONENT(LocalisedCounter, "Tests.LocalisedCounter")
public:
    void OnTextLocalised() override { ++count; }
    int count = 0;
};

TEST_F(TextManagerTest, ALookupWritesItsKeysTextOnceAndAgainOnlyForAnotherKey) {
    Umbrella::InitialiseLocalisationUmbrella(MakeTextManager());
    // The tree is built detached so that key and delegate are set before it joins the scene.
    // Attaching it is what triggers the first write.
    std::unique_ptr<engine::GameObject> tree = engine::GameObject::CreateDetached("Label");
    auto* label = tree->AddComponent<engine::Text>();
    auto* counter = tree->AddComponent<LocalisedCounter>();
    auto* lookup = tree->AddComponent<UITextLookup>();
    lookup->m_stringKey = "LoadingScreen.Loading";
    lookup->SetDelegate(counter);
    engine::Lifecycle::AttachTree(std::move(tree), *GetEngine().GetActiveScene(), nullptr);

    EXPECT_EQ(label->GetText(), "Loading...");
    EXPECT_EQ(counter->count, 1);

    // This text acts as a marker: a second write for the same key would replace it with
    // "Loading...".
    label->SetText("changed elsewhere");
    lookup->SetText("LoadingScreen.Loading");
    EXPECT_EQ(label->GetText(), "changed elsewhere");
    EXPECT_EQ(counter->count, 1);

    // An unknown key still counts as a change: the label gets the not-found text, the delegate is
    // told and the new key is kept.
    lookup->SetText("No.Such.Key");
    EXPECT_EQ(label->GetText(), kNotFound);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(lookup->GetStringKey(), "No.Such.Key");
}

}  // namespace
