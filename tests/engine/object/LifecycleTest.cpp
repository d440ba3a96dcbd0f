/*
 * Pins down the order in which the engine calls a component's callbacks, from waking to
 * destruction. Recorder components append entries such as a.Awake to one shared log, Hook
 * components run a test's lambda in the middle of a callback, and Frames moves the engine on.
 * Awake and OnEnable come at once when a component is added to an active object. Start waits for
 * the next frame and precedes FixedUpdate, Update and LateUpdate. Delayed destruction, exceptions,
 * detached trees and scene changes are then tested against this sequence.
 */
#include <functional>

#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    // Recorders get the address of this log, so entries from several objects land in one list and
    // show their relative order.
    CallLog log;
};

// Runs a hook from one of its callbacks (to create, switch off or destroy things mid-frame).
class Hook : public engine::Behaviour {
    ENGINE_COMPONENT(Hook, "Tests.Hook")
public:
    // Either function may be left empty; the callbacks check before calling, because calling an
    // empty std::function throws.
    std::function<void(Hook&)> onUpdate;
    std::function<void(Hook&)> onAwake;
    void Awake() override {
        if (onAwake) {
            onAwake(*this);
        }
    }
    void Update() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }
};

TEST_F(LifecycleTest, ActiveObjectGetsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>(&log, "a");
    EXPECT_THAT(log.calls, ElementsAre("a.Awake", "a.OnEnable"));
    Frames(2);
    EXPECT_THAT(log.calls,
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                            "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(&log, "a");
    Frames(1);
    EXPECT_TRUE(log.calls.empty());

    // Switching on, off and on again before a frame runs gives one Awake but two OnEnable calls.
    // Start is held back until the frame, so it appears once.
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_THAT(log.calls, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable",
                                       "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    EXPECT_EQ(log.Count("a.Start"), 1);
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleepUntilSwitchedOn) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // Only the parent's own flag changes. The child still counts as active by itself but not in
    // the hierarchy, and the latter decides whether its new component wakes.
    parent->SetActive(false);
    child->AddComponent<Recorder>(&log, "child");
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    parent->SetActive(true);
    EXPECT_THAT(log.calls, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotEnabledNorStarted) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&log, "a");
    // Awake depends on the object being active, while OnEnable, Start and the updates also need
    // the component enabled. The two switches are therefore set separately.
    recorder->SetEnabled(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_THAT(log.calls, ElementsAre("a.Awake"));
    recorder->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(log.calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                       "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateJoinsTheNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Hook>();
    spawner->onUpdate = [this](Hook& self) {
        GameObject::Create("late")->AddComponent<Recorder>(&log, "late");
        // Clearing the hook limits it to one spawned object. It comes last because the lambda and
        // its captured pointer go away with it.
        self.onUpdate = nullptr;
    };
    Frames(1);
    // Waking happens at once even in the middle of an update, but the newcomer gets no Start and
    // not even the LateUpdate of the running frame.
    EXPECT_THAT(log.calls, ElementsAre("late.Awake", "late.OnEnable"));
    log.Clear();
    Frames(1);
    EXPECT_THAT(log.calls,
                ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndChildrenGoFirst) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(&log, "parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Recorder>(&log, "child");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Frames(1);
    log.Clear();

    // The object is only marked here: the reference still holds, and both objects get a full frame
    // of updates before they go. The child is disabled and destroyed completely before the
    // parent's OnDisable.
    engine::Destroy(parent);
    EXPECT_TRUE(parentRef);
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_THAT(log.calls, ElementsAre("parent.FixedUpdate", "child.FixedUpdate", "parent.Update",
                                       "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                       "child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                                       "parent.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingItselfFromItsOwnCallbackIsSafe) {
    GameObject* object = GameObject::Create("self");
    auto* hook = object->AddComponent<Hook>();
    object->AddComponent<Recorder>(&log, "self");
    Ref<Hook> hookRef(hook);
    // The object goes while this Update is still on the stack, so nothing after the call may use
    // self. The recorder on the same object must hear OnDestroy exactly once, neither missed nor
    // repeated.
    hook->onUpdate = [](Hook& self) { engine::DestroyImmediate(self.GetGameObject()); };
    Frames(1);
    EXPECT_FALSE(hookRef);
    EXPECT_EQ(log.Count("self.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyImmediateOfAComponentLeavesTheObject) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(&log, "a");
    Ref<Recorder> ref(recorder);
    // Taking effect at once, this also sends OnDisable before OnDestroy. No Start appears in the
    // log, as no frame has run.
    engine::DestroyImmediate(recorder);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(log.calls, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(&log, "a");
    // OnDestroy is the counterpart of Awake, so a component that never woke is removed without a
    // call.
    engine::DestroyImmediate(object);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject* object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    engine::Destroy(object, 0.1f);
    // The counts depend on the fixture's time step: a delay of 0.1 seconds outlasts four frames
    // and ends with the fifth. Another step would need other counts.
    Frames(4);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExecutionOrderSortsUpdatesAndKeepsRegistrationOrderWithinOne) {
    struct Ordered : Recorder {
        Ordered(CallLog* log, const char* name, int order) : Recorder(log, name), order(order) {}
        int order;
        int GetExecutionOrder() const override { return order; }
    };
    auto add = [this](const char* name, int order) {
        GameObject::Create(name)->AddComponent<Ordered>(&log, name, order);
    };
    // Added out of order to show the sort: -100 runs before 0 and 0 before 100. The two with order
    // 0 keep the sequence in which they were added.
    add("game1", 0);
    add("late", 100);
    add("input", -100);
    add("game2", 0);
    Frames(1);
    std::vector<std::string> updates;
    for (const std::string& call : log.calls) {
        // The leading dot matters: input.FixedUpdate ends in Update but not in .Update, so fixed
        // updates are left out.
        if (call.ends_with(".Update") || call.ends_with(".LateUpdate")) {
            updates.push_back(call);
        }
    }
    EXPECT_THAT(updates, ElementsAre("input.Update", "game1.Update", "game2.Update", "late.Update",
                                     "input.LateUpdate", "game1.LateUpdate", "game2.LateUpdate",
                                     "late.LateUpdate"));
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndOthersStillRun) {
    engine::ScopedLogCapture capture;
    auto* thrower = GameObject::Create("thrower")->AddComponent<Hook>();
    thrower->onUpdate = [](Hook&) { throw std::runtime_error("boom"); };
    // Added after the thrower, so with equal execution order its Update follows the throw and
    // would be lost if the exception stopped the loop.
    GameObject::Create("next")->AddComponent<Recorder>(&log, "next");
    Frames(1);
    EXPECT_EQ(log.Count("next.Update"), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, CallbackThatDestroysItselfAndThenThrowsIsLoggedByItsType) {
    engine::ScopedLogCapture capture;
    auto* hook = GameObject::Create("doomed")->AddComponent<Hook>();
    hook->onUpdate = [](Hook& self) {
        // The throw comes after the component is destroyed, yet the log entry must still name its
        // type. The error path therefore cannot rely on the component being alive.
        engine::DestroyImmediate(&self);
        throw std::runtime_error("after the end");
    };
    Frames(1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Update of Tests.Hook failed"));
}

TEST_F(LifecycleTest, ObjectsMadeUnderADetachedParentStayDetachedAndAsleep) {
    std::unique_ptr<GameObject> detached = GameObject::CreateDetached("detached");
    GameObject* made = GameObject::Create("made", detached->GetTransform());
    made->AddComponent<Recorder>(&log, "made");
    // Copying under the detached parent must not bring the copy into a scene either. The recorder
    // stays silent although nothing was switched off.
    GameObject* copy = engine::Instantiate(*made, detached->GetTransform());
    EXPECT_EQ(made->GetTransform()->GetParent(), detached->GetTransform());
    EXPECT_EQ(copy->GetTransform()->GetParent(), detached->GetTransform());
    EXPECT_EQ(copy->GetScene(), nullptr);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(LifecycleTest, DestroyImmediateOfANeverAttachedComponentOnlyMarksItDestroyed) {
    auto loose = std::make_unique<Recorder>(&log, "loose");
    Ref<Recorder> ref(loose.get());
    // The unique_ptr still owns the memory, so this call may mark the component but not free it;
    // otherwise the end of the test would free it a second time.
    engine::DestroyImmediate(loose.get());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.calls.empty());
}

// A manager reached from another manager's Awake while its scene wakes must be the scene's own
// copy, found before its Awake has run.
struct Manager : engine::Behaviour {
    ENGINE_COMPONENT(Manager, "Tests.Manager")
public:
    bool awoken = false;
    void Awake() override { awoken = true; }
};

TEST_F(LifecycleTest, FindDuringSceneWakeSeesObjectsNotYetAwake) {
    engine::Scene& scene = GetEngine().CreateScene("Level");
    auto first = GameObject::CreateDetached("first");
    Manager* seenFromAwake = nullptr;
    // Starts as true so that the check for false below fails if the hook never runs.
    bool wasAwakeWhenSeen = true;
    first->AddComponent<Hook>()->onAwake = [&](Hook&) {
        seenFromAwake = engine::FindObjectOfType<Manager>();
        wasAwakeWhenSeen = seenFromAwake && seenFromAwake->awoken;
    };
    auto second = GameObject::CreateDetached("second");
    Manager* manager = second->AddComponent<Manager>();
    // Both trees join the scene, still asleep, before either is woken. If first woke before second
    // was attached, its Awake would find no Manager.
    GameObject* firstRoot = engine::Lifecycle::AttachTree(std::move(first), scene, nullptr, false);
    GameObject* secondRoot =
        engine::Lifecycle::AttachTree(std::move(second), scene, nullptr, false);
    engine::Lifecycle::Wake(*firstRoot);
    engine::Lifecycle::Wake(*secondRoot);
    EXPECT_EQ(seenFromAwake, manager);
    EXPECT_FALSE(wasAwakeWhenSeen);
    EXPECT_TRUE(manager->awoken);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveTheirSceneAndNonRootsAreRefused) {
    engine::Scene& level = GetEngine().CreateScene("Level");
    // New objects go into the active scene, so this must precede the Create calls for them to
    // belong to the level.
    GetEngine().SetActiveScene(level);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child", keeper->GetTransform());
    GameObject* other = GameObject::Create("other");
    Ref<GameObject> otherRef(other);
    {
        engine::ScopedLogCapture capture;
        // A child cannot be made persistent on its own: the call only warns, and the child stays
        // under keeper.
        engine::DontDestroyOnLoad(child);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "root"));
    }
    // Moving the root takes its children along, so keeper/child can still be found once the level
    // is destroyed, while other is gone with it.
    engine::DontDestroyOnLoad(keeper);
    GetEngine().DestroyScene(level);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(GameObject::Find("keeper/child"), child);
    EXPECT_EQ(child->GetScene(), &GetEngine().GetPersistentScene());
}

}  // namespace
