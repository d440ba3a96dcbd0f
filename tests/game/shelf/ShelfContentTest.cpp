/*
 * Runs the container and shelf rules against the real resource files. Two tests list an asset
 * folder and build, check and destroy each asset in turn, so a newly added file is covered without
 * a change here. The last test drags a crate onto a shelf with simulated input, places a second
 * crate on top, then picks up the lower one and waits for the upper one to fall.
 */
#include <filesystem>

#include "engine/content/EngineTypes.h"
#include "engine/physics/MeshCollider.h"
#include "game/containers/ContainerScene.h"
#include "game/shelf/StickerArea.h"

namespace container_test {
namespace {

namespace fs = std::filesystem;

// The shipped container kinds and shelves, loaded from the game's resources.
class ShelfContentTest : public ContainerScene {
protected:
    ShelfContentTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        // Points the loader at the same root that AssetsIn lists, so the paths it returns can be
        // loaded as they are.
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    }

    // Lists one folder, without its subfolders, as resource paths with the suffix cut off:
    // Crate1x1.asset.json in Configs/Containers becomes Configs/Containers/Crate1x1. A file whose
    // name is nothing but the suffix is skipped, since its path would have no name.
    static std::vector<std::string> AssetsIn(const std::string& folder, const std::string& suffix) {
        std::vector<std::string> paths;
        for (const auto& entry : fs::directory_iterator(engine::LocateResourceRoot() / folder)) {
            const std::string file = entry.path().filename().string();
            if (file.size() > suffix.size() && file.ends_with(suffix)) {
                paths.push_back(folder + "/" + file.substr(0, file.size() - suffix.size()));
            }
        }
        // Directory iteration has no guaranteed order, so sorting keeps the order of the checks
        // the same on each machine.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Builds a live container from a kind: the kind's prefab is copied, moved to `at`, and only
    // then initialised with the kind. The path must name a kind that loads, as the result is used
    // unchecked.
    static Container* BringIn(const std::string& kindPath, const Vector3& at) {
        std::shared_ptr<ContainerData> kind = engine::Resources::Load<ContainerData>(kindPath);
        GameObject* object = engine::Instantiate(*kind->containerPrefab.Get());
        object->GetTransform()->SetPosition(at);
        auto* container = object->GetComponent<Container>();
        container->InitializeContainerCounter(kind);
        return container;
    }
};

TEST_F(ShelfContentTest, EveryContainerKindBuildsAWiredContainerWithItsShadow) {
    const std::vector<std::string> kinds = AssetsIn("Configs/Containers", ".asset.json");
    // Without a lower bound, an empty listing would let the loop run zero times and the test pass.
    ASSERT_GE(kinds.size(), 4u);
    for (const std::string& path : kinds) {
        SCOPED_TRACE(path);
        Container* container = BringIn(path, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(container, nullptr);
        const ContainerData& kind = *container->Data();
        EXPECT_NE(kind.shadowPrefab.Get(), nullptr);
        EXPECT_NE(dynamic_cast<engine::MeshCollider*>(container->GetCollider()), nullptr);
        EXPECT_EQ(container->GetCollider()->GetGameObject()->GetLayer(), Layers::CONTAINER_INDEX);
        EXPECT_NE(container->GetLid(), nullptr);
        EXPECT_NE(container->GetItemParent(), nullptr);
        ASSERT_NE(container->GetPourerSpawnPoint(), nullptr);
        // The container stands at the origin, so the spawn point's world height can be compared
        // directly with the container's own height.
        EXPECT_GT(container->GetPourerSpawnPoint()->GetPosition().y, kind.containerDimensions.y);
        // Two colliders are expected for each cell: a kind of 2 by 1 cells has 2 * 2 * 1 = 4.
        EXPECT_EQ(container->GetTotalColliders(), 2 * kind.cellSizeX * kind.cellSizeY);
        const auto gates =
            container->GetGameObject()->GetComponentsInChildren<ContainerItemTrigger>();
        ASSERT_EQ(gates.size(), 1u);
        EXPECT_EQ(gates[0]->GetParentContainer(), container);
        // The container may not be wider or taller than the cells it claims, or it would reach
        // into its neighbours' space.
        EXPECT_LE(kind.containerDimensions.x, kind.cellSizeX * ShelfArea::CELL_WIDTH);
        EXPECT_LE(kind.containerDimensions.y, kind.cellSizeY * ShelfArea::ROW_HEIGHT);
        engine::DestroyImmediate(container->GetGameObject());
    }
}

TEST_F(ShelfContentTest, EveryShelfLaysItsCellsOutAsItsAreasComputeThemWithStickers) {
    const std::vector<std::string> shelves = AssetsIn("Prefabs/Shelves", ".prefab.json");
    ASSERT_GE(shelves.size(), 3u);
    for (const std::string& path : shelves) {
        SCOPED_TRACE(path);
        GameObject* object = engine::Resources::Instantiate(path);
        ASSERT_NE(object, nullptr);
        // Away from the origin, an area that left the shelf's own position out of its sums would
        // disagree with the real cell transforms.
        object->GetTransform()->SetPosition({2.0f, 1.0f, 3.0f});
        auto* shelf = object->GetComponent<Shelf>();
        ASSERT_NE(shelf, nullptr);
        ASSERT_FALSE(shelf->GetShelfAreas().empty());
        for (const auto& area : shelf->GetShelfAreas()) {
            for (int column = 0; column < area->Columns(); ++column) {
                for (int row = 0; row < area->Rows(); ++row) {
                    const ShelfCell* cell = area->Cell({column, row});
                    ASSERT_NE(cell, nullptr);
                    EXPECT_LT(engine::Distance(cell->GetTransform()->GetPosition(),
                                               area->GetCellPosition({column, row})),
                              1e-3f);
                    EXPECT_NE(cell->LinkedSticker(), nullptr);
                }
            }
        }
        EXPECT_FALSE(shelf->CheckShelfFull());
        EXPECT_EQ(manager->CurrentShelf(), shelf) << "a shelf announces itself when created";
        // Destroyed at once, so the next shelf in the list is built without this one in the scene.
        engine::DestroyImmediate(object);
    }
}

TEST_F(ShelfContentTest, AShippedCrateIsDraggedOntoAShippedShelfAndTheOneAboveFallsWhenItLeaves) {
    GameObject* shelfObject = engine::Resources::Instantiate("Prefabs/Shelves/Shelf3x2");
    auto* shelf = shelfObject->GetComponent<Shelf>();
    ShelfArea& area = *shelf->GetShelfAreas()[0];
    const Vector3 setPoint{8.0f, 0.0f, -4.0f};
    Container* wide = BringIn("Configs/Containers/Crate2x1", setPoint);
    manager->active = wide;

    // The press lands one unit above the crate's set point, on its body and not at its base. The
    // drag must have begun by the end of the 12 held frames.
    PressAt(setPoint + Vector3{0.0f, 1.0f, 0.0f});
    Frames(12);
    ASSERT_TRUE(wide->IsDragging());
    MoveTo(area.Cell({1, 0})->GetTransform()->GetPosition() + Vector3{0.0f, 1.0f, 1.6f});
    Frames(30);
    Release();
    ASSERT_TRUE(wide->IsOnShelf());
    // The crate is two cells wide, so both floor cells of columns 0 and 1 must name it.
    EXPECT_EQ(area.Cell({0, 0})->ObjectInCell(), wide);
    EXPECT_EQ(area.Cell({1, 0})->ObjectInCell(), wide);
    EXPECT_FALSE(area.Cell({0, 0})->LinkedSticker()->GetGameObject()->IsActiveSelf());

    Container* small = BringIn("Configs/Containers/Crate1x1", setPoint);
    // The window at column 1, row 1 lies on the right half of the wide crate, which is the small
    // crate's only support.
    Place(*small, area.Window({1, 1}, {1, 1}));
    manager->active.Reset();
    // One unit to the left aims at the half of the wide crate that has nothing on top. The press
    // alone takes the crate off the shelf, before any frame has run.
    PressAt(wide->GetTransform()->GetPosition() + Vector3{-1.0f, 1.0f, 0.0f});
    EXPECT_FALSE(wide->IsOnShelf());
    // The grid changes at once, while the crate itself needs frames to get there. That is why the
    // cell is checked before the 30 frames and the position after them.
    EXPECT_EQ(area.Cell({1, 0})->ObjectInCell(), small);
    Frames(30);
    EXPECT_EQ(small->GetTransform()->GetPosition(),
              area.Cell({1, 0})->GetTransform()->GetPosition());
}

}  // namespace
}  // namespace container_test
