/*
 * Loads each shipped level through the level manager and checks that its content fits the game
 * code: scene and data names, spawn points, ray surfaces, the start animation, stickers and shelf
 * boards. The fixture registers the types, points the resources at the shipped folder, and sets up
 * the progress record, the level order and a gameplay camera. Each test then calls LoadLevel,
 * which writes the wanted level into the record before asking for the current stage. The suite
 * runs every test once per level.
 */
#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/AnimatorHelper.h"
#include "engine/content/EngineTypes.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/config/Layers.h"
#include "game/containers/ContainerData.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/levels/LevelDataLocal.h"
#include "game/levels/LevelFixture.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOrderManager.h"
#include "game/levels/LevelPositions.h"
#include "game/levels/LevelStartAnimator.h"
#include "game/scenes/SceneRoot.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfArea.h"
#include "game/shelf/ShelfCell.h"
#include "game/shelf/StickerArea.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The game's levels as the program ships them, loaded through the level manager and seen
// from the gameplay view: a camera at (0, 6, -10) looking at (0, 3, 0).
class LevelContentTest : public testing_support::EngineTest,
                         public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // Types are registered before any resource or scene is loaded, since the loaded files name
        // them.
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        // The level scenes hold the shelf templates, whose types are the game's.
        RegisterGameTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        GetEngine().AddSystem<engine::PhysicsWorld>();
        GetEngine().AddSystem<engine::UiSystem>();

        // The record belongs to the progress facade; the fixture keeps only a raw pointer, through
        // which LoadLevel chooses the level. The factory has to be in place before the game core
        // is initialised below.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
            auto record = std::make_unique<level_fixtures::ProgressRecord>();
            progress = record.get();
            return record;
        });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);

        GameObject* order = GameObject::Create("LevelOrder");
        // Kept inactive until the lists are set and both components are on it, so that neither
        // comes alive without the level list.
        order->SetActive(false);
        order->AddComponent<LevelDataLocal>()->SetLists(
            engine::AssetRef<SimpleSceneListData>("Configs/Levels/LevelList"), {}, 0);
        order->AddComponent<LevelOrderManager>();
        order->SetActive(true);

        GameObject* view = GameObject::Create("GameplayView");
        view->GetTransform()->SetPosition({0, 6, -10});
        // Turned after it is placed, because the direction is worked out from the current
        // position.
        view->GetTransform()->LookAt({0, 3, 0});
        camera = view->AddComponent<engine::Camera>();
    }

    void TearDown() override {
        // The scene's objects go first, while the core services they may use still exist. The
        // factory is cleared last, because it captures this fixture.
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // Levels count from 0 and scene names from 1, padded to two digits: 0 gives "Level01" and 9
    // gives "Level10".
    static std::string SceneName(int level) {
        const std::string number = std::to_string(level + 1);
        return "Level" + std::string(number.size() < 2 ? "0" : "") + number;
    }

    // The level's scene loaded through the level manager, its root object.
    GameObject* LoadLevel(int level) {
        // Must be set before the load, as the level manager takes the current stage from the
        // progress.
        progress->level = level;
        bool loaded = false;
        LevelManager::Instance()->LoadCurrentStage([&] { loaded = true; });
        // The load reports back through its callback, and the flag shows that this came within two
        // frames.
        Frames(2);
        EXPECT_TRUE(loaded);
        // Null when the scene has no root named after it, so tests assert on the result before
        // using it.
        return GameObject::Find(SceneName(level));
    }

    // Casts a ray from the camera through a viewport point, with 0 to 1 across the view. Only the
    // layers in the mask are tested, so other colliders in front cannot hide the surface looked
    // for.
    bool HitsLayer(float viewportX, float viewportY, int layerMask, engine::RaycastHit& hit) const {
        return engine::Physics::Raycast(camera->ViewportPointToRay({viewportX, viewportY, 0}), hit,
                                        1000.0f, static_cast<std::uint32_t>(layerMask));
    }

    // Owned by the progress facade, and null until the record factory has run.
    level_fixtures::ProgressRecord* progress = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_P(LevelContentTest, TheLevelLoadsAtTheOriginWithItsPositionsDataAndRaySurfaces) {
    const std::string sceneName = SceneName(GetParam());
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(engine::SceneManager::GetSceneByName(sceneName), nullptr);
    ASSERT_NE(LevelManager::Instance()->CurrentLevelData(), nullptr);
    // The data asset is named after its scene, for example "Level01Data" for "Level01".
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelData()->GetName(), sceneName + "Data");

    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<SceneRoot>(), nullptr);
    EXPECT_EQ(root->GetTransform()->GetPosition(), Vector3(0, 0, 0));
    const LevelPositions* positions = root->GetComponent<LevelPositions>();
    ASSERT_NE(positions, nullptr);
    EXPECT_NE(positions->ContainerSpawnPoint(), nullptr);
    EXPECT_NE(positions->BrushSpawnPoint(), nullptr);
    EXPECT_NE(positions->LidCounterTransform(), nullptr);
    EXPECT_NE(root->GetTransform()->Find("Shelf"), nullptr);

    // The four corners and the centre of the view must all hit, so that a pointer at the screen's
    // edge still lands on the shelf's ray surface.
    engine::RaycastHit hit;
    for (const auto& [x, y] :
         {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}) {
        EXPECT_TRUE(HitsLayer(x, y, Layers::SHELF_RAYCAST_COLLIDER_MASK, hit))
            << "the shelf ray surface misses viewport point " << x << ", " << y;
    }
    ASSERT_TRUE(HitsLayer(0.25f, 0.5f, Layers::FAKE_SHELF_MASK, hit));
    // A quarter across the view is left of the centre, and the camera stands at x = 0, so the hit
    // must have a negative x. A mirrored view would fail here.
    EXPECT_LT(hit.point.x, 0.0f);
    // Straight down from y = 5 for up to 10 units; the counter's top has to lie at height 0.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 5, -3), Vector3(0, -1, 0), hit, 10.0f,
                                         Layers::COUNTER_MASK));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_P(LevelContentTest, PlayStartsTheLevelsStartAnimationThroughItsHelper) {
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(root, nullptr);
    const LevelStartAnimator* start = root->GetComponent<LevelStartAnimator>();
    const AnimatorHelper* helper = root->GetComponent<AnimatorHelper>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->HasAnimationStateWithName(start->m_animation));
    // Gives the animator a frame to enter its default state, which must not be the start
    // animation.
    Frames(1);
    EXPECT_NE(helper->GetCurrentStateName(0), start->m_animation) << "nothing plays before play";

    // The animation is started by the game's start signal and not by the test, so this also covers
    // the link between the event and the animator.
    GameplayEvents::SendGameStartedEvent();
    Frames(1);
    EXPECT_EQ(helper->GetCurrentStateName(0), start->m_animation);
    const engine::Transform* stickers = root->GetTransform()->Find("Shelf/Stickers");
    ASSERT_NE(stickers, nullptr);
    // The hop is sampled five frames after the signal, and the rest position 25 frames later.
    // Changing the animation's length or the frame step may move both samples.
    Frames(4);
    EXPECT_GT(stickers->GetLocalPosition().y, 0.1f) << "the shelf's stickers hop";
    Frames(25);
    EXPECT_NEAR(stickers->GetLocalPosition().y, 0.0f, 1e-4f) << "and settle back";
}

// The stickers tell the player where each of the level's item kinds goes: every cell belongs to a
// sticker, and the stickers name exactly the kinds the level's crates are filled with.
TEST_P(LevelContentTest, TheShelfsStickersNameTheLevelsOwnItemKinds) {
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(root, nullptr);
    const Shelf* shelf = root->GetComponentInChildren<Shelf>();
    ASSERT_NE(shelf, nullptr);
    // Walks every cell of every shelf area, since one cell without a sticker would be a place the
    // player gets no hint for.
    for (const auto& area : shelf->GetShelfAreas()) {
        for (int column = 0; column < area->Columns(); ++column) {
            for (int row = 0; row < area->Rows(); ++row) {
                EXPECT_NE(area->Cell({column, row})->LinkedSticker(), nullptr)
                    << "cell " << column << ", " << row;
            }
        }
    }
    // Sets of names, so several stickers or crates of one kind count once.
    std::set<std::string> stickered;
    for (const StickerArea* sticker :
         shelf->GetGameObject()->GetComponentsInChildren<StickerArea>()) {
        ASSERT_NE(sticker->GetItemData(), nullptr) << sticker->GetGameObject()->GetName();
        stickered.insert(sticker->GetItemData()->GetName());
    }
    std::set<std::string> filled;
    for (const LevelData::ContainerItem& entry :
         LevelManager::Instance()->CurrentLevelData()->containerOrder) {
        // Checked before the name is read, so an entry without an item stops the test instead of
        // crashing it.
        ASSERT_NE(entry.Item<ItemData>(), nullptr);
        filled.insert(entry.Item<ItemData>()->GetName());
    }
    // Equality works both ways: a kind without a sticker fails, and so does a sticker for a kind
    // that no crate brings.
    EXPECT_EQ(stickered, filled);
}

// Every crate kind standing in any window of the shelf stays clear of the shelf's boards: a tall
// or wide crate spans its cells with no board between them.
TEST_P(LevelContentTest, NoCrateStandingOnTheShelfPokesThroughABoard) {
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(root, nullptr);
    const Shelf* shelf = root->GetComponentInChildren<Shelf>();
    ASSERT_NE(shelf, nullptr);
    std::vector<const engine::Renderer*> boards;
    for (const engine::Renderer* part :
         shelf->GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
        // Boards are recognised only by "Board" in the object's name, so a renamed board would
        // drop out of this test.
        if (part->GetGameObject()->GetName().find("Board") != std::string::npos) {
            boards.push_back(part);
        }
    }
    // With no boards found, the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(boards.empty());
    // Touching is allowed: a crate resting on a board shares a face with it, and this margin
    // absorbs rounding.
    constexpr float kTouch = 1e-3f;
    for (const char* kindPath : {"Configs/Containers/Crate1x1", "Configs/Containers/Crate1x2",
                                 "Configs/Containers/Crate2x1", "Configs/Containers/Crate2x2"}) {
        const std::shared_ptr<ContainerData> kind =
            engine::Resources::Load<ContainerData>(kindPath);
        ASSERT_NE(kind, nullptr);
        for (const auto& area : shelf->GetShelfAreas()) {
            // Only windows that fit are tried: a crate two cells wide in an area of three columns
            // stands at columns 0 and 1, as 2 + 2 is more than 3.
            for (int column = 0; column + kind->cellSizeX <= area->Columns(); ++column) {
                for (int row = 0; row + kind->cellSizeY <= area->Rows(); ++row) {
                    const CellWindow window =
                        area->Window({column, row}, {kind->cellSizeX, kind->cellSizeY});
                    // Each window gets a fresh crate, moved to the point where the window lets a
                    // container rest.
                    GameObject* crate = engine::Instantiate(*kind->containerPrefab.Get());
                    crate->GetTransform()->SetPosition(window.RestingPoint());
                    for (const engine::Renderer* part :
                         crate->GetComponentsInChildren<engine::Renderer>()) {
                        const engine::Bounds piece = part->GetBounds();
                        for (const engine::Renderer* board : boards) {
                            const engine::Bounds plank = board->GetBounds();
                            // On each axis this is the smaller upper end minus the larger lower
                            // end, so a gap comes out negative. A crate from 0 to 1 on a board
                            // from -0.1 to 0 gives 0 - 0 = 0, a mere touch.
                            const Vector3 overlap =
                                Vector3(std::min(piece.max().x, plank.max().x) -
                                            std::max(piece.min().x, plank.min().x),
                                        std::min(piece.max().y, plank.max().y) -
                                            std::max(piece.min().y, plank.min().y),
                                        std::min(piece.max().z, plank.max().z) -
                                            std::max(piece.min().z, plank.min().z));
                            // Boxes intersect only when they overlap on all three axes; a crate
                            // beside a board overlaps it on two at most.
                            EXPECT_FALSE(overlap.x > kTouch && overlap.y > kTouch &&
                                         overlap.z > kTouch)
                                << kindPath << " at column " << column << ", row " << row << " of "
                                << area->GetGameObject()->GetName() << ": its "
                                << part->GetGameObject()->GetName() << " goes through "
                                << board->GetGameObject()->GetName();
                        }
                    }
                    // Removed at once rather than at the end of a frame, as no frame runs inside
                    // these loops and the crates would pile up.
                    engine::DestroyImmediate(crate);
                }
            }
        }
    }
}

// The range leaves out its end, so the levels are 0 to 9.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelContentTest, testing::Range(0, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             // Test names count from 1 without padding, so "Level1" here is the
                             // scene "Level01".
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
