/*
 * Shared fixture for the consent tests: it builds the engine systems, registers the types, fills
 * the service umbrellas with test doubles and loads the authored consent assets. Tests change the
 * doubles through the fixture's members, call StartManager for a run, then read back the heard
 * events, save values, uploads or opened links. The constructor replaces global state such as the
 * wall clock source, the resource root and the analytics switches, and TearDown puts it back. The
 * manager is not created by the constructor, so a test can prepare its conditions first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/device/DeviceSettings.h"
#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/CoreUI.h"
#include "core/ui/CoreUIInterface.h"
#include "engine/content/EngineTypes.h"
#include "engine/net/NetSystem.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/UrlOpener.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "services/CurrentSettings.h"
#include "services/QueueingServer.h"
#include "services/gdpr/GDPREvents.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/GDPRManager.h"
#include "services/gdpr/GDPRTypes.h"
#include "services/localisation/LocalisationTypes.h"
#include "settings/GameSettings.h"
#include "support/UseCounts.h"

namespace gdpr_test {

// In milliseconds, the clock's value until a test moves it.
inline constexpr std::int64_t kStartTime = 1'800'000'000'000;
// This id contains non-zero digits and so permits tracking; the zeroed one below is refused.
inline constexpr const char* kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
inline constexpr const char* kZeroedId = "00000000-0000-0000-0000-000000000000";
// The authored consent data's version.
inline constexpr const char* kVersion = "gdpr_consent_1";

// A device whose region and system prompt the test sets.
class TestDeviceSettings final : public QvCore::Device::DeviceSettings {
public:
    std::string GetRegion() override { return region; }
    bool IsHardIDFAAvailable() override { return hardPrompt; }

    // Stays empty until a test sets it, and the consent rules treat an empty region as one where
    // consent is needed.
    std::string region;
    bool hardPrompt = false;
};

class TestDeviceManager final : public engine::Behaviour,
                                public QvCore::Services::IDeviceSettingsManager {
    ENGINE_COMPONENT(TestDeviceManager, "Tests.GDPR.TestDeviceManager")
public:
    TestDeviceManager() = default;
    // Declaring a copy constructor suppresses the implicit default one, which is why both are
    // written out.
    TestDeviceManager(const TestDeviceManager&) = default;
    QvCore::Services::IDeviceSettings* Settings() override { return &settings; }
    // Held by value, with Settings() returning its address. A test can assign a fresh object to it
    // and pointers handed out earlier remain valid.
    TestDeviceSettings settings;
};

// Texts read as their keys.
class KeyTexts final : public QvCore::Services::ITextManager {
public:
    // Returning the key lets a test check which text was chosen, independent of language and
    // wording.
    std::string Get(const std::string& key) override { return key; }
    void SetCurrentLanguage(const std::string&) override {}
};

using services_test::CurrentSettings;

// A tracking-permission manager whose answer the test sets.
class TestIDFA final : public QvCore::Services::IIDFAManager {
public:
    void TryShowIDFAPopUp(Callback) override {}
    // Answered and rejected share one flag, so this double knows two states: not asked yet, and
    // refused. The prompt methods do nothing and do not call their callbacks.
    bool IsIDFAAnswered() override { return rejected; }
    bool IsIDFARejected() override { return rejected; }
    void TryShowSoftIDFAPopUp(Callback) override {}
    void TryShowHardIDFAPopUp(Callback) override {}
    void TryShowUsingTimeDelay(Callback) override {}
    void SetExistingTrackingEnabled() override {}

    bool rejected = false;
};

// The consent services of a run: save values in memory, use counts, remote settings, a device
// with a region, the consent uploads kept by a queueing server client, key texts, a canvas for
// pop-ups, the authored content and a recording URL opener. The start-up object's consent hook
// names the authored data and template. Each can-track event is heard as "now:<0|1>" or
// "delayed:<0|1>".
class GDPRTest : public core_test::CoreTest {
protected:
    // The old resource root is read in the initialiser list, before the body replaces it, so that
    // TearDown can restore it.
    GDPRTest() : m_previousRoot(engine::Resources::GetRootFolder()) {
        // Types are registered before the authored assets are used, since those contain components
        // and data of these types.
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
        QvGDPR::GDPR::RegisterGDPRTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        // The clock reads the member through this, so advancing "now" in a test takes effect at
        // once, also for a manager already running.
        engine::WallClock::SetSource([this] { return now; });
        GetEngine().AddSystem<engine::UiSystem>();
        // The scripted transport and recording opener keep requests and links inside the test
        // process.
        GetEngine().AddSystem<engine::NetSystem>(std::make_unique<engine::ScriptedTransport>(),
                                                 std::make_unique<engine::RecordingUrlOpener>());
        // The analytics switches are static and would otherwise carry values over from an earlier
        // test.
        engine::EngineAnalytics::Clear();

        engine::GameObject* startup = engine::GameObject::Create("Startup");
        auto* coreUIInterface = startup->AddComponent<QvCore::UI::CoreUIInterface>();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        coreUIInterface->m_canvas = canvas;
        hook = startup->AddComponent<QvGDPR::GDPR::GDPRInterface>();
        // Asset paths are resolved under the resource root set above.
        hook->m_gdprData = engine::AssetRef<QvGDPR::GDPR::GDPRData>("Configs/GDPRData");
        hook->m_prefabGDPR = engine::AssetRef<engine::GameObject>("Prefabs/Popups/PopUpGDPR");
        device = engine::GameObject::Create("Device")->AddComponent<TestDeviceManager>();
        // The null arguments are services that these tests do not supply. The doubles are members
        // with initialisers, so they exist before this body runs.
        QvCore::Umbrella::InitialiseCoreUmbrella(
            saveData, useCounts, device, nullptr,
            QvCore::UI::CoreUI::CreateForStartup(coreUIInterface), nullptr, nullptr, nullptr, idfa);
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(settings);
        QvCore::Umbrella::InitialiseServerUmbrella(server, nullptr, nullptr);
        QvCore::Umbrella::InitialiseLocalisationUmbrella(std::make_shared<KeyTexts>());
    }

    void TearDown() override {
        // The manager goes first, while the hook and device it was given still exist and before
        // the base class tears down.
        manager.reset();
        CoreTest::TearDown();
        // The clock source captured this fixture; left in place it would be called after the
        // fixture is gone.
        engine::WallClock::SetSource({});
        engine::EngineAnalytics::Clear();
        engine::Resources::SetRootFolder(m_previousRoot);
    }

    // Returns the live settings object, so a change is seen without sending a settings event,
    // except by code that acts on that event.
    QvGameSettings::GameSettings::GDPR& Gdpr() { return *settings->document->gdpr; }

    // A new run's manager, with the device's advertising id already known (or not yet).
    QvGDPR::GDPR::GDPRManager& StartManager(const std::string& advertisingId = kAdvertisingId,
                                            bool withHook = true) {
        // The old manager is destroyed before the new one is made, so two of them do not react to
        // the same static events. Clearing the list afterwards leaves just the new run's events in
        // it.
        manager.reset();
        heard.clear();
        // The id is set while no manager exists, so it is found during start-up and does not
        // arrive as a later event. An empty string means not yet known and leaves the settings as
        // they are.
        if (!advertisingId.empty()) {
            device->settings.SetAdvertisingInfo(advertisingId, true);
        }
        // Without the hook the manager gets null and has neither consent data nor a pop-up
        // template from it.
        manager = QvGDPR::GDPR::GDPRManager::CreateForStartup(
            withHook ? engine::Ref<engine::Component>(hook) : nullptr, device);
        return *manager;
    }

    // The consent uploads sent, as "<id>=<status>@<device time>" of each element.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> uploads;
        for (const auto& queued : server->queued) {
            // One request may carry several consents; they are flattened in the order sent. The
            // queue is not emptied, so the result grows over a test.
            for (const auto& element : queued.request->requestData.args["consent_list"]) {
                uploads.push_back(element["consent_id"].get<std::string>() + "=" +
                                  element["status"].get<std::string>() + "@" +
                                  std::to_string(element["device_time"].get<std::int64_t>()));
            }
        }
        return uploads;
    }

    // An empty result means no answer was ever saved, which is different from a saved false.
    std::optional<bool> SavedAgreed(const std::string& id) const {
        const auto found = saveData->values.find(std::string("agreed_") + id);
        return found == saveData->values.end() ? std::nullopt
                                               : std::optional<bool>(found->second.get<bool>());
    }
    std::int64_t SavedTime(const std::string& id) const {
        // Throws when the time was not saved, which fails the test instead of yielding a
        // misleading zero.
        return saveData->values.at(std::string("time_agreed_") + id).get<std::int64_t>();
    }

    engine::RecordingUrlOpener& Opener() {
        // The cast holds because the constructor installed a RecordingUrlOpener in the net system.
        return static_cast<engine::RecordingUrlOpener&>(
            engine::NetSystem::Current()->GetUrlOpener());
    }

    std::int64_t now = kStartTime;
    // Shared with the umbrellas, so changes made here reach the services during a test.
    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
    std::shared_ptr<testing_support::UseCounts> useCounts =
        std::make_shared<testing_support::UseCounts>();
    std::shared_ptr<CurrentSettings> settings = std::make_shared<CurrentSettings>();
    std::shared_ptr<services_test::QueueingServer> server =
        std::make_shared<services_test::QueueingServer>();
    std::shared_ptr<TestIDFA> idfa = std::make_shared<TestIDFA>();
    // The three raw pointers refer to components owned by their game objects, not by the fixture.
    engine::Canvas* canvas = nullptr;
    QvGDPR::GDPR::GDPRInterface* hook = nullptr;
    TestDeviceManager* device = nullptr;
    std::shared_ptr<QvGDPR::GDPR::GDPRManager> manager;
    std::vector<std::string> heard;

private:
    void Hear(const char* name, bool canTrack) {
        heard.push_back(std::string(name) + ":" + (canTrack ? "1" : "0"));
    }

    std::filesystem::path m_previousRoot;
    // The subscriptions are members, so they are active before a manager can be started and catch
    // its start-up events. They are declared after "heard" and thus destroyed before the list they
    // write to.
    QvCore::Events::ScopedSubscription m_canTrack{
        QvGDPR::GDPR::GDPREvents::GDPRCanTrackEvent(),
        QvGDPR::GDPR::GDPREvents::GDPRCanTrackEvent().Subscribe(
            [this](bool canTrack) { Hear("now", canTrack); })};
    QvCore::Events::ScopedSubscription m_delayed{
        QvGDPR::GDPR::GDPREvents::DelayedGDPRCanTrackEvent(),
        QvGDPR::GDPR::GDPREvents::DelayedGDPRCanTrackEvent().Subscribe(
            [this](bool canTrack) { Hear("delayed", canTrack); })};
};

}  // namespace gdpr_test
