/*
 * Pins the JSON form of a scene reference in both directions: a record with a single reference and
 * a list is read from content, and one reference is written out. Both directions use the key
 * m_name, so the two tests have to change together.
 */
#include "toolkit/utils/SceneReference.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/JsonConvert.h"

namespace {

using QvGameplay::SceneReference;

// A record that names scenes, as level and mini-game data do.
struct LevelScenes {
    SceneReference minigameScene;
    std::vector<SceneReference> stages;
    static void Reflect(engine::TypeBuilder<LevelScenes>& t) {
        t.Field("minigameScene", &LevelScenes::minigameScene).Field("stages", &LevelScenes::stages);
    }
};

TEST(SceneReferenceTest, NamesAreReadFromContentAndAnAbsentOneNamesNoScene) {
    // A null and an empty object must both be read without an error and give a reference whose
    // Exists() is false.
    const auto read = engine::FromJson<LevelScenes>(
        R"({"minigameScene": null, "stages": [{"m_name": "Stage01"}, {}]})");
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_FALSE(read->minigameScene.Exists());
    ASSERT_EQ(read->stages.size(), 2u);
    EXPECT_TRUE(read->stages[0].Exists());
    EXPECT_EQ(read->stages[0].GetName(), "Stage01");
    EXPECT_FALSE(read->stages[1].Exists());
}

TEST(SceneReferenceTest, WritesItsName) {
    EXPECT_EQ(engine::ToJson(SceneReference("Pouring")), R"({"m_name":"Pouring"})");
}

}  // namespace
