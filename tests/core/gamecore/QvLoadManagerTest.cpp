/*
 * Tests the manager that keeps a load open as long as any object is registered with it. Objects
 * are known by their address alone, and each removal is followed by a check for emptiness that
 * raises the closed event. The last test runs this with the real loading screen prefab, from its
 * creation under the canvas to its destruction.
 */
#include "core/gamecore/QvLoadManager.h"

#include "core/gamecore/GameCoreInterface.h"
#include "core/gamecore/QvLoadEvents.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "core/startup/CoreTypes.h"
#include "core/startup/FakeServices.h"
#include "engine/content/EngineTypes.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"

namespace {

using QvGameCore::LoadGame::QvLoadEvents;
using QvGameCore::LoadGame::QvLoadManager;

class QvLoadManagerTest : public core_test::CoreTest {
protected:
    // The event is global, so the scoped subscription takes the listener away with the fixture. It
    // is declared after the counter, which is thus set to 0 before the listener exists and is
    // still there when the listener is removed.
    QvLoadManagerTest()
        : m_closed(QvLoadEvents::LoadScreenClosedEvent(),
                   QvLoadEvents::LoadScreenClosedEvent().Subscribe([this] { ++m_closedCount; })) {}

    QvLoadManager m_manager;
    int m_closedCount = 0;
    QvCore::Events::ScopedSubscription m_closed;
};

TEST_F(QvLoadManagerTest, RegisteringTwiceKeepsOneEntry) {
    // Only the address matters, so a plain int is enough to stand for an object.
    const int splash = 0;
    m_manager.AddObject(&splash);
    m_manager.AddObject(&splash);
    EXPECT_EQ(m_manager.GetRegisteredCount(), 1u);
}

TEST_F(QvLoadManagerTest, TheLoadClosesWhenTheLastObjectUnregistersAndAgainOnAnyLaterEmptyCheck) {
    const int splash = 0;
    // Equal in value to the other one but at its own address, so the manager sees two objects.
    const int settingsWait = 0;
    m_manager.AddObject(&splash);
    m_manager.AddObject(&settingsWait);

    m_manager.UnregisterObject(&splash);
    EXPECT_EQ(m_closedCount, 0);
    m_manager.UnregisterObject(&settingsWait);
    EXPECT_EQ(m_closedCount, 1);
    // This object is already gone, yet the manager checks again whether it is empty and raises the
    // event a second time. Listeners must cope with more than one close.
    m_manager.UnregisterObject(&settingsWait);
    EXPECT_EQ(m_closedCount, 2);
}

TEST_F(QvLoadManagerTest, InitialisingWithoutALoadingScreenTriesTheTrackingPopUpAtOnce) {
    core_test::CallLog log;
    core_test::FakeServices fakes(&log);
    QvCore::Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, fakes.idfa);
    // Without settings and canvas there is no loading screen to wait for, so the pop-up is tried
    // within this call.
    m_manager.Initialise(nullptr, nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"QvIDFAManager.TryShowIDFAPopUp"}));
}

// The shipped loading screen under a canvas, with the settings wait on it.
TEST_F(QvLoadManagerTest, TheLoadingScreenClosesWhenTheLastRegisteredObjectFinishes) {
    // The prefab names its components by type, so the resource folder and the types have to be set
    // up before Initialise loads it.
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::GameObject* canvas = engine::GameObject::Create("CoreCanvas");
    auto* settings =
        engine::GameObject::Create("Startup")->AddComponent<QvGameCore::GameCoreInterface>();
    settings->m_loadingScreenPrefab =
        engine::AssetRef<engine::GameObject>("Prefabs/Popups/LoadingScreen");

    m_manager.Initialise(settings, canvas);
    // This reference turns false once the object is destroyed, which lets the test ask about the
    // screen after it has gone.
    const engine::Ref<engine::GameObject> loadScreen = m_manager.GetLoadScreen();
    ASSERT_TRUE(loadScreen);
    EXPECT_EQ(loadScreen->GetTransform()->GetParent(), canvas->GetTransform());
    EXPECT_NE(loadScreen->GetComponent<QvGameCore::LoadGame::QvLoadGameSettings>(), nullptr);
    // The canvas was created without choosing a scene; after Initialise it is in the persistent
    // one, so the loading screen under it outlives a scene change.
    EXPECT_EQ(canvas->GetScene(), &GetEngine().GetPersistentScene());

    const int splash = 0;
    const int level = 0;
    // The settings wait on the screen does not hold this manager open: the load closes as soon as
    // these two have unregistered.
    m_manager.AddObject(&splash);
    m_manager.AddObject(&level);
    m_manager.UnregisterObject(&splash);
    Frames(1);
    EXPECT_TRUE(loadScreen);
    m_manager.UnregisterObject(&level);
    EXPECT_EQ(m_closedCount, 1);
    // The event comes at once, inside UnregisterObject, while the destruction of the screen is
    // seen one frame later.
    Frames(1);
    EXPECT_FALSE(loadScreen);
    EXPECT_EQ(m_manager.GetLoadScreen(), nullptr);
}

}  // namespace
