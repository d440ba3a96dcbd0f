/*
 * Checks that project tool settings are filled from JSON text leniently, field by field, and that
 * text without an object at its root gives no value. A second test runs engine frames to see a
 * component remove itself from its object.
 */
#include "core/project/ProjectToolData.h"

#include <gtest/gtest.h>

#include "core/CoreTest.h"

namespace {

TEST(ProjectStarterDataTest, FieldsAreFilledByNameAndTheRestKeepTheirDefaults) {
    // The text mixes good fields with a number where a string belongs, a string among the config
    // objects, and names with no matching field. The stray string is dropped, leaving one config.
    const std::optional<ProjectStarterData> data = ProjectStarterData::CreateFromJSON(R"({
        "projectConfigSettings": [
            {"configName": ["Release", "Debug"], "companyName": "Makers",
             "bundleIDAndroid": "com.example.game", "generateNewKeyStore": true,
             "bundleIDIOS": 7},
            "not a config"],
        "desktopToolSettings": {"desktopToolTips": {"toolTips": ["Build", "Run"]}},
        "editorToolSettings": {"facebookWindowSettings": {"className": "Window", "link": "x"},
                               "keystoreSettings": {}},
        "unknown": 1})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->projectConfigSettings.size(), 1u);
    const ProjectConfigSettings& config = data->projectConfigSettings[0];
    EXPECT_EQ(config.configName, (std::vector<std::string>{"Release", "Debug"}));
    EXPECT_EQ(config.companyName, "Makers");
    EXPECT_EQ(config.bundleIDAndroid, "com.example.game");
    EXPECT_EQ(config.bundleIDIOS, "") << "a mistyped field keeps its default";
    EXPECT_TRUE(config.generateNewKeyStore);
    EXPECT_EQ(data->desktopToolSettings.desktopToolTips.toolTips,
              (std::vector<std::string>{"Build", "Run"}));
    EXPECT_EQ(data->editorToolSettings.facebookWindowSettings.className, "Window");
    EXPECT_EQ(data->editorToolSettings.keystoreSettings.password, "");
    EXPECT_TRUE(data->editorToolSettings.editorToolTips.toolTips.empty());

    // Well-formed JSON is not enough: an array at the root is refused just like broken text.
    EXPECT_FALSE(ProjectStarterData::CreateFromJSON("[1, 2]"));
    EXPECT_FALSE(ProjectStarterData::CreateFromJSON("{ not json"));
}

class DesktopAppTest : public core_test::CoreTest {};

TEST_F(DesktopAppTest, TheDesktopAppRemovesItselfWhenItStarts) {
    engine::GameObject* object = engine::GameObject::Create("Tools");
    object->AddComponent<DesktopApp>();
    // After these frames the component must be gone, while the object that carried it stays alive.
    Frames(2);
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(object->GetComponent<DesktopApp>(), nullptr);
}

}  // namespace
