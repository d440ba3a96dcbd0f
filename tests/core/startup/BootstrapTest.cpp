/*
 * Wakes a Bootstrap on a new object and compares the shared call log with the exact sequence
 * expected from start-up, pause, quit and memory warnings. UseFakeServices has to come before
 * StartUp, because the factories are read while the object wakes; tests that leave it out check
 * how start-up copes without those services. Many tests clear the log after start-up so that the
 * later comparison holds just the calls under test. Scene fields are set in the callback given to
 * StartUp, which runs while the object is still inactive.
 */
#include "core/startup/Bootstrap.h"

#include "core/facade/Umbrella.h"
#include "core/startup/BootstrapFixture.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"

namespace {

using core_test::BootstrapTest;
using QvCore::Bootstrap;
using QvCore::Umbrella;
using Calls = std::vector<std::string>;

// Compares the whole log, so an extra, missing or moved step fails the test. The second
// AppDelegateLoudspeaker pair after the splash event is expected: start-up makes two relays, one
// early and one late.
TEST_F(BootstrapTest, TheStartUpSequenceRunsEveryStepInItsOrder) {
    UseFakeServices();
    // The game core's step shows as the making of its progress record.
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
        m_log.Add("ProgressManager.Create");
        return nullptr;
    });
    // The input interface must be set before the object wakes; without it the sequence has no
    // QvInputController.Create entry.
    StartUp([](Bootstrap& bootstrap) {
        bootstrap.m_inputInterface =
            bootstrap.GetGameObject()->AddComponent<core_test::InterfaceComponent>();
    });
    // The record factory is static and captured this fixture, so it is emptied before the fixture
    // goes away. Otherwise a later call would use a dangling pointer.
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});

    EXPECT_EQ(m_log.calls, (Calls{
                               "Debugger.Init",
                               "SaveDataManager.Create",
                               "UseStatsManager.Create(saveData)",
                               "AppDelegateLoudspeaker.Create",
                               "AppDelegateLoudspeaker.SetReadyForMessages",
                               "DeviceSettingsManager.Create",
                               "CoreUI.Create",
                               "QvInputController.Create",
                               "NetworkSettingsManager.Create",
                               "QvIDFAManager.Create(device)",
                               "WebResourcesManager.Create",
                               "QvIDFAManager.SetExistingTrackingEnabled",
                               "QvIDFAManager.TryShowIDFAPopUp",
                               "ProgressManager.Create",
                               "ClientABTestSystem.Create",
                               "Server.Create",
                               "PlayerHandler.Create(server,device,ab)",
                               "GameSettingsManager.Create",
                               "AnalyticsManager.Create",
                               "GDPRManager.Create(device)",
                               "AttributionManager.Create",
                               "TextManager.Create",
                               "SplashCompleted(false)",
                               "AppDelegateLoudspeaker.Create",
                               "AppDelegateLoudspeaker.SetReadyForMessages",
                               "RatingsManager.Create",
                               "AudioManager.Create",
                               "HapticsManager.Create",
                           }));
}

TEST_F(BootstrapTest, EveryServiceIsRegisteredAndTheServiceObjectsPersist) {
    UseFakeServices();
    Bootstrap* bootstrap = StartUp([](Bootstrap& startup) {
        startup.m_inputInterface =
            startup.GetGameObject()->AddComponent<core_test::InterfaceComponent>();
    });

    // Ads and CrossPromotion are in the list although the fakes offer no factory for them:
    // start-up registers these two by itself.
    const bool registered[] = {
        Umbrella::Core().IsRegistered(),        Umbrella::GameCore().IsRegistered(),
        Umbrella::Server().IsRegistered(),      Umbrella::GameSettings().IsRegistered(),
        Umbrella::Analytics().IsRegistered(),   Umbrella::GDPR().IsRegistered(),
        Umbrella::Attribution().IsRegistered(), Umbrella::Localisation().IsRegistered(),
        Umbrella::Ads().IsRegistered(),         Umbrella::CrossPromotion().IsRegistered(),
        Umbrella::Rating().IsRegistered(),      Umbrella::Audio().IsRegistered(),
        Umbrella::Haptics().IsRegistered(),
    };
    for (bool each : registered) {
        EXPECT_TRUE(each);
    }
    // The start-up object was created in the active scene, so finding it in the persistent one
    // shows that waking moved it there.
    EXPECT_EQ(bootstrap->GetGameObject()->GetScene(), &GetEngine().GetPersistentScene());
    // One relay object for each of the two AppDelegateLoudspeaker.Create steps.
    EXPECT_EQ(CountPersistentObjectsNamed("AppDelegateLoudspeaker"), 2);
    EXPECT_EQ(CountPersistentObjectsNamed("DeviceSettingsManager"), 1);
    EXPECT_EQ(CountPersistentObjectsNamed("QvInputController"), 1);
    EXPECT_EQ(CountPersistentObjectsNamed("Haptics"), 1);
    // The fake controller answers true to every button query, so true here means that the call
    // went through the facade to it. In the same way "en_GB" comes from the fake device settings.
    EXPECT_TRUE(Umbrella::Core().GetMouseButtonDown(0));
    EXPECT_EQ(Umbrella::Core().DeviceGetLanguageCode(), "en_GB");
}

// Runs with no service factories, so it depends on none being left set by an earlier test.
// Start-up must still get to the splash event, with the missing services left unregistered.
TEST_F(BootstrapTest, TodaysStartUpRegistersTheCoreAndRaisesTheSplashEvent) {
    engine::ScopedLogCapture capture;
    StartUp();

    EXPECT_EQ(m_log.calls, (Calls{"SplashCompleted(false)"}));
    EXPECT_TRUE(Umbrella::Core().IsRegistered());
    EXPECT_TRUE(Umbrella::GameCore().IsRegistered());
    EXPECT_TRUE(Umbrella::Ads().IsRegistered());
    EXPECT_TRUE(Umbrella::CrossPromotion().IsRegistered());
    EXPECT_FALSE(Umbrella::Server().IsRegistered());
    EXPECT_FALSE(Umbrella::Audio().IsRegistered());
    EXPECT_EQ(CountPersistentObjectsNamed("AppDelegateLoudspeaker"), 0);
    // The IDFA step still runs without its manager and leaves a warning in place of a call, which
    // is why the log capture has to be open before StartUp.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Umbrella.Core.TryShowIDFAPopUp"));
}

TEST_F(BootstrapTest, PauseResumeAndQuitReachTheServicesInTheirOrder) {
    UseFakeServices();
    StartUp();
    m_log.Clear();

    GetEngine().SetPaused(true);
    // Losing focus while paused must add nothing: the expected list holds one relay for the pause
    // and one for the resume, with no entries between them.
    GetEngine().SetFocused(false);
    GetEngine().SetPaused(false);
    // Copied before the clear so that the quit calls can be compared on their own.
    const Calls pauses = m_log.calls;
    m_log.Clear();
    GetEngine().Quit();

    // Builds the ten calls of one relay in order, with the flag added to each. The high-priority
    // event comes near the start, after analytics has heard of the suspend, and the low-priority
    // event comes last, so its listeners run after the services.
    const auto relay = [](const std::string& flag) {
        return Calls{"AnalyticsManager.AppSuspendHasBegun" + flag,
                     "HighPriorityPause" + flag,
                     "UseStatsManager.Pause" + flag,
                     "AttributionProvider.Pause" + flag,
                     "AnalyticsManager.Pause" + flag,
                     "SaveDataManager.Pause" + flag,
                     "GameSettingsManager.Pause" + flag,
                     "GDPRManager.Pause" + flag,
                     "Server.Pause" + flag,
                     "LowPriorityPause" + flag};
    };
    Calls expected = relay("(true)");
    for (const std::string& call : relay("(false)")) {
        expected.push_back(call);
    }
    EXPECT_EQ(pauses, expected);
    // Quitting has its own shorter order. Analytics is told of a suspend and flushes its session
    // before the server quits, and the use stats, game settings and GDPR fakes get no call.
    EXPECT_EQ(m_log.calls, (Calls{"AnalyticsManager.AppSuspendHasBegun(true)", "HighPriorityQuit",
                                  "SaveDataManager.Quit", "AnalyticsManager.FlushSession",
                                  "Server.Quit", "LowPriorityQuit"}));
}

// With no services registered, both relays must still raise their high and low priority events
// instead of stopping at the first absent service.
TEST_F(BootstrapTest, TheRelaysSkipAbsentServices) {
    StartUp();
    m_log.Clear();
    GetEngine().SetPaused(true);
    GetEngine().Quit();
    EXPECT_EQ(m_log.calls, (Calls{"HighPriorityPause(true)", "LowPriorityPause(true)",
                                  "HighPriorityQuit", "LowPriorityQuit"}));
}

TEST_F(BootstrapTest, ASecondStartUpObjectInALaterSceneDestroysItselfAndCreatesNothing) {
    UseFakeServices();
    StartUp();
    // Changing the active scene makes StartUp place the second object there, while the first lives
    // on in the persistent scene.
    GetEngine().SetActiveScene(GetEngine().CreateScene("Later"));
    m_log.Clear();

    engine::Ref<Bootstrap> second = StartUp();
    // Checked before a frame runs: the duplicate must already have held back from creating
    // services while it was waking.
    EXPECT_TRUE(m_log.calls.empty());
    // Gives the engine a frame to carry out the destruction; the Ref then reads as false.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(CountPersistentObjectsNamed("Bootstrap"), 1);

    m_log.Clear();
    GetEngine().SetPaused(true);
    // A count of one shows that the duplicate did not hook itself up to the pause relay. With two
    // live start-up objects each call would be logged twice.
    EXPECT_EQ(m_log.Count("SaveDataManager.Pause(true)"), 1);
    EXPECT_EQ(m_log.Count("HighPriorityPause(true)"), 1);
}

// Both fake relays return the same static event, so start-up subscribes to it twice and a single
// Raise gives two unloads.
TEST_F(BootstrapTest, OneMemoryWarningUnloadsUnusedAssetsOncePerRelay) {
    UseFakeServices();
    StartUp();
    m_log.Clear();
    core_test::FakeRelay::MemoryWarning().Raise();
    EXPECT_EQ(m_log.calls, (Calls{"Platform.UnloadUnusedAssets", "Platform.UnloadUnusedAssets"}));
}

TEST_F(BootstrapTest, NoInputInterfaceMeansNoInputControllerAndNoGatedTouch) {
    UseFakeServices();
    StartUp();
    EXPECT_EQ(m_log.Count("QvInputController.Create"), 0);
    EXPECT_EQ(engine::GameObject::Find("QvInputController"), nullptr);
    // The fake controller would answer true, so false is the facade's own answer when no
    // controller exists.
    EXPECT_FALSE(Umbrella::Core().GetMouseButtonDown(0));
    EXPECT_FALSE(Umbrella::Core().GetMouseButton(0));
}

// A splash component on the start-up object.
class FakeSplash final : public engine::Behaviour, public QvCore::Services::ISplashScreen {
    ENGINE_COMPONENT(FakeSplash, "Tests.FakeSplash")
public:
    explicit FakeSplash(core_test::CallLog* log) : m_log(log) {}
    // Logs the call and raises nothing, so a SplashCompleted entry in the log could come just from
    // start-up itself.
    void Initialise() override { m_log->Add("Splash.Initialise"); }

private:
    core_test::CallLog* m_log;
};

// When the start-up object carries a splash component, finishing the splash is left to that
// component. The log must therefore hold the Initialise call and no SplashCompleted(false).
TEST_F(BootstrapTest, ASplashComponentIsInitialisedInsteadOfTheCompletedEvent) {
    Bootstrap* bootstrap = StartUp(
        [this](Bootstrap& startup) { startup.GetGameObject()->AddComponent<FakeSplash>(&m_log); });
    EXPECT_EQ(m_log.calls, (Calls{"Splash.Initialise"}));
    EXPECT_TRUE(bootstrap->m_splashInterface);
}

TEST_F(BootstrapTest, TheSceneOrderSwitchesObjectsOnInListOrderSkippingEmptyEntries) {
    auto makeOrdered = [this](const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Switched off before the Recorder is added, so its Awake and OnEnable wait until start-up
        // switches the object on.
        object->SetActive(false);
        object->AddComponent<testing_support::Recorder>(&m_log, name);
        return engine::Ref<engine::GameObject>(object);
    };
    // Created in the reverse of the listed order, so creation order cannot produce the expected
    // log by chance.
    const engine::Ref<engine::GameObject> second = makeOrdered("Second");
    const engine::Ref<engine::GameObject> first = makeOrdered("First");
    engine::ScopedLogCapture capture;
    StartUp([&](Bootstrap& startup) { startup.m_sceneExecutionOrder = {first, nullptr, second}; });

    // The splash event comes before the list is walked, and each object finishes Awake and
    // OnEnable before the next is switched on.
    EXPECT_EQ(m_log.calls, (Calls{"SplashCompleted(false)", "First.Awake", "First.OnEnable",
                                  "Second.Awake", "Second.OnEnable"}));
    // The index in the message counts from zero, so the null between the two objects is entry 1.
    // It is reported as an error and the walk goes on.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "entry 1 of the scene execution order"));
}

}  // namespace
