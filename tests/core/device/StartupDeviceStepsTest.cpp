/*
 * Runs the whole start-up with real device services placed over the fakes, and checks what it does
 * to the device: how many relays it creates, how it reacts to a memory warning, and when it asks
 * for the storage permission. Whether the question was already asked is kept in the preferences,
 * so the fixture can end a run and begin the next one on the same preferences file. Service
 * factories have to be set before StartUp, and the decision to ask falls in the first frame after
 * it.
 */
#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DesktopPlugins.h"
#include "core/device/DeviceFactories.h"
#include "core/startup/BootstrapFixture.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/object/Objects.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

using QvCore::Bootstrap;
using QvCore::Umbrella;
using Calls = std::vector<std::string>;

constexpr const char* kStorage = Bootstrap::STORAGE_PERMISSION;

// The start-up object over the fakes, with the engine's device, the desktop plug-ins and a
// preferences store in a fresh folder.
class StartupDeviceStepsTest : public core_test::BootstrapTest {
protected:
    // The plug-ins are installed on the device, so device has to stay declared before them. The
    // store is opened in the body because it needs the folder, which is built after both.
    StartupDeviceStepsTest()
        : device(GetEngine().AddSystem<engine::DeviceSystem>(device_test::TestDeviceInfo())),
          plugins(QvCore::Device::DesktopPlugins::Install(device, {.languageTag = "en-GB"})) {
        OpenPreferences();
    }
    // Unbinding comes first because the store is destroyed right after this body, and Preferences
    // would be left with a dangling pointer.
    ~StartupDeviceStepsTest() override { engine::Preferences::Unbind(); }

    // Unbinds before the assignment below destroys the old store. The path stays the same, so
    // values saved earlier are read back.
    void OpenPreferences() {
        engine::Preferences::Unbind();
        store = std::make_unique<engine::PreferencesStore>(folder / "preferences.db");
        engine::Preferences::Bind(store.get());
    }
    // The end of a run and the start of the next: preferences saved and read back, a new
    // facade, and the desktop's permissions as a new process finds them.
    void Restart(Bootstrap* bootstrap) {
        // Only what is saved here survives, since OpenPreferences reads the file into a new store.
        ASSERT_TRUE(store->Save());
        engine::DestroyImmediate(bootstrap->GetGameObject());
        // Start-up leaves other persistent objects, such as the relays; left in place, they would
        // add to those of the next run.
        for (engine::GameObject* root : GetEngine().GetPersistentScene().GetRootGameObjects()) {
            engine::DestroyImmediate(root);
        }
        Umbrella::Reset();
        OpenPreferences();
        // A fresh object drops the grants and sets the request counts back to 0.
        device.GetPermissions() = engine::Permissions();
    }
    QvCore::ServiceFactories DeviceFactories() {
        QvCore::ServiceFactories factories = m_fakes.Factories();
        // Applied after the fakes, so the device services replace their fake counterparts while
        // the rest stays fake.
        QvCore::Device::UseDeviceServices(factories);
        return factories;
    }

    engine::DeviceSystem& device;
    QvCore::Device::DesktopPlugins plugins;
    storage_test::TempFolder folder;
    std::unique_ptr<engine::PreferencesStore> store;
};

TEST_F(StartupDeviceStepsTest, TwoRelaysStartThePluginTwiceAndAMemoryWarningUnloadsTwice) {
    Bootstrap::SetServiceFactories(DeviceFactories());
    int readyAnnouncements = 0;
    int warnings = 0;
    using Relay = QvCore::Device::AppDelegateLoudspeaker;
    // Readiness is announced during StartUp, so a later subscription would miss it.
    QvCore::Events::ScopedSubscription ready(
        Relay::ApplicationReadyToRecieveMessages(),
        Relay::ApplicationReadyToRecieveMessages().Subscribe([&] { ++readyAnnouncements; }));
    StartUp();
    QvCore::Events::ScopedSubscription warning(
        Relay::ReceivedMemoryWarningEvent(),
        Relay::ReceivedMemoryWarningEvent().Subscribe([&] { ++warnings; }));

    EXPECT_EQ(CountPersistentObjectsNamed("AppDelegateLoudspeaker"), 2);
    EXPECT_EQ(CountPersistentObjectsNamed("DeviceSettingsManager"), 1);
    EXPECT_EQ(readyAnnouncements, 2);
    EXPECT_EQ(plugins.broadcast->GetStartCount(), 2);
    // Drops the calls logged by start-up, so the unloads counted below belong to the memory
    // warning alone.
    m_log.Clear();

    plugins.broadcast->Broadcast("_BroadcastUIApplicationDidReceiveMemoryWarningNotification");
    Frames(1);
    EXPECT_EQ(warnings, 1);
    // One message raises the shared event once, yet two unloads follow it.
    EXPECT_EQ(m_log.Count("Platform.UnloadUnusedAssets"), 2);
    EXPECT_EQ(Umbrella::Core().DeviceGetLanguageCode(), "en_GB");
    EXPECT_EQ(Umbrella::Core().DeviceGetRegion(), "GB");
}

TEST_F(StartupDeviceStepsTest, TheStoragePermissionIsAskedOnTheFirstStartOnly) {
    Bootstrap::SetServiceFactories(DeviceFactories());
    Bootstrap* bootstrap = StartUp();
    // StartUp itself does not ask; the first frame does, and the frames after it do not ask again.
    EXPECT_EQ(device.GetPermissions().RequestCount(kStorage), 0);
    Frames(1);
    EXPECT_EQ(engine::Preferences::GetInt(Bootstrap::PERMISSIONS_ASKED_KEY), 1);
    EXPECT_EQ(device.GetPermissions().RequestCount(kStorage), 1);
    Frames(3);
    EXPECT_EQ(device.GetPermissions().RequestCount(kStorage), 1);

    // These are the second and third runs. Restart has taken the permission away, so the saved key
    // alone keeps the question from being asked again.
    for (int run = 0; run < 2; ++run) {
        Restart(bootstrap);
        bootstrap = StartUp();
        Frames(2);
        EXPECT_EQ(engine::Preferences::GetInt(Bootstrap::PERMISSIONS_ASKED_KEY), 1);
        EXPECT_EQ(device.GetPermissions().RequestCount(kStorage), 0) << "run " << run + 2;
    }
}

// An askedAfter of 0 means that the key must be absent, not that a 0 is stored.
struct PermissionCase {
    const char* name;
    bool deviceHasPermission;
    bool platformGranted;
    int askedBefore;
    int askedAfter;
    bool requested;
};

TEST_F(StartupDeviceStepsTest, TheFirstFrameAppliesTheAudioChannelsThenDecidesTheAsk) {
    // A grant by the platform still sets the key to 1 but sends no request. When the device
    // settings report the permission themselves, the key is not even written.
    const PermissionCase cases[] = {
        {"first start, missing", false, false, 0, 1, true},
        {"first start, granted by the platform", false, true, 0, 1, false},
        {"later start", false, false, 1, 1, false},
        {"device has it", true, false, 0, 0, false},
    };
    // The cases set the answer of HasStoragePermission directly, which only the fake device
    // settings allow.
    UseFakeServices();
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_fakes.deviceSettings->hasStoragePermission = c.deviceHasPermission;
        device.GetPermissions() = engine::Permissions();
        if (c.platformGranted) {
            device.GetPermissions().Grant(kStorage);
        }
        engine::Preferences::DeleteAll();
        if (c.askedBefore != 0) {
            engine::Preferences::SetInt(Bootstrap::PERMISSIONS_ASKED_KEY, c.askedBefore);
        }
        Bootstrap* bootstrap = StartUp();
        // Start-up logs calls of its own; without them the comparison below shows exactly what the
        // first frame did.
        m_log.Clear();

        Frames(1);
        EXPECT_EQ(m_log.calls, Calls{"AudioManager.UpdateChannels"});
        EXPECT_EQ(engine::Preferences::GetInt(Bootstrap::PERMISSIONS_ASKED_KEY), c.askedAfter);
        // GetInt gives 0 for a missing key as well, so HasKey is needed to show that nothing was
        // written.
        EXPECT_EQ(engine::Preferences::HasKey(Bootstrap::PERMISSIONS_ASKED_KEY), c.askedAfter != 0);
        EXPECT_EQ(device.GetPermissions().RequestCount(kStorage), c.requested ? 1 : 0);

        // The next case calls StartUp again in the same engine, so this bootstrap and the facade
        // have to go first.
        engine::DestroyImmediate(bootstrap->GetGameObject());
        Umbrella::Reset();
    }
}

}  // namespace
