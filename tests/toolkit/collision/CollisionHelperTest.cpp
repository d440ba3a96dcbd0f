/*
 * Checks an overlap query between placed objects, the measuring of an object's size and the
 * drawing of random points in colliders and bounds. The overlap query gets a target, a list of
 * candidates and a distance limit, and the tests change one of these at a time to show which one
 * decides the answer. They run no frames of their own, so the results come straight from the
 * calls.
 */
#include "toolkit/collision/CollisionHelper.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using QvGameplay::CollisionHelper;

class CollisionHelperTest : public testing_support::EngineTest {
protected:
    CollisionHelperTest() { GetEngine().AddSystem<engine::PhysicsWorld>(); }

    static GameObject* Box(const char* name, const engine::Vector3& position) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }
};

// The limit is compared with the distance between the objects' positions: the overlapping box
// stands 0.5 away, so a limit of 10 finds it while 0.4 and 0 pass over it.
TEST_F(CollisionHelperTest, OverlapIsFoundOnlyAmongNearObjectsWithConvexColliders) {
    GameObject* target = Box("Target", {0, 0, 0});
    GameObject* overlapping = Box("Overlapping", {0.5f, 0, 0});
    GameObject* apart = Box("Apart", {3, 0, 0});
    GameObject* bare = GameObject::Create("Bare");

    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
        *target, {target, overlapping}, 10.0f));
    // The target itself, an object without a collider and a null entry may all stand in the list;
    // none of them counts as an overlap.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
        *target, {target, apart, bare, nullptr}, 10.0f));
    EXPECT_FALSE(
        CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {overlapping}, 0.0f));
    // Too far to be looked at, though it overlaps.
    EXPECT_FALSE(
        CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {overlapping}, 0.4f));
    // A target without a collider is reported as intersecting even against an empty list, so a
    // caller looking for a free place gets a refusal.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*bare, {}, 0.0f));
}

TEST_F(CollisionHelperTest, ANonConvexMeshIsSkippedAndLogged) {
    GameObject* target = Box("Target", {0, 0, 0});
    GameObject* rock = GameObject::Create("Rock");
    rock->GetTransform()->SetPosition({0.2f, 0, 0});
    auto* mesh = rock->AddComponent<engine::MeshCollider>();
    // A tetrahedron around the rock's origin.
    mesh->SetMesh(std::make_shared<engine::CollisionMesh>(
        std::vector<engine::Vector3>{
            {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0, 0.5f}},
        std::vector<std::uint32_t>{0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3}));
    engine::ScopedLogCapture log;
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {rock}, 5.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Overlapping will happen. Rock needs a convex mesh collider"));
    // Mesh and pose stay as they were, so the changed answer comes from the convex flag alone.
    mesh->SetConvex(true);
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {rock}, 5.0f));
}

// The box collider's own size and centre are taken when there is one. Otherwise the mesh is
// measured, (1, 1, 1) for the cube, and no box collider is left behind on the object.
TEST_F(CollisionHelperTest, SizeComesFromTheBoxOrElseTheMesh) {
    GameObject* boxed = Box("Boxed", {0, 0, 0});
    auto* box = boxed->GetComponent<engine::BoxCollider>();
    box->SetSize({2, 3, 4});
    box->SetCenter({0, 1, 0});
    auto* size = boxed->AddComponent<QvGameplay::CalculateSize>();
    size->CalculateSizeOfObject();
    EXPECT_EQ(size->m_size, engine::Vector3(2, 3, 4));
    EXPECT_EQ(size->m_centre, engine::Vector3(0, 1, 0));

    GameObject* meshed = GameObject::Create("Meshed");
    meshed->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
    auto* fitted = meshed->AddComponent<QvGameplay::CalculateSize>();
    fitted->CalculateSizeOfObject();
    EXPECT_EQ(fitted->m_size, engine::Vector3(1, 1, 1));
    EXPECT_EQ(meshed->GetComponent<engine::BoxCollider>(), nullptr);
}

// Points in the sphere are in world space, so the object's position and its scale of 2 both count:
// they lie within 1 of (5, 0, 0). Points in the bounds stay within half the size, (2, 4, 6) / 2 =
// (1, 2, 3), on each axis. The draws are random, hence the fifty rounds.
TEST_F(CollisionHelperTest, RandomPointsStayInsideTheirShapes) {
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({5, 0, 0});
    ball->GetTransform()->SetLocalScale({2, 2, 2});
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    const engine::Bounds bounds({0, 0, 0}, {2, 4, 6});
    for (int i = 0; i < 50; ++i) {
        EXPECT_LE(glm::length(QvGameplay::ColliderExtension::RandomPointInSphere(*sphere) -
                              engine::Vector3(5, 0, 0)),
                  1.0f + 1e-5f);
        const engine::Vector3 point = QvGameplay::ColliderExtension::RandomPointInBounds(bounds);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(point), engine::Vector3(1, 2, 3))));
    }
}

}  // namespace
