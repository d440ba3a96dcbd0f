/*
 * Boots the game in a temporary data folder, then checks its level object against the raw resource
 * files. One pass over the levels compares file texts through sets and joins the scene texts into
 * one string. The shelf check searches that string, so it has to come after the pass.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "LevelList.h"
#include "engine/codec/JsonParse.h"
#include "engine/object/Objects.h"
#include "engine/resource/Resources.h"
#include "game/levels/LevelDataLocal.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;

// A file that cannot be opened yields empty text, so two missing data files would show up as
// duplicates.
std::string ReadResource(const std::string& path) {
    std::ifstream file(engine::LocateResourceRoot() / path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The level scene's file with its own name taken out, so that two scenes built alike compare
// equal.
std::string SceneContent(const std::string& scene) {
    std::string text = ReadResource("Scenes/Levels/" + scene + ".json");
    for (std::size_t at = text.find(scene); at != std::string::npos; at = text.find(scene, at)) {
        text.replace(at, scene.size(), "LEVEL");
    }
    return text;
}

class LevelVarietyTest : public ::testing::Test {
protected:
    // Outlives the session, which is local to the test body and destroyed first.
    testing_support::TempFolder m_device;
};

// Every level has its own data, no two share both scene and data, every shelf template stands in
// some level, and play after the last level loops past the tutorial.
TEST_F(LevelVarietyTest, EachLevelHasItsOwnDataEveryShelfStandsInALevelAndTheLoopSkipsTheTutorial) {
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash());
    auto* levels = engine::FindObjectOfType<LevelDataLocal>();
    ASSERT_NE(levels, nullptr);
    const int count = levels->GetLevelCount();
    // The loop below indexes the raw list by level, so both counts must agree first.
    ASSERT_EQ(count, e2e::LevelsOnTheList());

    const auto list = engine::ParseJson(ReadResource("Configs/Levels/LevelList.asset.json"));
    ASSERT_TRUE(list);
    std::set<std::pair<std::string, std::string>> seen;
    std::set<std::string> seenData;
    std::string allScenes;
    for (int level = 0; level < count; ++level) {
        const std::vector<std::string> scenes = levels->GetScenesInternal(level, 0);
        ASSERT_EQ(scenes.size(), 1u);
        const std::string data = ReadResource(
            (*list)["levels"][static_cast<std::size_t>(level)]["m_customData"].get<std::string>() +
            ".asset.json");
        // A level that repeats both scene and data fails both checks; one that repeats only data
        // under a new scene fails just the second.
        EXPECT_TRUE(seen.emplace(SceneContent(scenes.front()), data).second)
            << "level " << level + 1 << " repeats an earlier level's scene and data";
        EXPECT_TRUE(seenData.insert(data).second)
            << "level " << level + 1 << " repeats an earlier level's data";
        allScenes += SceneContent(scenes.front());
    }
    const std::string suffix = ".prefab.json";
    for (const auto& entry : std::filesystem::directory_iterator(engine::LocateResourceRoot() /
                                                                 "Prefabs" / "Shelves")) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) {
            const std::string shelf =
                "Prefabs/Shelves/" + file.substr(0, file.size() - suffix.size());
            // The closing quote keeps a shelf "A" from matching a template "AB". The match is
            // textual, so it relies on the single space after the colon.
            EXPECT_NE(allScenes.find("\"template\": \"" + shelf + "\""), std::string::npos)
                << "no level stands on " << shelf;
        }
    }

    const std::vector<std::string> tutorial = levels->GetScenesInternal(0, 0);
    // Covers two full laps past the list: with 10 levels, indices 10 to 29. Scene lists are
    // compared, so another level reusing the tutorial's scene would fail too.
    for (int level = count; level < 3 * count; ++level) {
        EXPECT_NE(levels->GetScenesInternal(level, 0), tutorial)
            << "level index " << level << " loops back to the tutorial";
    }
}

}  // namespace
