/*
 * Loads prepared content from the fixtures' resource folder and checks who shares what. Assets
 * come from a cache that returns one instance per path, while a template is a prototype from which
 * separate copies are made. The tests also cover when the cache lets an asset go and how bad paths
 * are reported. Expected values mirror the fixture files, so the two must change together.
 */
#include "engine/resource/Resources.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/resource/TextAsset.h"
#include "engine/scene/fixtures/ContentTypes.h"
#include "support/EngineTest.h"

using content_fixtures::Config;
using content_fixtures::PressButton;
using content_fixtures::Probe;
using engine::GameObject;
using engine::Resources;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content_fixtures::RegisterContentTypes();
        Resources::SetRootFolder(content_fixtures::ResourceFolder());
    }
};

TEST_F(ResourcesTest, DataAssetLoadsByPathWithDefaultsForAbsentFieldsAndIsShared) {
    const std::shared_ptr<Config> config = Resources::Load<Config>("Configs/ConfigParams");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetName(), "ConfigParams");
    EXPECT_EQ(config->level, 7);
    EXPECT_FLOAT_EQ(config->speed, 1.5f);
    EXPECT_THAT(config->names, ElementsAre("a", "b"));
    ASSERT_EQ(config->entries.size(), 2u);
    EXPECT_EQ(config->entries[0].weight, 2);
    EXPECT_EQ(config->entries[1].scene, "Other");
    EXPECT_EQ(config->entries[1].weight, 1);

    // Equal shared pointers mean the same object; asking by the base type must find that instance
    // too.
    EXPECT_EQ(Resources::Load<Config>("Configs/ConfigParams"), config);
    EXPECT_EQ(Resources::Load<engine::DataAsset>("Configs/ConfigParams"), config);
}

TEST_F(ResourcesTest, TemplateCopiesPointIntoThemselvesAndThePrototypeNeverWakes) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = Resources::Instantiate("Prefabs/Crate", parent->GetTransform());
    GameObject* second = Resources::Instantiate("Prefabs/Crate", parent->GetTransform());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTransform()->GetParent(), parent->GetTransform());

    auto* crate = first->GetComponent<Probe>();
    GameObject* lid = first->GetTransform()->Find("Lid")->GetGameObject();
    EXPECT_TRUE(crate->IsAwake());
    // A reference within the template is redirected to the same copy: this crate's partner is its
    // own lid, not that of the prototype or the second crate.
    EXPECT_EQ(crate->m_partner.Get(), lid->GetComponent<Probe>());
    // A reference to an asset outside the template is not copied but keeps pointing at the shared
    // instance.
    EXPECT_EQ(crate->m_config.Get(), Resources::Load<Config>("Configs/ConfigParams").get());
    // The button's stored call is redirected as well, so one click takes the first crate from 0 to
    // 1 and leaves the second at 0.
    lid->GetComponent<PressButton>()->Click();
    EXPECT_EQ(crate->m_count, 1);
    EXPECT_EQ(second->GetComponent<Probe>()->m_count, 0);

    // The prototype belongs to no scene, and making copies has not woken its components.
    const std::shared_ptr<GameObject> prototype = Resources::Load<GameObject>("Prefabs/Crate");
    EXPECT_EQ(prototype->GetScene(), nullptr);
    EXPECT_FALSE(prototype->GetComponent<Probe>()->IsAwake());
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFreesOnlyWhatNothingHolds) {
    const std::shared_ptr<engine::TextAsset> notes =
        Resources::Load<engine::TextAsset>("Configs/Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->GetText(), "hello\n");
    // Ids are compared rather than addresses, because a reloaded object could land at the address
    // of the freed one.
    const std::uint64_t notesId = notes->GetInstanceId();
    std::shared_ptr<Config> config = Resources::Load<Config>("Configs/ConfigParams");
    const std::uint64_t configId = config->GetInstanceId();
    // Drops the test's hold on the config while the notes stay held, so exactly one asset can be
    // freed.
    config.reset();

    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);

    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Notes")->GetInstanceId(), notesId);
    EXPECT_NE(Resources::Load<Config>("Configs/ConfigParams")->GetInstanceId(), configId);
}

TEST_F(ResourcesTest, PathsFromOutsideAndMissingResourcesAreErrors) {
    // These are refused for their form, before any lookup: some, such as the doubled slash, would
    // reach an existing file if the file system resolved them.
    for (const char* path : {"../Configs/ConfigParams", "/etc/passwd", "Configs//ConfigParams",
                             "Configs\\ConfigParams", "Configs/./ConfigParams", "", "Configs/"}) {
        const auto loaded = Resources::TryLoad<Config>(path);
        ASSERT_FALSE(loaded.Ok()) << path;
        EXPECT_THAT(loaded.ErrorText(), HasSubstr("is not allowed")) << path;
    }
    // A well-formed path gets a different message, worded by the type asked for. The config below
    // exists, but not as a template.
    EXPECT_EQ(Resources::TryLoad<Config>("Configs/Missing").ErrorText(),
              "no data asset 'Configs/Missing' in the resources");
    EXPECT_EQ(Resources::TryLoad<GameObject>("Configs/ConfigParams").ErrorText(),
              "no template 'Configs/ConfigParams' in the resources");
    // Instantiate returns a bare pointer with no room for an error text, so the reason goes to the
    // log.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Resources::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no template 'Prefabs/Missing'"));
}

}  // namespace
