/*
 * Checks the release of pieces from a spout, from the moment of spawning until they lie still.
 * Item::SpawnFrom() makes one piece at a time under the table, scaled, scattered and launched by
 * its kind, with its collider off for a short while. Values set at the release are read before a
 * frame runs, as gravity and collisions would change them; rest and collider state are read after
 * stepping frames.
 */
#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/render/Renderer.h"
#include "game/items/ItemScene.h"

namespace item_test {
namespace {

using ItemReleaseTest = ItemScene;

TEST_F(ItemReleaseTest, ReleasedPiecesOfEveryKindFallAndComeToRestOnTheTable) {
    const std::vector<std::string> kinds{"Blocks", "Candies", "Fruit"};
    std::vector<engine::Ref<Item>> pieces;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // Spouts at x = -6, 0 and 6 keep the three kinds from landing on one another.
        engine::Transform* spout = Spout({-6.0f + 6.0f * static_cast<float>(k), 3.0f, 0.0f});
        for (const engine::Ref<Item>& piece : Pour(Kind(kinds[k]), *spout, 6)) {
            pieces.push_back(piece);
        }
    }
    // Pour() has already run 5 frames after the last release, so the youngest piece is 0.2 s old
    // here.
    Frames(5);
    EXPECT_TRUE(std::none_of(pieces.begin(), pieces.end(), [](const engine::Ref<Item>& piece) {
        return piece->IsAtRest();
    })) << "a falling piece is not at rest";
    Frames(245);  // 5 s in all

    ASSERT_EQ(pieces.size(), 18u);
    for (const engine::Ref<Item>& piece : pieces) {
        ASSERT_TRUE(piece);
        SCOPED_TRACE(piece->GetGameObject()->GetName());
        EXPECT_EQ(piece->GetTransform()->GetParent(), table);
        const float height = piece->GetTransform()->GetPosition().y;
        EXPECT_GT(height, 0.0f) << "rests on the floor, not in it";
        EXPECT_LT(height, 1.5f) << "has come down";
        EXPECT_LT(engine::Magnitude(piece->GetRigidbody()->GetVelocity()), 0.05f);
        EXPECT_TRUE(piece->GetGameObject()->GetComponent<engine::Collider>()->IsEnabled());
        EXPECT_FALSE(piece->IsFrozen()) << "only pieces inside a container freeze";
        EXPECT_TRUE(piece->IsAtRest()) << "its body fell asleep";
    }
}

TEST_F(ItemReleaseTest, ReleaseScattersThePieceAndLaunchesItWithTheKindsSettings) {
    // The template is white, which is not one of its three listed colours, so finding a listed
    // colour later proves that the release recoloured the piece.
    Write("Prefabs/Tests/Marble.prefab.json", R"({"name": "Marble", "layer": 9,
        "transform": {"scale": [0.5, 0.5, 0.5]},
        "components": [
          {"type": "MeshFilter", "m_mesh": "Builtin/Sphere"},
          {"type": "MeshRenderer", "m_material": {"m_color": "#FFFFFF"}},
          {"type": "SphereCollider"}, {"type": "Rigidbody"},
          {"type": "Game.Item", "m_isMultiColor": true, "m_collider": "Marble",
           "m_coloredMaterials": [{"m_color": "#FF0000"}, {"m_color": "#00FF00"},
                                  {"m_color": "#0000FF"}]}]})");
    auto kind = std::make_shared<ItemData>();
    kind->itemPrefab = {engine::AssetRef<GameObject>("Prefabs/Tests/Marble")};
    // Multiplies the template's scale: 0.5 * 2 = 1, the world scale expected below.
    kind->itemSize = 2.0f;
    kind->mass = 2.0f;
    kind->startingSpeed = 10.0f;
    kind->startingForce = 20.0f;
    kind->spawnRadius = 0.5f;
    const Vector3 spoutAt{5.0f, 10.0f, 3.0f};
    engine::Transform* spout = Spout(spoutAt);

    // Position and colour may differ from piece to piece, so several are released and checked
    // against bounds instead of exact values.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Item* piece = Item::SpawnFrom(kind, *spout);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Data(), kind);
        EXPECT_EQ(piece->GetTransform()->GetParent(), table);
        EXPECT_TRUE(piece->IsInPouringGame());
        const Vector3 offset = piece->GetTransform()->GetPosition() - spoutAt;
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f) << "scattered across the spout only";
        EXPECT_LE(engine::Magnitude(offset), 0.5f + 1e-5f);
        EXPECT_NEAR(piece->GetTransform()->GetLossyScale().x, 1.0f, 1e-5f);

        engine::Rigidbody* body = piece->GetRigidbody();
        EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
        const Vector3 velocity = body->GetVelocity();
        // The push is an impulse, so it changes the velocity at once by force over mass, 20 / 2 =
        // 10 towards -x. The remaining -1 in x and the -10 in y come from the start speed of 10,
        // aimed down and slightly sideways.
        EXPECT_NEAR(velocity.x, -1.0f - 10.0f, 1e-4f) << "start speed plus the push";
        EXPECT_NEAR(velocity.y, -10.0f, 1e-4f);
        EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);

        const auto* renderer = piece->GetGameObject()->GetComponent<engine::Renderer>();
        const engine::Color32 colour = renderer->sharedMaterial()->GetColor().ToColor32();
        const std::vector<engine::Color32> colours{
            {0xFF, 0, 0, 0xFF}, {0, 0xFF, 0, 0xFF}, {0, 0, 0xFF, 0xFF}};
        EXPECT_NE(std::find(colours.begin(), colours.end(), colour), colours.end())
            << "one of the piece's colours";
    }
}

TEST_F(ItemReleaseTest, TheColliderComesOnShortlyAfterTheRelease) {
    Item* piece = Item::SpawnFrom(Kind("Candies"), *Spout({0.0f, 5.0f, 0.0f}));
    ASSERT_NE(piece, nullptr);
    auto* collider = piece->GetGameObject()->GetComponent<engine::Collider>();
    EXPECT_FALSE(collider->IsEnabled());
    // Off at 0.04 s and on at 0.08 s, so the delay may lie anywhere between these two without
    // failing the test.
    Frames(2);  // 0.04 s
    EXPECT_FALSE(collider->IsEnabled());
    Frames(2);
    EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(ItemReleaseTest, AKindWithoutPieceTemplatesReleasesNothing) {
    engine::Transform* spout = Spout({0.0f, 3.0f, 0.0f});
    auto empty = std::make_shared<ItemData>();
    EXPECT_EQ(Item::SpawnFrom(empty, *spout), nullptr);
    EXPECT_EQ(Item::SpawnFrom(nullptr, *spout), nullptr);
    // The child counts are read after a frame, so that a half-made piece left under the spout or
    // the table would be noticed.
    Frames(1);
    EXPECT_EQ(spout->GetChildCount(), 0u);
    EXPECT_EQ(table->GetChildCount(), 0u);
}

}  // namespace
}  // namespace item_test
