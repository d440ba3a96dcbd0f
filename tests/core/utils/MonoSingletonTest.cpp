/*
 * Checks how a MonoSingleton finds, creates and keeps its one instance. An instance can come from
 * a component placed in a scene or from the first access, and either way it moves to the
 * persistent scene and runs Init once. CountingManager logs its Init and instance wake, and two
 * small behaviours ask for the instance at awkward moments: during another component's wake and
 * while the application quits.
 */
#include "core/utils/MonoSingleton.h"

#include "core/CoreTest.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"

namespace {

using testing_support::CallLog;

// A manager that counts its Init and instance wakes in a log owned by the test.
class CountingManager : public QvCore::Utils::MonoSingleton<CountingManager> {
    ENGINE_COMPONENT(CountingManager, "Tests.Managers.CountingManager")
public:
    CountingManager() = default;
    // Init can run inside Instance() before a test holds any pointer to the manager, so the log is
    // reached through a static. It must be set before the first instance wakes.
    static inline CallLog* s_log = nullptr;
    // IsTemporaryInstance as the last Init saw it.
    static inline bool s_temporaryAtInit = false;

protected:
    void Init() override {
        s_log->Add("Init");
        s_temporaryAtInit = IsTemporaryInstance();
    }
    void OnInstanceAwake() override { s_log->Add("InstanceAwake"); }
};

class SpecialManager final : public CountingManager {
    ENGINE_COMPONENT(SpecialManager, "Tests.Managers.SpecialManager")
public:
    SpecialManager() = default;
};

// Asks for the manager while the application quits.
class QuitProbe final : public engine::Behaviour {
    ENGINE_COMPONENT(QuitProbe, "Tests.QuitProbe")
public:
    explicit QuitProbe(bool* created) : m_created(created) {}
    // The answer goes out through a pointer owned by the test, so it can be read after the engine
    // has quit.
    void OnApplicationQuit() override { *m_created = CountingManager::Instance() != nullptr; }

private:
    bool* m_created;
};

// Asks for the manager at its own wake.
class AskingBehaviour final : public engine::Behaviour {
    ENGINE_COMPONENT(AskingBehaviour, "Tests.AskingBehaviour")
public:
    explicit AskingBehaviour(CountingManager** found) : m_found(found) {}
    void Awake() override { *m_found = CountingManager::Instance(); }

private:
    CountingManager** m_found;
};

class MonoSingletonTest : public core_test::CoreTest {
protected:
    // Each test points the static at its own log, so no calls carry over from the test before.
    MonoSingletonTest() { CountingManager::s_log = &m_log; }

    // A manager placed on an object of the active scene.
    CountingManager* PlaceManager(const std::string& objectName) {
        return engine::GameObject::Create(objectName)->AddComponent<CountingManager>();
    }

    CallLog m_log;
};

TEST_F(MonoSingletonTest, AManagerInASceneIsTheInstanceFromItsWakeAndPersists) {
    EXPECT_FALSE(CountingManager::Exist());
    CountingManager* placed = PlaceManager("Managers");

    EXPECT_TRUE(CountingManager::Exist());
    EXPECT_EQ(CountingManager::Instance(), placed);
    EXPECT_FALSE(placed->IsTemporaryInstance());
    EXPECT_FALSE(CountingManager::s_temporaryAtInit);
    EXPECT_EQ(placed->GetGameObject()->GetScene(), &GetEngine().GetPersistentScene());
    // Init comes before the instance wake, and both have run by the time AddComponent returns.
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"Init", "InstanceAwake"}));
}

TEST_F(MonoSingletonTest, ASecondCopyInALaterSceneRemovesItsOwnComponentOnly) {
    CountingManager* first = PlaceManager("Managers");
    engine::Scene& later = GetEngine().CreateScene("Later");
    // New objects go to the active scene, so this puts the copy in the later one.
    GetEngine().SetActiveScene(later);

    engine::GameObject* copyObject = engine::GameObject::Create("MoreManagers");
    // The copy removes itself while it wakes, so AddComponent has no component to return. Callers
    // must be ready for null when an instance already exists.
    EXPECT_EQ(copyObject->AddComponent<CountingManager>(), nullptr);

    EXPECT_TRUE(copyObject->IsAlive());
    EXPECT_EQ(copyObject->GetComponent<CountingManager>(), nullptr);
    EXPECT_EQ(copyObject->GetScene(), &later);
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_EQ(m_log.Count("Init"), 1);
    EXPECT_EQ(m_log.Count("InstanceAwake"), 1);
}

TEST_F(MonoSingletonTest, AccessWithoutAnInstanceCreatesOneNamedAfterTheDottedTypeName) {
    CountingManager* created = CountingManager::Instance();

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject()->GetName(), "Tests.Managers.CountingManager");
    EXPECT_TRUE(created->IsTemporaryInstance());
    EXPECT_TRUE(CountingManager::s_temporaryAtInit) << "known before Init runs";
    EXPECT_EQ(created->GetGameObject()->GetScene(), &GetEngine().GetPersistentScene());
    EXPECT_EQ(m_log.Count("Init"), 1);
}

TEST_F(MonoSingletonTest, InitRunsOnceAcrossAccessesAndSceneLoads) {
    CountingManager* instance = CountingManager::Instance();
    CountingManager::Instance();
    CountingManager::Touch();

    engine::Scene& first = *GetEngine().GetActiveScene();
    engine::Scene& next = GetEngine().CreateScene("Next");
    // The next scene becomes active before the first is destroyed. The manager outlives that scene
    // because it sits in the persistent one.
    GetEngine().SetActiveScene(next);
    GetEngine().DestroyScene(first);
    Frames(2);

    EXPECT_EQ(CountingManager::Instance(), instance);
    EXPECT_EQ(m_log.Count("Init"), 1);
}

TEST_F(MonoSingletonTest, AccessFindsAnInstanceWhoseObjectIsWakingBeforeItsOwnWake) {
    engine::GameObject* object = engine::GameObject::Create("Waking");
    // Both components must be in place before either wakes, so the object stays inactive until
    // they are added.
    object->SetActive(false);
    CountingManager* found = nullptr;
    // This component is added first and so wakes first, asking for a manager whose own wake has
    // not run yet.
    object->AddComponent<AskingBehaviour>(&found);
    CountingManager* manager = object->AddComponent<CountingManager>();

    object->SetActive(true);

    EXPECT_EQ(found, manager);
    EXPECT_EQ(CountingManager::Instance(), manager);
    // The early access must not cause a second Init when the manager's own wake follows.
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"Init", "InstanceAwake"}));
}

TEST_F(MonoSingletonTest, TypedAccessCreatesTheSubclass) {
    CountingManager* created = CountingManager::GetTypedInstance<SpecialManager>();

    EXPECT_NE(dynamic_cast<SpecialManager*>(created), nullptr);
    // The untyped access then returns the same object, so the subclass fills the one shared slot.
    EXPECT_EQ(CountingManager::Instance(), created);
    EXPECT_EQ(m_log.Count("Init"), 1);
}

TEST_F(MonoSingletonTest, AccessWhileQuittingCreatesNothing) {
    // Starting from true means that false can only come from the probe having run and received
    // null.
    bool created = true;
    engine::GameObject::Create("Probe")->AddComponent<QuitProbe>(&created);
    GetEngine().Quit();

    EXPECT_FALSE(created);
    EXPECT_EQ(m_log.Count("Init"), 0);
}

}  // namespace
