/*
 * Checks how transforms combine poses along the parent chain and how changes to the tree affect
 * pose, order and activity. Vector results are mostly compared with a tolerance, because rotations
 * leave small rounding errors. Tests that move an object between parents also watch its callbacks,
 * since a new parent can switch a whole subtree on or off. The expected numbers rest on one
 * convention: forward is +z, and a turn of 90 degrees about y carries it to +x.
 */
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "support/EngineTest.h"
#include "support/VectorExpect.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class TransformTest : public testing_support::EngineTest {};

engine::Quaternion AboutY(float degrees) {
    return engine::Euler(0.0f, degrees, 0.0f);
}

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    parent->SetRotation(AboutY(90.0f));
    parent->SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform* child = GameObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({0.0f, 0.0f, 1.0f});

    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and moves by 10 to (12, 0, 0).
    testing_support::ExpectNear(child->GetPosition(), {12.0f, 0.0f, 0.0f});
    testing_support::ExpectNear(child->GetForward(), {1.0f, 0.0f, 0.0f});
    testing_support::ExpectNear(child->GetLossyScale(), {2.0f, 2.0f, 2.0f});
    testing_support::ExpectNear(parent->InverseTransformPoint(child->GetPosition()),
                                {0.0f, 0.0f, 1.0f});

    // Setting a world position stores the local one that yields it: the offset from the parent is
    // (0, 4, 0), the turn about y leaves it alone, and the scale of 2 halves it to (0, 2, 0).
    child->SetPosition({10.0f, 4.0f, 0.0f});
    testing_support::ExpectNear(child->GetLocalPosition(), {0.0f, 2.0f, 0.0f});
    // The child keeps its local (0, 2, 0) while the parent moves, so its world position becomes
    // (0, 4, 0).
    parent->SetPosition({0.0f, 0.0f, 0.0f});
    testing_support::ExpectNear(child->GetPosition(), {0.0f, 4.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetPosition({5.0f, 0.0f, 0.0f});
    parent->SetRotation(AboutY(90.0f));
    Transform* kept = GameObject::Create("kept")->GetTransform();
    kept->SetPosition({1.0f, 2.0f, 3.0f});
    Transform* local = GameObject::Create("local")->GetTransform();
    local->SetPosition({1.0f, 2.0f, 3.0f});

    kept->SetParent(parent);
    // With false the local numbers stay and the world pose changes: (1, 2, 3) turns to (3, 2, -1),
    // and the parent's x of 5 gives (8, 2, -1).
    local->SetParent(parent, false);
    testing_support::ExpectNear(kept->GetPosition(), {1.0f, 2.0f, 3.0f});
    testing_support::ExpectNear(local->GetLocalPosition(), {1.0f, 2.0f, 3.0f});
    testing_support::ExpectNear(local->GetPosition(), {8.0f, 2.0f, -1.0f});

    kept->SetParent(nullptr);
    testing_support::ExpectNear(kept->GetPosition(), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(kept->GetParent(), nullptr);
}

TEST_F(TransformTest, CyclesAndDetachedRootsAreRefused) {
    engine::ScopedLogCapture capture;
    Transform* a = GameObject::Create("a")->GetTransform();
    Transform* b = GameObject::Create("b", a)->GetTransform();
    // Hanging a transform under its own child or under itself would close a loop, so the call
    // returns false and leaves the tree as it was.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(b->GetParent(), a);

    auto detached = GameObject::CreateDetached("detached");
    // This root is still owned by the unique_ptr and may not be placed under another object; a
    // keeps just its child b.
    EXPECT_FALSE(detached->GetTransform()->SetParent(a));
    EXPECT_EQ(a->GetChildCount(), 1u);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    Transform* root = GameObject::Create("root")->GetTransform();
    Transform* a = GameObject::Create("a", root)->GetTransform();
    Transform* b = GameObject::Create("b", root)->GetTransform();
    Transform* c = GameObject::Create("c", root)->GetTransform();
    GameObject::Create("deep", b);
    // The order becomes c, a, b, which puts a at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end means the last place: 99 gives c, b, a, with a at index 2.
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), a);

    // Lookup from a transform still passes through inactive objects, whereas GameObject::Find does
    // not return one below an inactive parent.
    b->GetGameObject()->SetActive(false);
    ASSERT_NE(root->Find("b/deep"), nullptr);
    EXPECT_EQ(root->Find("b/deep")->GetGameObject()->GetName(), "deep");
    EXPECT_EQ(root->Find("b/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("/root/a"), a->GetGameObject());
    // An object named a exists, but the empty name after the slash matches nothing.
    EXPECT_EQ(GameObject::Find("a/"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    testing_support::CallLog log;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* moved = GameObject::Create("moved");
    moved->AddComponent<testing_support::Recorder>(&log, "moved");
    moved->GetTransform()->SetParent(off->GetTransform());
    EXPECT_FALSE(moved->IsActiveInHierarchy());
    EXPECT_EQ(log.Count("moved.OnDisable"), 1);
    moved->GetTransform()->SetParent(nullptr);
    // The first OnEnable came when the recorder was added, the second on leaving the inactive
    // parent.
    EXPECT_EQ(log.Count("moved.OnEnable"), 2);
    // The recorder holds the address of the local log, so the object has to go before the log
    // does.
    engine::DestroyImmediate(moved);
}

TEST_F(TransformTest, HasChangedIsSetForTheSubtree) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    Transform* child = GameObject::Create("child", parent)->GetTransform();
    // Both flags are cleared first, so that the child's flag can only come from the parent's move;
    // its own local pose does not change.
    parent->SetHasChanged(false);
    child->SetHasChanged(false);
    parent->Translate({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(child->HasChanged());
}

TEST_F(TransformTest, EulerAnglesLookAtAndSelfRotation) {
    Transform* turret = GameObject::Create("turret")->GetTransform();
    turret->SetEulerAngles({0.0f, 90.0f, 0.0f});
    testing_support::ExpectNear(turret->GetForward(), {1.0f, 0.0f, 0.0f});
    testing_support::ExpectNear(turret->GetEulerAngles(), {0.0f, 90.0f, 0.0f});
    // The turn adds to the existing 90 degrees, and at 180 forward points to -z.
    turret->Rotate(Vector3{0.0f, 90.0f, 0.0f});
    testing_support::ExpectNear(turret->GetForward(), {0.0f, 0.0f, -1.0f});
    turret->SetPosition({1.0f, 0.0f, 1.0f});
    // The target lies at (0, 0, 4) from the turret, so forward becomes (0, 0, 1).
    turret->LookAt({1.0f, 0.0f, 5.0f});
    testing_support::ExpectNear(turret->GetForward(), {0.0f, 0.0f, 1.0f});
    // Straight down is the awkward direction: it is parallel to the y axis, so a cross product of
    // the two gives no sideways axis.
    turret->SetForward({0.0f, -1.0f, 0.0f});
    testing_support::ExpectNear(turret->GetForward(), {0.0f, -1.0f, 0.0f});
}

}  // namespace
