/*
 * Places colliders at known poses and asks the physics queries about them: raycasts, overlaps,
 * penetration and bounds. No test here runs a frame, so the answers must come from the colliders
 * as they stand at the call, not from a simulation step. The ray tests share one row of unit cubes
 * along z, whose faces lie half a unit from their centres, which gives the expected distances.
 * Layer masks, trigger rules and expected results of the parameterised tests come from case
 * tables.
 */
#include "PhysicsFixture.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

constexpr Vector3 kForward{0, 0, 1};

// Along +z from the origin: a trigger at 1, a box on layer "Near" at 2, one on "Far" at 5,
// one on "Ignore Raycast" at 3.5; each a unit cube.
class RayTest : public PhysicsTest {
protected:
    RayTest() {
        // The names must be set before a test builds a mask from them with GetMask.
        Physics::SetLayerName(8, "Near");
        Physics::SetLayerName(9, "Far");
        StaticBox("trigger", {0, 0, 1}, {1, 1, 1}, true);
        StaticBox("near", {0, 0, 2}, {1, 1, 1})->SetLayer(8);
        StaticBox("hidden", {0, 0, 3.5f}, {1, 1, 1})->SetLayer(engine::layers::kIgnoreRaycast);
        StaticBox("far", {0, 0, 5}, {1, 1, 1})->SetLayer(9);
    }

    static std::string Name(const RaycastHit& hit) {
        return hit.collider ? hit.collider->GetGameObject()->GetName() : "";
    }
};

// One raycast and its answer; distance is compared only when something is hit, so the cases
// without a hit leave it at 0.
struct RayCase {
    const char* name;
    std::vector<const char*> layers;  // empty: the default mask
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // "" for no hit
    float distance;
};

class RayMaskTest : public RayTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, HitsTheNearestColliderTheMaskAllows) {
    std::uint32_t mask = engine::layers::kDefaultRaycast;
    if (!GetParam().layers.empty()) {
        mask = 0;
        for (const char* layer : GetParam().layers) {
            // Each name adds its bit to the mask. A name no layer has must add nothing, or the
            // UnknownLayer case would hit something.
            mask |= LayerMask::GetMask({layer});
        }
    }
    RaycastHit hit;
    // The direction has length 3, yet maxDistance and hit.distance are expected in world units, so
    // the length of the direction must not scale them.
    const bool found = Physics::Raycast({0, 0, 0}, kForward * 3.0f, hit, GetParam().maxDistance,
                                        mask, GetParam().triggers);
    // The hit is read only after a successful cast; a miss counts as the empty name.
    EXPECT_EQ(found ? Name(hit) : "", GetParam().expected);
    if (found) {
        EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-3f);
        // The ray travels towards +z and meets the face that looks back at it, hence a normal of
        // -1 along z.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

// Each distance is the cube's centre less 0.5: "Far" at 5 is met at 4.5, so a reach of 4.4 stops
// just short of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMaskTest,
    testing::Values(
        RayCase{"DefaultSeesTriggers",
                {},
                QueryTriggerInteraction::UseGlobal,
                Physics::kInfinity,
                "trigger",
                0.5f},
        RayCase{"TriggersIgnored",
                {},
                QueryTriggerInteraction::Ignore,
                Physics::kInfinity,
                "near",
                1.5f},
        RayCase{
            "FarOnly", {"Far"}, QueryTriggerInteraction::Collide, Physics::kInfinity, "far", 4.5f},
        RayCase{"FarBeyondReach", {"Far"}, QueryTriggerInteraction::Collide, 4.4f, "", 0},
        RayCase{"IgnoreRaycastByName",
                {"Ignore Raycast"},
                QueryTriggerInteraction::Collide,
                100.0f,
                "hidden",
                3.0f},
        RayCase{"UnknownLayer", {"Nowhere"}, QueryTriggerInteraction::Collide, 100.0f, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Cast backwards from z = 10, the ray meets the far sides: 5.5, 4.0 and 2.5, at distances 4.5,
    // 6 and 7.5. The kAll mask brings in the "Ignore Raycast" cube, while the trigger rule leaves
    // out the trigger.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(
        {0, 0, 10}, -kForward, 20.0f, engine::layers::kAll, QueryTriggerInteraction::Ignore);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(Name(hit));
    }
    EXPECT_THAT(names, testing::ElementsAre("far", "hidden", "near"));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
}

TEST_F(RayTest, QueriesFollowTransformsMovedThisFrame) {
    // Nothing steps the engine between this move and the casts, so the query itself has to notice
    // the new position: a miss at the old place, a hit at the new one.
    GameObject::Find("near")->GetTransform()->SetPosition({0, 10, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, LayerMask::GetMask({"Near"})) ==
                false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kForward, hit, 100.0f, LayerMask::GetMask({"Near"})));
    EXPECT_EQ(Name(hit), "near");
}

TEST_F(PhysicsTest, RayHitNamesTheRigidbodyOfACompoundBody) {
    GameObject* cart = GameObject::Create("cart");
    cart->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    StaticBox("front", {0, 0, 3}, {1, 1, 1})->GetTransform()->SetParent(cart->GetTransform());
    StaticBox("back", {0, 0, 6}, {1, 1, 1})->GetTransform()->SetParent(cart->GetTransform());
    // This takes the nearer box out of the mask below, which holds layer 0 only, so the ray goes
    // on to "back" and meets it at 6 - 0.5 = 5.5.
    GameObject::Find("front")->SetLayer(9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.0f, 1u << 0));
    EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "back");
    EXPECT_EQ(hit.rigidbody.Get(), cart->GetComponent<engine::Rigidbody>());
    // The collider names the child that was hit, but the transform is that of the body the child
    // belongs to.
    EXPECT_EQ(hit.transform.Get(), cart->GetTransform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapFindsTouchingCollidersByMaskAndTriggerRule) {
    StaticBox("a", {0, 0, 0}, {1, 1, 1});
    // Its near side is at 1.4 - 0.5 = 0.9, inside the sphere of radius 1 used below; "zone"
    // mirrors it on the other side.
    StaticBox("b", {1.4f, 0, 0}, {1, 1, 1})->SetLayer(8);
    StaticBox("zone", {-1.4f, 0, 0}, {1, 1, 1}, true);
    StaticBox("away", {5, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<engine::Ref<engine::Collider>>& found) {
        std::vector<std::string> out;
        for (const auto& collider : found) {
            out.push_back(collider->GetGameObject()->GetName());
        }
        return out;
    };
    using testing::ElementsAre;
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), ElementsAre("a", "b", "zone"));
    // The mask drops "b" and the trigger rule drops "zone", so each filter has one collider to
    // remove.
    EXPECT_THAT(
        names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << 8), QueryTriggerInteraction::Ignore)),
        ElementsAre("a"));
    // This box spans 2.5 to 3.5 along x, in the gap between "b", which ends at 1.9, and "away",
    // which starts at 4.5.
    EXPECT_THAT(names(Physics::OverlapBox({3, 0, 0}, {0.5f, 0.5f, 0.5f})), ElementsAre());
    EXPECT_TRUE(Physics::CheckBox({4.6f, 0, 0}, {0.2f, 0.2f, 0.2f}));
    // Turned by 45 degrees a unit box reaches 0.707 along x instead of 0.5: it touches "a".
    const Vector3 half{0.5f, 0.5f, 0.5f};
    // Unturned, the box starts at 1.1 - 0.5 = 0.6, clear of "a", which ends at 0.5; turned, its
    // edge reaches 0.393. The mask of layer 0 keeps out "b", which both boxes would touch.
    EXPECT_FALSE(Physics::CheckBox({1.1f, 0, 0}, half, {}, 1u << 0));
    EXPECT_TRUE(Physics::CheckBox({1.1f, 0, 0}, half, engine::Euler(0, 45, 0), 1u << 0));
}

// A second shape and how a unit box at the origin gets clear of it. Direction and distance are
// compared only when penetrates is true.
struct Overlap {
    const char* name;
    Vector3 otherPosition;
    bool sphere;
    bool penetrates;
    Vector3 direction;
    float distance;
};

class PenetrationTest : public PhysicsTest, public testing::WithParamInterface<Overlap> {};

TEST_P(PenetrationTest, SaysHowToSeparateTwoShapesAtGivenPoses) {
    // Both switched off: the test needs only their shapes.
    GameObject* mover = StaticBox("mover", {9, 9, 9}, {1, 1, 1});
    mover->SetActive(false);
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    if (GetParam().sphere) {
        other->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    } else {
        // The size is left at its default; the expected distances need that to be a unit cube.
        other->AddComponent<engine::BoxCollider>();
    }
    Vector3 direction{};
    float distance = 0;
    // The poses passed in count, not the transforms: the mover stands at (9, 9, 9) but is tested
    // at the origin.
    const bool penetrates =
        Physics::ComputePenetration(*mover->GetComponent<engine::Collider>(), {0, 0, 0}, {},
                                    *other->GetComponent<engine::Collider>(),
                                    GetParam().otherPosition, {}, direction, distance);
    ASSERT_EQ(penetrates, GetParam().penetrates);
    if (penetrates) {
        EXPECT_NEAR(distance, GetParam().distance, 1e-3f);
        // A dot product of 1 with the expected unit vector checks both the heading and the unit
        // length of the result.
        EXPECT_NEAR(glm::dot(direction, GetParam().direction), 1.0f, 1e-3f);
    }
}

// The direction moves the first shape away from the second. With half sizes of 0.5 each, a box at
// x = 0.75 overlaps by 0.5 + 0.5 - 0.75 = 0.25, and the shortest way out is towards -x.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenetrationTest,
    testing::Values(Overlap{"BoxOnTheRight", {0.75f, 0, 0}, false, true, {-1, 0, 0}, 0.25f},
                    Overlap{"BoxBelow", {0, -0.9f, 0}, false, true, {0, 1, 0}, 0.1f},
                    Overlap{"SphereAhead", {0, 0, 0.8f}, true, true, {0, 0, -1}, 0.2f},
                    Overlap{"BoxApart", {1.1f, 0, 0}, false, false, {}, 0},
                    Overlap{"SphereApart", {0, 0, 1.1f}, true, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsOfAnInactiveColliderFollowItsTransform) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    holder->GetTransform()->SetPosition({5, 0, 0});
    holder->GetTransform()->SetLocalScale({2, 1, 1});
    holder->GetTransform()->SetEulerAngles({0, 90, 0});
    auto* box = holder->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({2, 2, 2});
    const engine::Bounds bounds = box->GetBounds();
    EXPECT_NEAR(glm::length(bounds.center - Vector3(5, 1, 0)), 0.0f, 1e-4f);
    // The scale makes the box 2 * 2 = 4 long on its local x, and the turn of 90 degrees about y
    // lays that side along world z. The centre offset lies on the turning axis, so it only adds 1
    // to y.
    EXPECT_NEAR(glm::length(bounds.size() - Vector3(2, 2, 4)), 0.0f, 1e-4f);

    auto* capsule = holder->AddComponent<engine::CapsuleCollider>();
    // Lays the capsule along local x, the axis that the scale stretches and the turn puts on world
    // z, so its full length is read from size z.
    capsule->SetDirection(0);
    EXPECT_NEAR(capsule->GetBounds().size().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
