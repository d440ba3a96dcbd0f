/*
 * Checks what a copied object tree keeps, which references it redirects to itself, and when it
 * wakes. Linker carries the references and counters by which original and copy are compared. The
 * tests build a small tree, copy it through one of the Instantiate forms and then look at both
 * trees, since copying may not disturb the source. The last tests cover references to destroyed
 * objects and copies that are rejected.
 */
#include "engine/object/Objects.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

class InstantiateTest : public testing_support::EngineTest {};

// Holds references into its own tree and out of it.
class Linker : public engine::Behaviour {
    ENGINE_COMPONENT(Linker, "Tests.Linker")
public:
    Ref<GameObject> child;
    Ref<Linker> sibling;
    Ref<GameObject> outside;
    // A list of references has to be redirected element by element, just like the single fields.
    std::vector<Ref<engine::Transform>> transforms;
    int value = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

TEST_F(InstantiateTest, CopyRetargetsReferencesIntoTheCopiedTreeOnly) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* original = GameObject::Create("crate");
    GameObject* lid = GameObject::Create("lid", original->GetTransform());
    lid->SetTag("Lid");
    lid->SetLayer(6);
    auto* rootLinker = original->AddComponent<Linker>();
    auto* lidLinker = lid->AddComponent<Linker>();
    // The child, the sibling and both transforms lie inside the crate tree, so the copy must point
    // at its own counterparts. The reference to outside has no counterpart and must stay as it is.
    rootLinker->child = lid;
    rootLinker->sibling = lidLinker;
    rootLinker->outside = outside;
    rootLinker->transforms = {original->GetTransform(), lid->GetTransform()};
    rootLinker->value = 7;
    original->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});

    GameObject* copy = engine::Instantiate(*original);
    auto* copyLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    GameObject* copyLid = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(copyLinker->child.Get(), copyLid);
    EXPECT_EQ(copyLinker->sibling.Get(), copyLid->GetComponent<Linker>());
    EXPECT_EQ(copyLinker->outside.Get(), outside);
    EXPECT_EQ(copyLinker->transforms[0].Get(), copy->GetTransform());
    EXPECT_EQ(copyLinker->transforms[1].Get(), copyLid->GetTransform());
    EXPECT_EQ(copyLinker->value, 7);
    EXPECT_TRUE(copyLinker->IsAwake());
    EXPECT_EQ(copyLid->GetTag(), "Lid");
    EXPECT_EQ(copyLid->GetLayer(), 6);
    EXPECT_EQ(copy->GetTransform()->GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The original still points at its own lid, so redirecting touched the copy alone.
    EXPECT_EQ(rootLinker->child.Get(), lid);
}

TEST_F(InstantiateTest, UnderAParentKeepsTheLocalPoseAndComponentOverloadReturnsTheCopy) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* original = GameObject::Create("original");
    original->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
    auto* linker = original->AddComponent<Linker>();

    // Passing a component copies its whole object and gives back the matching component of the
    // copy, which is why the result can be asked for its parent.
    Linker* copy = engine::Instantiate(*linker, parent->GetTransform());
    EXPECT_NE(copy, linker);
    EXPECT_EQ(copy->GetTransform()->GetParent(), parent->GetTransform());
    // The local position (1, 0, 0) is kept, so under a parent at x = 10 the world x becomes 10 + 1
    // = 11.
    EXPECT_EQ(copy->GetTransform()->GetPosition(), Vector3(11.0f, 0.0f, 0.0f));

    GameObject* placed =
        engine::Instantiate(*original, Vector3(0.0f, 5.0f, 0.0f),
                            Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent->GetTransform());
    // A position passed in is a world position: the result is (0, 5, 0), not (10, 5, 0) as it
    // would be if taken relative to the parent.
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(0.0f, 5.0f, 0.0f));
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatWakesLater) {
    GameObject* original = GameObject::Create("template");
    // Switching off comes before AddComponent; on an active object Awake would run as soon as the
    // component is added.
    original->SetActive(false);
    original->AddComponent<Linker>();
    GameObject* copy = engine::Instantiate(*original);
    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(linker->awakeCount, 1);
}

TEST_F(InstantiateTest, RefReadsEmptyAfterDestroyAndCopiesOfRefsToo) {
    GameObject* object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    Ref<GameObject> copy = ref;
    Ref<engine::Object> widened = ref;
    // From here on the raw pointer must not be used. The references can still be asked, including
    // the one widened to the base type.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(widened);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

}  // namespace

namespace {

TEST_F(InstantiateTest, InstantiateHoldingKeepsOnlyACopyWhoseRootHoldsTheType) {
    GameObject* parent = GameObject::Create("grid");
    GameObject* holding = GameObject::Create("cell");
    holding->AddComponent<Linker>()->value = 4;
    GameObject* plain = GameObject::Create("plain");

    Linker* copy = engine::InstantiateHolding<Linker>(holding, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 4);
    EXPECT_EQ(copy->GetTransform()->GetParent(), parent->GetTransform());

    EXPECT_EQ(engine::InstantiateHolding<Linker>(plain, parent), nullptr);
    EXPECT_EQ(engine::InstantiateHolding<Linker>(nullptr, parent), nullptr);
    EXPECT_EQ(engine::InstantiateHolding<Linker>(holding, nullptr), nullptr);
    // A frame passes before counting, so that a rejected copy whose removal waits for the end of
    // the frame is gone too. Only the copy of holding may remain under the parent.
    Frames(1);
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), 1u);
}

}  // namespace
