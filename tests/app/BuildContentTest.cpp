#include <gtest/gtest.h>

#include "app/ContentTypes.h"
#include "core/startup/StartupScene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class BuildContentTest : public testing_support::EngineTest {};

// Every scene on the game's build list reads without error, and the first one is the start-up
// scene.
TEST_F(BuildContentTest, EveryBuildSceneReadsCleanly) {
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    app::RegisterContentTypes(engine::TypeRegistry::Global());
    QvCore::RegisterStartupScene();
    EXPECT_EQ(engine::SceneManager::CheckBuildScenes(), std::vector<std::string>{});
    const std::vector<std::string> names = engine::SceneManager::GetBuildSceneNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), QvCore::kStartupSceneName);
}

}  // namespace
