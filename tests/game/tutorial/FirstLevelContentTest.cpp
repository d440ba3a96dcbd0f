/*
 * Loads the first level and the game configuration from the resource files and checks that they
 * agree, so an edit to either that breaks the tutorial fails here.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigTypes.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainersTypes.h"
#include "game/items/ItemData.h"
#include "game/items/ItemsTypes.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsTypes.h"
#include "support/EngineTest.h"

namespace {

class FirstLevelContentTest : public testing_support::EngineTest {
protected:
    // The types are registered before anything is loaded. Clearing the shared configuration makes
    // the test read it from the resources instead of an instance left by an earlier test.
    FirstLevelContentTest() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterConfigTypes(types);
        RegisterLevelsTypes(types);
        RegisterContainersTypes(types);
        RegisterItemsTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        ConfigParams::SetInstance(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared again so that later tests don't inherit the configuration loaded here.
        ConfigParams::SetInstance(nullptr);
    }
};

// The tutorial guides every container of the first level: each entry has a kind and an item of
// the level's carousel, and the full-container prompt has a time for each.
TEST_F(FirstLevelContentTest, EveryContainerOfTheFirstLevelHasItsItemAndFillTime) {
    // Starts before the loads, so that errors logged while reading the resources count too.
    engine::ScopedLogCapture log;
    const auto level = engine::Resources::Load<LevelData>("Configs/Levels/Level01Data");
    const std::shared_ptr<ConfigParams> config = ConfigParams::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(config, nullptr);
    // Without this, an empty level and an empty timer list would match in size and the loops would
    // check nothing.
    ASSERT_FALSE(level->containerOrder.empty());
    EXPECT_EQ(config->containerFillTimer.size(), level->containerOrder.size());
    for (const float seconds : config->containerFillTimer) {
        EXPECT_GT(seconds, 0.0f);
    }
    for (const LevelData::ContainerItem& entry : level->containerOrder) {
        ASSERT_NE(entry.Container<ContainerData>(), nullptr) << entry.container.GetPath();
        const ItemData* item = entry.Item<ItemData>();
        ASSERT_NE(item, nullptr) << entry.item.GetPath();
        EXPECT_TRUE(item->uiPourerPrefab.IsSet()) << item->itemName << " has a carousel pourer";
        // Compares addresses, not names: the entry and the carousel list have to resolve to the
        // same loaded item.
        EXPECT_TRUE(std::any_of(level->itemDataList.begin(), level->itemDataList.end(),
                                [item](const auto& listed) { return listed.Get() == item; }))
            << item->itemName << " is one of the level's pourers";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
