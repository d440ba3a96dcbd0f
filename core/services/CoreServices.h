#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/events/Event.h"
#include "engine/codec/JsonTree.h"

namespace engine {
class Component;
}

// What the facades and the start-up object need of the framework's own services (save data, use
// statistics, device services, interface, input, connectivity, web resources). The services
// implement these; the program hands their factories to the start-up object. Main thread only.
namespace QvCore::Services {

// Save buckets. Note the argument order: (key, sub-key, default or value); an empty sub-key
// means the key alone.
class ISaveDataManager {
public:
    // A stored dictionary as its two parallel JSON arrays.
    struct JsonPairs {
        engine::JsonTree keys = engine::JsonTree::array();
        engine::JsonTree values = engine::JsonTree::array();
    };

    virtual ~ISaveDataManager() = default;

    virtual int GetInt(const std::string& key, const std::string& subKey, int defaultValue) = 0;
    virtual std::int64_t GetLong(const std::string& key, const std::string& subKey,
                                 std::int64_t defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& subKey,
                                  const std::string& defaultValue) = 0;
    virtual bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) = 0;
    virtual float GetFloat(const std::string& key, const std::string& subKey,
                           float defaultValue) = 0;
    virtual void SetInt(const std::string& key, const std::string& subKey, int value) = 0;
    virtual void SetLong(const std::string& key, const std::string& subKey, std::int64_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& subKey,
                           const std::string& value) = 0;
    virtual void SetBool(const std::string& key, const std::string& subKey, bool value) = 0;
    virtual void SetFloat(const std::string& key, const std::string& subKey, float value) = 0;

    // The stored list's items as a JSON array; an empty array when nothing readable is stored.
    virtual engine::JsonTree GetList(const std::string& key, const std::string& subKey) = 0;
    virtual void SetList(const std::string& key, const std::string& subKey,
                         const engine::JsonTree& items) = 0;
    // The stored dictionary's pairs; as far as they could be read.
    virtual JsonPairs GetDictionary(const std::string& key, const std::string& subKey) = 0;
    virtual void SetDictionary(const std::string& key, const std::string& subKey,
                               const JsonPairs& pairs) = 0;
    virtual void DeleteKey(const std::string& key, const std::string& subKey) = 0;

    // Writes every changed bucket.
    virtual void Save() = 0;
    virtual void DoOnApplicationPause(bool pause) = 0;
    virtual void DoOnApplicationQuit() = 0;
};

// Boots, sessions and plays. Times are milliseconds since 1 January 1970 UTC, durations
// milliseconds.
class IUseStatsManager {
public:
    virtual ~IUseStatsManager() = default;
    virtual void DoOnApplicationPause(bool pause) = 0;
    // One more play, this boot and in total; raises CoreEvents' new-play event.
    virtual void RecordANewPlay() = 0;

    virtual int GetNumberOfBoots() = 0;
    virtual int GetNumberOfBootsThisVersion() = 0;
    virtual int GetNumberOfSessions() = 0;
    virtual int GetNumberOfSessionsThisVersion() = 0;
    virtual int GetTotalNumberOfPlays() = 0;
    virtual int GetNumberOfPlaysThisBoot() = 0;
    virtual int GetInterstitialsWatched() = 0;
    virtual std::int64_t GetInstallTime() = 0;
    virtual std::int64_t GetLastSessionFinishedTimeStamp() = 0;
    virtual std::int64_t GetSessionStartTime() = 0;
    virtual std::int64_t GetTimeSinceSessionStartTime() = 0;
    virtual std::int64_t GetTimeSinceInstallTime() = 0;
    // Up to the last pause, plus the running session while not paused.
    virtual std::int64_t GetAccumulativeSessionTime() = 0;
    virtual std::int64_t GetAccumulativeSessionTimeSeconds() = 0;
    // True when the running version is not the one first installed.
    virtual bool GetHasBeenUpdated() = 0;
    // Whole days elapsed since the install time.
    virtual int NumberOfDaysSinceInstall() = 0;
    // Calendar days between the install date and today, both on the device's local clock.
    virtual int NumberOfDaysSinceInstallIgnoringTime() = 0;
};

// The device's answers.
class IDeviceSettings {
public:
    virtual ~IDeviceSettings() = default;
    virtual std::string GetLanguageCode() = 0;
    virtual std::string GetRegion() = 0;
    virtual bool IsHardIDFAAvailable() = 0;
    virtual bool IsSoftIDFAAvailable() = 0;
    virtual bool HasStoragePermission() = 0;
};

// The component that owns the device-settings object.
class IDeviceSettingsManager {
public:
    virtual ~IDeviceSettingsManager() = default;
    // nullptr while the platform's object does not exist.
    virtual IDeviceSettings* Settings() = 0;
};

// The native event relay component.
class IAppDelegateLoudspeaker {
public:
    virtual ~IAppDelegateLoudspeaker() = default;
    virtual void SetReadyForMessages() = 0;
    // The relay's static memory-warning event (one event shared by every relay).
    virtual Events::Event<>& ReceivedMemoryWarning() = 0;
};

// Local notifications; the start-up object creates none.
class ILocalPushNotificationManager {
public:
    virtual ~ILocalPushNotificationManager() = default;
    virtual bool HasBackend() const = 0;
    // The notification's identifier.
    virtual int SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                          const std::string& messageBody,
                                          const std::string& cancelKey) = 0;
    virtual void DoOnApplicationFocus(bool hasFocus) = 0;
};

// What the start-up object reads of the scene's core UI interface component.
class ICoreUIDelegate {
public:
    virtual ~ICoreUIDelegate() = default;
    // The current canvas component, or nullptr.
    virtual engine::Component* GetCanvas() = 0;
};

// The splash component on the start-up object.
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    virtual void Initialise() = 0;
};

// The info pop-up and the current canvas.
class ICoreUI {
public:
    virtual ~ICoreUI() = default;
    virtual void ShowInfoPopUp(std::function<void()> closedCallback,
                               const std::string& overrideBodyText) = 0;
    virtual engine::Component* GetCanvas() = 0;
    virtual void SetCanvas(engine::Component* canvas) = 0;
    virtual void SetCanvasDontDestroy() = 0;
};

// Gated touch input (a component).
class IInputController {
public:
    virtual ~IInputController() = default;
    virtual bool GetMouseButtonDown(int fingerIndex) = 0;
    virtual bool GetMouseButtonUp(int fingerIndex) = 0;
    virtual bool GetMouseButton(int fingerIndex) = 0;
};

// Connectivity.
class INetworkSettingsManager {
public:
    virtual ~INetworkSettingsManager() = default;
    // True when play may go on; false when the force-connection pop-up was shown instead.
    virtual bool CheckCanPlay(std::function<void()> closeCallback) = 0;
    virtual bool IsInAirplaneMode() = 0;
};

// The tracking-permission manager.
class IIDFAManager {
public:
    using Callback = std::function<void()>;
    virtual ~IIDFAManager() = default;
    virtual void TryShowIDFAPopUp(Callback callback) = 0;
    virtual bool IsIDFAAnswered() = 0;
    virtual bool IsIDFARejected() = 0;
    virtual void TryShowSoftIDFAPopUp(Callback callback) = 0;
    virtual void TryShowHardIDFAPopUp(Callback callback) = 0;
    virtual void TryShowUsingTimeDelay(Callback callback) = 0;
    virtual void SetExistingTrackingEnabled() = 0;
};

// Downloaded files kept in the data folder.
class IWebResourcesManager {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetWebResourceCacheFinished(const std::string& resourceId, bool succeeded) = 0;
    };

    virtual ~IWebResourcesManager() = default;
    virtual void CacheResource(const std::string& url, const std::string& resourceId,
                               IDelegate* del) = 0;
    // The resource file's path, or empty when it is not held.
    virtual std::string GetCachedResource(const std::string& url) = 0;
    virtual bool IsResourceCached(const std::string& url, bool updateTimeStamp) = 0;
};

}  // namespace QvCore::Services
