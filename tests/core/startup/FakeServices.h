/*
 * Stands in for the services behind the facade with fixed answers and a log of the calls made to
 * them. A fake that logs either derives from Recording or, if it is an engine component, holds one
 * as a member; all of them write to the same CallLog, so calls to different services can be
 * compared as one sequence. Most queries return constants chosen so that a test can tell a call
 * that reached the fake from a default answer. Callbacks passed to the fakes are dropped, so code
 * that waits for one does not go on by itself. FakeServices owns the shared fakes and builds the
 * factories that give them to start-up.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/CoreTest.h"
#include "core/startup/ServiceFactories.h"
#include "support/EngineTest.h"
#include "support/UseCounts.h"

namespace core_test {

using testing_support::CallLog;
namespace Services = QvCore::Services;

// Writes "Name.Call" to the shared log.
class Recording {
public:
    Recording(CallLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Record(const std::string& call) const { m_log->Add(m_name + "." + call); }
    // Static so that code without a Recording can build the same text. WithFlag("Pause", true)
    // gives "Pause(true)", and Record on the server fake turns that into "Server.Pause(true)".
    static std::string WithFlag(const char* call, bool flag) {
        return std::string(call) + (flag ? "(true)" : "(false)");
    }

private:
    // Not owned: the log must outlive every object that records to it.
    CallLog* m_log;
    std::string m_name;
};

// The counts come from the UseCounts base, and the calls that start-up or play can trigger are
// logged on top.
struct FakeUseStats final : testing_support::UseCounts, Recording {
    explicit FakeUseStats(CallLog* log) : Recording(log, "UseStatsManager") {}
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
    void RecordANewPlay() override { Record("RecordANewPlay"); }
};

// Hard IDFA is unavailable and soft IDFA available, so the two queries can be told apart by their
// answers.
struct FakeDeviceSettings final : Services::IDeviceSettings {
    std::string GetLanguageCode() override { return "en_GB"; }
    std::string GetRegion() override { return "GB"; }
    bool IsHardIDFAAvailable() override { return false; }
    bool IsSoftIDFAAvailable() override { return true; }
    bool HasStoragePermission() override { return hasStoragePermission; }
    // Off by default; a test can switch it on at run time, since the getter reads it at each call.
    bool hasStoragePermission = false;
};

// A component, because start-up asks for this service on a host object. It shares ownership of the
// settings, so they stay valid even if the component outlives the FakeServices that made it.
class FakeDeviceSettingsManager final : public engine::Behaviour,
                                        public Services::IDeviceSettingsManager {
    ENGINE_COMPONENT(FakeDeviceSettingsManager, "Tests.FakeDeviceSettingsManager")
public:
    explicit FakeDeviceSettingsManager(std::shared_ptr<FakeDeviceSettings> settings)
        : m_settings(std::move(settings)) {}
    Services::IDeviceSettings* Settings() override { return m_settings.get(); }

private:
    std::shared_ptr<FakeDeviceSettings> m_settings;
};

class FakeRelay final : public engine::Behaviour, public Services::IAppDelegateLoudspeaker {
    ENGINE_COMPONENT(FakeRelay, "Tests.FakeRelay")
public:
    // Recording is a member here, and every relay uses the same name, so the log does not tell two
    // relays apart.
    explicit FakeRelay(CallLog* log) : m_recording(log, "AppDelegateLoudspeaker") {}
    void SetReadyForMessages() override { m_recording.Record("SetReadyForMessages"); }
    QvCore::Events::Event<>& ReceivedMemoryWarning() override { return MemoryWarning(); }
    // One event for all relays, so a test can raise it without finding a relay first. Being
    // static, it also outlasts each test: a subscriber has to unsubscribe before it is destroyed,
    // or the next Raise would call into a dead object.
    static QvCore::Events::Event<>& MemoryWarning() {
        static QvCore::Events::Event<> s_event;
        return s_event;
    }

private:
    Recording m_recording;
};

// Answers true for any button, so a false seen through the facade means that the controller was
// not asked.
class FakeInputController final : public engine::Behaviour, public Services::IInputController {
    ENGINE_COMPONENT(FakeInputController, "Tests.FakeInputController")
public:
    bool GetMouseButtonDown(int) override { return true; }
    bool GetMouseButtonUp(int) override { return true; }
    bool GetMouseButton(int) override { return true; }
};

class FakeHaptics final : public engine::Behaviour, public Services::IHapticsManager {
    ENGINE_COMPONENT(FakeHaptics, "Tests.FakeHaptics")
public:
    explicit FakeHaptics(CallLog* log) : m_recording(log, "HapticsManager") {}
    void Trigger(Services::HapticType type) override {
        // The enum is logged as its number, since std::to_string takes no scoped enum.
        m_recording.Record("Trigger(" + std::to_string(static_cast<int>(type)) + ")");
    }
    // Logs the name alone: the arguments are dropped and the completion callback is not run.
    void TriggerBurst(int, float, Services::HapticType, bool, std::function<void()>) override {
        m_recording.Record("TriggerBurst");
    }
    bool GetSupported() override { return true; }
    bool GetEnabled() override { return true; }
    // Logs the request but stores nothing, so GetEnabled still answers true after
    // SetEnabled(false).
    void SetEnabled(bool enabled) override {
        m_recording.Record(Recording::WithFlag("SetEnabled", enabled));
    }

private:
    Recording m_recording;
};

struct FakeCoreUI final : Services::ICoreUI, Recording {
    explicit FakeCoreUI(CallLog* log) : Recording(log, "CoreUI") {}
    void ShowInfoPopUp(std::function<void()>, const std::string&) override {
        Record("ShowInfoPopUp");
    }
    // Stays null even after SetCanvas, which just logs; callers must cope with having no canvas.
    engine::Component* GetCanvas() override { return nullptr; }
    void SetCanvas(engine::Component*) override { Record("SetCanvas"); }
    void SetCanvasDontDestroy() override { Record("SetCanvasDontDestroy"); }
};

struct FakeNetwork final : Services::INetworkSettingsManager {
    // Play is allowed at once and the callback is left uncalled.
    bool CheckCanPlay(std::function<void()>) override { return true; }
    bool IsInAirplaneMode() override { return false; }
};

struct FakeIDFA final : Services::IIDFAManager, Recording {
    explicit FakeIDFA(CallLog* log) : Recording(log, "QvIDFAManager") {}
    // The callback is ignored, as in the other TryShow methods below. Code that continues from the
    // answer stays where it is, while IsIDFAAnswered reports true from the start.
    void TryShowIDFAPopUp(Callback) override { Record("TryShowIDFAPopUp"); }
    bool IsIDFAAnswered() override { return true; }
    bool IsIDFARejected() override { return false; }
    void TryShowSoftIDFAPopUp(Callback) override { Record("TryShowSoftIDFAPopUp"); }
    void TryShowHardIDFAPopUp(Callback) override { Record("TryShowHardIDFAPopUp"); }
    void TryShowUsingTimeDelay(Callback) override { Record("TryShowUsingTimeDelay"); }
    void SetExistingTrackingEnabled() override { Record("SetExistingTrackingEnabled"); }
};

struct FakeWebResources final : Services::IWebResourcesManager {
    // Stores nothing and does not tell the delegate. The two queries below do not depend on it:
    // "a.png" gives "/cache/a.png" and counts as cached without a call to this method.
    void CacheResource(const std::string&, const std::string&, IDelegate*) override {}
    std::string GetCachedResource(const std::string& url) override { return "/cache/" + url; }
    bool IsResourceCached(const std::string&, bool) override { return true; }
};

struct FakeServer final : Services::IServer, Recording {
    explicit FakeServer(CallLog* log) : Recording(log, "Server") {}
    // No request is sent or kept, and neither the error nor the reply callbacks run. The same key
    // comes back for every request, so it cannot tell two requests apart.
    std::string QueueRequest(std::shared_ptr<QvServer::Server::Request>, const std::string&,
                             Services::ServerErrorCallback, Services::ServerReplyCallback,
                             Services::ServerReplyCallback, std::int64_t, float) override {
        Record("QueueRequest");
        return "queue-key";
    }
    void WriteOutCache(bool threaded) override { Record(WithFlag("WriteOutCache", threaded)); }
    std::string GetPlayerID() override { return playerId; }
    std::string GetInstallID() override { return "install"; }
    std::string GetGameEditionID() override { return "edition"; }
    bool IsCurrentEnvironmentLive() override { return true; }
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
    void DoOnApplicationQuit() override { Record("Quit"); }
    // A test can change this to act as another player, or as one without an id; the other ids are
    // fixed.
    std::string playerId = "player";
};

struct FakeClientAB final : Services::IClientABTestSystem {
    // The result is built from the input, so "shop" gives "shop-A" and a test can see which id was
    // passed on.
    std::string GetGroupIDFromTestID(const std::string& testID) override { return testID + "-A"; }
};

struct FakePlayerHandler final : Services::IPlayerHandler {};

struct FakeGameSettings final : Services::IGameSettingsManager, Recording {
    explicit FakeGameSettings(CallLog* log) : Recording(log, "GameSettingsManager") {}
    // Null stands for settings that have not been loaded, so callers must check before using the
    // result.
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings() override {
        return nullptr;
    }
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
};

struct FakeAnalytics final : Services::IAnalyticsManager, Recording {
    explicit FakeAnalytics(CallLog* log) : Recording(log, "AnalyticsManager") {}
    void AddInstantEvent(std::shared_ptr<Services::ClosedSchema>) override {
        Record("AddInstantEvent");
    }
    void AddOpenEvent(std::shared_ptr<Services::OpenSchema>) override { Record("AddOpenEvent"); }
    void AddOpenDebugEvent(std::shared_ptr<Services::OpenSchema>) override {
        Record("AddOpenDebugEvent");
    }
    // The two fixed keys differ so that a caller's result shows which method was used. The schema
    // is not stored: asking for key 4 afterwards creates a new event instead of joining the one
    // added here.
    int AddOpenEventWithKey(std::shared_ptr<Services::OpenSchema>) override { return 4; }
    int AddOpenDebugEventWithKey(std::shared_ptr<Services::OpenSchema>) override { return 5; }
    std::shared_ptr<Services::OpenSchema> GetOpenOrJoinEvent(
        const Services::OpenSchemaType& type) override {
        // A reference into the map: operator[] adds an empty entry for a new type, and the
        // assignment below fills that same entry. The next call with this type then joins the
        // event instead of creating another.
        std::shared_ptr<Services::OpenSchema>& open = openByClass[type.type];
        if (!open) {
            open = type.create();
        }
        return open;
    }
    std::shared_ptr<Services::OpenSchema> GetOpenOrJoinEventWithKey(
        const Services::OpenSchemaType& type, int key) override {
        std::shared_ptr<Services::OpenSchema>& open = openByKey[key];
        // A key can already hold an event of another type. Returning it would give the caller the
        // wrong schema, so it is replaced, and the map drops its hold on the old one.
        if (!open || !type.matches(*open)) {
            open = type.create();
        }
        return open;
    }
    // Erasing a type that has no open event does nothing, so closing twice is harmless.
    void CloseOpenEvent(const Services::OpenSchemaType& type) override {
        openByClass.erase(type.type);
    }
    // The type is ignored: whatever event is stored under the key goes.
    void CloseOpenEventWithKey(const Services::OpenSchemaType&, int key) override {
        openByKey.erase(key);
    }
    void IncreaseRewardAdOfferedCount() override { Record("IncreaseRewardAdOfferedCount"); }
    void AppSuspendHasBegun(bool suspend) override {
        Record(WithFlag("AppSuspendHasBegun", suspend));
    }
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
    void FlushSession() override { Record("FlushSession"); }

    // Events opened by type and events opened by key are kept apart, so closing one kind leaves
    // the other untouched.
    std::map<std::type_index, std::shared_ptr<Services::OpenSchema>> openByClass;
    std::map<int, std::shared_ptr<Services::OpenSchema>> openByKey;
};

// Consent reads as given, answered and applicable from the start, and SetConsentRecord logs
// without changing those answers.
struct FakeGDPR final : Services::IGDPRManager, Recording {
    explicit FakeGDPR(CallLog* log) : Recording(log, "GDPRManager") {}
    bool HasGivenConsent() override { return true; }
    bool HasAnsweredGDPR() override { return true; }
    bool GDPRApplies() override { return true; }
    void SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord>) override {
        Record("SetConsentRecord");
    }
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
};

// Logs under its own name, so a pause passed to the provider cannot be mistaken for a call to the
// attribution manager.
struct FakeAttributionProvider final : Services::IAttributionProvider, Recording {
    explicit FakeAttributionProvider(CallLog* log) : Recording(log, "AttributionProvider") {}
    void DoOnApplicationPause(bool pause) override { Record(WithFlag("Pause", pause)); }
};

struct FakeAttribution final : Services::IAttributionManager, Recording {
    explicit FakeAttribution(CallLog* log) : Recording(log, "AttributionManager"), provider(log) {}
    // Points at a member, so the pointer is valid as long as this fake lives and must not be
    // deleted by the caller.
    Services::IAttributionProvider* GetAttributionProvider() override { return &provider; }
    void SendLevelAchievedEvent(int level, std::optional<int> score) override {
        // A missing score is written out, so level 3 without one gives
        // "SendLevelAchievedEvent(3,none)" and a score of 0 gives "(3,0)".
        Record("SendLevelAchievedEvent(" + std::to_string(level) + "," +
               (score ? std::to_string(*score) : "none") + ")");
    }
    FakeAttributionProvider provider;
};

struct FakeText final : Services::ITextManager {
    std::string Get(const std::string& key) override {
        // Uses find and not operator[], so looking up an unknown key does not add an empty text
        // that a later lookup would return.
        const auto found = texts.find(key);
        return found == texts.end() ? "-KEY NOT FOUND-" : found->second;
    }
    // Kept for tests to read; it has no effect on Get, which uses one table for all languages.
    void SetCurrentLanguage(const std::string& deviceLanguage) override {
        language = deviceLanguage;
    }
    std::map<std::string, std::string> texts;
    std::string language;
};

struct FakeRatings final : Services::IRatingsManager, Recording {
    explicit FakeRatings(CallLog* log) : Recording(log, "RatingsManager") {}
    void TryShowRatingsPopUp() override { Record("TryShowRatingsPopUp"); }
};

struct FakeAudio final : Services::IAudioManager, Recording {
    // The name can be changed so that two audio fakes on one log stay distinguishable.
    FakeAudio(CallLog* log, std::string name = "AudioManager") : Recording(log, std::move(name)) {}
    void UpdateChannels() override { Record("UpdateChannels"); }
    // Just the channel is logged, and the completion callback does not run, so a played sound does
    // not finish by itself.
    void Play(const QvAudio::AudioClipReference*, int channel, std::uint64_t, bool, bool,
              std::function<void()>, float) override {
        Record("Play(" + std::to_string(channel) + ")");
    }
    void PlayOneShot(const QvAudio::AudioClipReference* clip, int channel, float, float) override {
        // The clip is not part of the log text, so its address is kept for comparison. It is not
        // owned and is good for reading only while the caller's clip exists.
        lastOneShot = clip;
        Record("PlayOneShot(" + std::to_string(channel) + ")");
    }
    // The time is cut to whole seconds, which keeps the text short: 1.9 is logged as 1 and 0.5 as
    // 0. The volume is left out.
    void SetChannelVolumeInTime(int channel, float, float time) override {
        Record("SetChannelVolumeInTime(" + std::to_string(channel) + "," +
               std::to_string(static_cast<int>(time)) + ")");
    }
    void Stop(int channel) override { Record("Stop(" + std::to_string(channel) + ")"); }
    // Null for every channel, so callers have to handle a channel that does not exist.
    QvAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    QvAudio::AudioSoundList* GetAudioSoundList() override { return nullptr; }
    bool GetSFXEnabled() override { return true; }
    void SetSFXEnabled(bool enabled) override { Record(WithFlag("SetSFXEnabled", enabled)); }
    bool GetMusicEnabled() override { return true; }
    void SetMusicEnabled(bool enabled) override { Record(WithFlag("SetMusicEnabled", enabled)); }
    const QvAudio::AudioClipReference* lastOneShot = nullptr;
};

// Logs the unloads.
struct FakePlatform final : QvCore::IStartupPlatform, Recording {
    explicit FakePlatform(CallLog* log) : Recording(log, "Platform") {}
    void UnloadUnusedAssets() override { Record("UnloadUnusedAssets"); }
};

// One fake of every service, and factories that log each creation as "Name.Create" and hand
// the fakes out.
struct FakeServices {
    explicit FakeServices(CallLog* log);
    // Can be called again for another set, but each set refers back to this object and must not be
    // used after it is gone.
    QvCore::ServiceFactories Factories();

    // Borrowed from the test; declare it before this object there, so that it is destroyed after
    // it.
    CallLog* log;
    std::shared_ptr<MemorySaveData> saveData;
    std::shared_ptr<FakeUseStats> useStats;
    std::shared_ptr<FakeDeviceSettings> deviceSettings;
    std::shared_ptr<FakeCoreUI> coreUI;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<FakeIDFA> idfa;
    std::shared_ptr<FakeWebResources> webResources;
    std::shared_ptr<FakeServer> server;
    std::shared_ptr<FakeClientAB> clientAB;
    std::shared_ptr<FakePlayerHandler> playerHandler;
    std::shared_ptr<FakeGameSettings> gameSettings;
    std::shared_ptr<FakeAnalytics> analytics;
    std::shared_ptr<FakeGDPR> gdpr;
    std::shared_ptr<FakeAttribution> attribution;
    std::shared_ptr<FakeText> text;
    std::shared_ptr<FakeRatings> ratings;
    std::shared_ptr<FakeAudio> audio;
    std::shared_ptr<FakePlatform> platform;
};

}  // namespace core_test
