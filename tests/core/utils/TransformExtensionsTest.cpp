/*
 * Runs the hierarchy helpers on a small tree that the fixture builds anew for each test. The tree
 * mixes direct children with deeper ones and active objects with an inactive branch, so each test
 * can show exactly which objects a helper touches. Results are read back from the objects
 * themselves or, for destruction, from a call log.
 */
#include "core/utils/TransformExtensions.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/physics/PhysicsLayers.h"
#include "support/EngineTest.h"

namespace {

namespace Extensions = QvCore::Utils::TransformExtensions;
using engine::GameObject;
using engine::Transform;

// parent: a, b (inactive, with b1), c (with c1, which has c1x).
class TransformExtensionsTest : public testing_support::EngineTest {
protected:
    // Creation order fixes the sibling order that the tests expect. Only b is switched off; b1's
    // own flag is left alone, so b1 is out of reach only through its parent.
    TransformExtensionsTest() {
        parent = GameObject::Create("parent");
        a = Child("a", parent);
        b = Child("b", parent);
        b1 = Child("b1", b);
        c = Child("c", parent);
        c1 = Child("c1", c);
        c1x = Child("c1x", c1);
        b->SetActive(false);
    }
    static GameObject* Child(const char* name, GameObject* under) {
        return GameObject::Create(name, under->GetTransform());
    }
    // Keeps the order of the transforms, so comparing names also checks the hierarchy order.
    static std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
        std::vector<std::string> names;
        for (const Transform* transform : transforms) {
            names.push_back(transform->GetGameObject()->GetName());
        }
        return names;
    }

    GameObject *parent, *a, *b, *b1, *c, *c1, *c1x;
};

TEST_F(TransformExtensionsTest, FirstLevelChildrenComeInHierarchyOrder) {
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(Extensions::GetFirstLevelChildren(*parent->GetTransform(), true)),
              (Names_{"a", "b", "c"}));
    EXPECT_EQ(Names(Extensions::GetFirstLevelChildren(*parent->GetTransform(), false)),
              (Names_{"a", "c"}));
}

TEST_F(TransformExtensionsTest, SetLayerReachesDescendantsAndInactiveOnesOnlyWhenAsked) {
    // The first flag admits inactive objects and the second admits descendants. With both false
    // only the object itself changes.
    Extensions::SetLayer(*parent, 5, false, false);
    EXPECT_EQ(parent->GetLayer(), 5);
    EXPECT_EQ(a->GetLayer(), 0);

    Extensions::SetLayer(*parent, 6, false, true);
    for (GameObject* object : {parent, a, c, c1, c1x}) {
        EXPECT_EQ(object->GetLayer(), 6) << object->GetName();
    }
    EXPECT_EQ(b->GetLayer(), 0);
    // b1 was never switched off itself, but it keeps layer 0 because its inactive parent is passed
    // over together with its branch.
    EXPECT_EQ(b1->GetLayer(), 0);

    Extensions::SetLayer(*parent, 7, true, true);
    for (GameObject* object : {parent, a, b, b1, c, c1, c1x}) {
        EXPECT_EQ(object->GetLayer(), 7) << object->GetName();
    }
}

TEST_F(TransformExtensionsTest, SetLayerByNameLooksTheLayerUpAndIgnoresAnUnknownName) {
    Extensions::SetLayer(*parent, "UI", true, true);
    for (GameObject* object : {parent, a, b, b1, c, c1, c1x}) {
        EXPECT_EQ(object->GetLayer(), engine::LayerMask::NameToLayer("UI")) << object->GetName();
    }
    // The capture begins after the successful call, so the error it finds comes from the unknown
    // name. The layer set before must survive that call.
    engine::ScopedLogCapture log;
    Extensions::SetLayer(*parent, "No Such Layer", true, true);
    EXPECT_EQ(parent->GetLayer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Such Layer"));
}

TEST_F(TransformExtensionsTest, DisableAllChildrenSwitchesOffTheDirectChildrenOnly) {
    Extensions::DisableAllChildren(*parent->GetTransform());
    for (GameObject* child : {a, b, c}) {
        EXPECT_FALSE(child->IsActiveSelf()) << child->GetName();
    }
    // c1 keeps its own active flag although its parent c is now off.
    EXPECT_TRUE(c1->IsActiveSelf());
    EXPECT_TRUE(parent->IsActiveSelf());
}

TEST_F(TransformExtensionsTest, DestroyAllChildrenDestroysEveryDirectChildAtTheEndOfTheFrame) {
    testing_support::CallLog log;
    a->AddComponent<testing_support::Recorder>(&log, "a");
    c->AddComponent<testing_support::Recorder>(&log, "c");
    Extensions::DestroyAllChildren(*parent->GetTransform());
    // Destruction is deferred: all three children, inactive b included, are still attached until
    // the frame has run.
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), 3u);
    Frames(1);
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), 0u);
    EXPECT_EQ(log.Count("a.OnDestroy"), 1);
    EXPECT_EQ(log.Count("c.OnDestroy"), 1);
}

}  // namespace
