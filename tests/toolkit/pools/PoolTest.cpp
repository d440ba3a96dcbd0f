/*
 * Checks a pool that copies a template component, hands the copies out and takes them back. Copies
 * wait inactive under a default parent in a queue; GetElement takes from the front, activates and
 * may move the copy to another parent, and ReturnElement puts it at the end. The tests follow
 * single copies by pointer and compare their poses, since the handling of local and world
 * positions differs between the two calls.
 */
#include "toolkit/pools/Pool.h"

#include "engine/object/Objects.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::Pool;

// A component without state of its own; the tests tell its copies apart by address.
class PooledBox : public engine::Behaviour {
    ENGINE_COMPONENT(PooledBox, "Tests.PooledBox")
public:
    PooledBox() = default;
    PooledBox(const PooledBox&) = default;
};

// A template box at local (1, 0, 0), and a default parent and a shelf placed apart.
class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject* prefabObject = engine::GameObject::Create("Box");
        prefabObject->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
        prefab = prefabObject->AddComponent<PooledBox>();
        store = engine::GameObject::Create("Store")->GetTransform();
        // The two parents have different positions, so a kept local pose and a kept world pose
        // give different results.
        store->SetPosition({0.0f, 10.0f, 0.0f});
        shelf = engine::GameObject::Create("Shelf")->GetTransform();
        shelf->SetPosition({0.0f, 0.0f, 5.0f});
    }

    static bool IsActive(const PooledBox* box) { return box->GetGameObject()->IsActiveSelf(); }

    PooledBox* prefab = nullptr;
    engine::Transform* store = nullptr;
    engine::Transform* shelf = nullptr;
};

TEST_F(PoolTest, CopiesWaitSwitchedOffUnderTheDefaultParentWithTheTemplatesLocalPose) {
    // The arguments are whether the pool may grow, the template, the number of copies made up
    // front and the default parent.
    Pool<PooledBox> pool(false, prefab, 3, store);
    ASSERT_EQ(store->GetChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* copy = store->GetChild(i)->GetGameObject();
        EXPECT_EQ(copy->GetName(), "Box");
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), engine::Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_NE(copy->GetComponent<PooledBox>(), prefab);
    }
}

TEST_F(PoolTest, HandsOutInQueueOrderAndTakesBackToTheEnd) {
    Pool<PooledBox> pool(false, prefab, 2, store);
    PooledBox* first = pool.GetElement(shelf, false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsActive(first));
    EXPECT_EQ(first->GetTransform()->GetParent(), shelf);
    // With false the copy keeps its local (1, 0, 0), so under the shelf at z = 5 it appears at (1,
    // 0, 5).
    EXPECT_EQ(first->GetTransform()->GetPosition(), engine::Vector3(1.0f, 0.0f, 5.0f));

    first->GetTransform()->SetPosition({3.0f, 3.0f, 3.0f});
    pool.ReturnElement(first);
    EXPECT_FALSE(IsActive(first));
    EXPECT_EQ(first->GetTransform()->GetParent(), store);
    // Returning keeps the world position instead, so the local position under the store becomes
    // (3, -7, 3).
    EXPECT_EQ(first->GetTransform()->GetPosition(), engine::Vector3(3.0f, 3.0f, 3.0f));

    PooledBox* second = pool.GetElement();
    // The returned copy went behind the one still waiting, so it comes out on the call after this.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetTransform()->GetParent(), store);
    EXPECT_EQ(pool.GetElement(shelf, true), first);
    // With true the world position survives the move to the shelf.
    EXPECT_EQ(first->GetTransform()->GetPosition(), engine::Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(PoolTest, ADynamicPoolGrowsWhenEveryCopyIsOut) {
    Pool<PooledBox> pool(true, prefab, 3, store);
    for (int i = 0; i < 3; ++i) {
        pool.GetElement(shelf, false);
    }
    // The queue is empty, so this copy is made on demand; it arrives active and under the
    // requested parent like the others.
    PooledBox* fourth = pool.GetElement(shelf, false);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetGameObject()->GetName(), "Box");
    EXPECT_TRUE(IsActive(fourth));
    EXPECT_EQ(fourth->GetTransform()->GetParent(), shelf);
    EXPECT_EQ(shelf->GetChildCount(), 4u);
}

TEST_F(PoolTest, AFixedPoolAnswersNoneWhenEmpty) {
    Pool<PooledBox> empty(false, prefab, 0, store);
    // A fixed pool never makes more copies, so callers must be ready for a null result.
    EXPECT_EQ(empty.GetElement(), nullptr);
    EXPECT_EQ(store->GetChildCount(), 0u);

    Pool<PooledBox> single(false, prefab, 1, store);
    EXPECT_NE(single.GetElement(), nullptr);
    EXPECT_EQ(single.GetElement(), nullptr);
}

TEST_F(PoolTest, CopiesDestroyedWhileWaitingAreSkipped) {
    Pool<PooledBox> pool(false, prefab, 2, store);
    engine::GameObject* doomed = store->GetChild(0)->GetGameObject();
    engine::GameObject* kept = store->GetChild(1)->GetGameObject();
    // This copy is at the front of the queue, so the next call has to step over it. The pool then
    // runs out after one element instead of two.
    engine::DestroyImmediate(doomed);
    EXPECT_EQ(pool.GetElement()->GetGameObject(), kept);
    EXPECT_EQ(pool.GetElement(), nullptr);
}

TEST_F(PoolTest, ClearDestroysTheWaitingComponentsButKeepsTheirObjects) {
    Pool<PooledBox> pool(false, prefab, 2, store);
    PooledBox* out = pool.GetElement(shelf, false);
    pool.Clear();
    // The components are destroyed at the end of a frame, so one has to pass before looking.
    Frames(1);
    ASSERT_EQ(store->GetChildCount(), 1u);
    EXPECT_EQ(store->GetChild(0)->GetGameObject()->GetComponent<PooledBox>(), nullptr);
    // Clear affects waiting copies; one that is handed out stays intact with its holder.
    EXPECT_EQ(out->GetGameObject()->GetComponent<PooledBox>(), out);
    EXPECT_EQ(pool.GetWaitingCount(), 0u);
    EXPECT_EQ(pool.GetElement(), nullptr);
}

}  // namespace
