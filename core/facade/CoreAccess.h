/*
 * Declares one facade object over nine separately injected services and defines the typed
 * collection accessors as templates. Scalar save-data calls are plain forwards, while lists and
 * dictionaries are converted here between C++ types and engine::JsonTree before or after the
 * service call. The template bodies stay in the header because they are instantiated for the
 * caller's own types. Conversion failures are caught inside these templates, but with different
 * results: a list read is all or nothing, a dictionary read may be partial, and a failed write
 * leaves the service uncalled.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/AccessBase.h"
#include "core/services/CoreServices.h"
#include "engine/object/Ref.h"

namespace QvCore::Facade {

// The framework's core services behind the facade: save data, use statistics, device, interface,
// connectivity, input, tracking permission, web resources. Without the save-data service reads
// give the caller's default and writes are dropped. Main thread only.
class CoreAccess : public AccessBase {
public:
    // Leaves the service pointers empty, so an object built this way answers with fallbacks or
    // goes through Require with null.
    CoreAccess() : AccessBase("Core") {}
    CoreAccess(
        std::shared_ptr<Services::ISaveDataManager> saveDataManager,
        std::shared_ptr<Services::IUseStatsManager> useStatsManager,
        engine::Ref<Services::IDeviceSettingsManager> deviceSettingsManager,
        std::shared_ptr<Services::ILocalPushNotificationManager> localPushNotificationManager,
        std::shared_ptr<Services::ICoreUI> coreUI,
        std::shared_ptr<Services::INetworkSettingsManager> networkSettingsManager,
        std::shared_ptr<Services::IWebResourcesManager> webResourcesManager,
        engine::Ref<Services::IInputController> inputController,
        std::shared_ptr<Services::IIDFAManager> idfaManager);

    // nullptr without the service.
    Services::IUseStatsManager* GetUseStats() const { return m_useStatsManager.get(); }

    // The sub key comes last, so passing one means spelling out the default too: GetInt("a", 0,
    // "b"). In GetList and GetDictionary, which have no default, the sub key is the second
    // argument.
    int GetInt(const std::string& bucketKey, int defaultValue = 0, const std::string& subKey = {});
    std::int64_t GetLong(const std::string& bucketKey, std::int64_t defaultValue = 0,
                         const std::string& subKey = {});
    // GetString("a", "b") reads bucket a with default b; it does not read sub key b.
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue = {},
                          const std::string& subKey = {});
    // A string literal in second place would convert to the bool default true, so a sub key has to
    // be the third argument.
    bool GetBool(const std::string& bucketKey, bool defaultValue = false,
                 const std::string& subKey = {});
    float GetFloat(const std::string& bucketKey, float defaultValue = 0.0f,
                   const std::string& subKey = {});
    void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    void SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey = {});
    void SetString(const std::string& bucketKey, const std::string& value,
                   const std::string& subKey = {});
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});

    // A new empty list without the service or when the items do not read as T.
    template <class T>
    std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = {});
    template <class T>
    void SetList(const std::string& bucketKey, const std::vector<T>& list,
                 const std::string& subKey = {});
    // The pairs read before the first that does not convert; empty without the service.
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = {});
    template <class K, class V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary,
                       const std::string& subKey = {});
    void DeleteKey(const std::string& bucketKey, const std::string& subKey = {});
    void SaveBucketData();

    // Empty without a device-settings manager; needs the device-settings object once it exists.
    std::string DeviceGetLanguageCode();
    std::string DeviceGetRegion();
    void CreateLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                     const std::string& messageBody, const std::string& cancelKey);

    void ShowPopUpInfo(std::function<void()> closedCallback = {},
                       const std::string& overrideBodyText = {});
    // Null without the interface service. The pointer is not owned by the caller.
    engine::Component* GetCanvas();
    void SetCanvas(engine::Component* canvas);
    void SetCanvasDontDestroy();

    // The callbacks of these four methods are run by the manager if at all; the facade does not
    // call them itself.
    void TryShowIDFAPopUp(std::function<void()> callback);
    bool IsIDFAAnswered();
    bool IsIDFARejected();
    void TryShowIDFASoftPopUp(std::function<void()> callback);
    void TryShowIDFAHardPopUp(std::function<void()> callback);
    void TryShowIDFAUsingTimeBomb(std::function<void()> callback);
    bool IsIDFAHardPopUpAvailable();
    bool IsIDFASoftPopUpAvailable();

    bool CheckForConnectionToPlay(std::function<void()> closedCallback);
    bool IsAirplaneMode();

    // False without an input controller.
    bool GetMouseButtonDown(int fingerIndex);
    bool GetMouseButtonUp(int fingerIndex);
    bool GetMouseButton(int fingerIndex);

    // del is passed on as a raw pointer, and this class neither stores nor deletes it.
    void CacheResource(const std::string& url, const std::string& resourceId,
                       Services::IWebResourcesManager::IDelegate* del);
    std::string GetCachedResource(const std::string& url);
    bool IsResourceCached(const std::string& url);

private:
    // operation is the name of the public method being served, so both checks are made under the
    // name the caller used.
    Services::IDeviceSettings* RequireDeviceSettings(std::string_view operation);

    // Members are initialised in this order, and the constructor's initialiser list matches it.
    // Keep the two in step when adding a service.
    std::shared_ptr<Services::ISaveDataManager> m_saveDataManager;
    std::shared_ptr<Services::IUseStatsManager> m_useStatsManager;
    // This manager and the input controller are held through engine::Ref, not shared_ptr, so the
    // raw pointer comes from Get() with a capital G.
    engine::Ref<Services::IDeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<Services::ILocalPushNotificationManager> m_localPushNotificationManager;
    std::shared_ptr<Services::ICoreUI> m_coreUI;
    engine::Ref<Services::IInputController> m_inputController;
    std::shared_ptr<Services::INetworkSettingsManager> m_networkSettingsManager;
    std::shared_ptr<Services::IIDFAManager> m_idfaManager;
    std::shared_ptr<Services::IWebResourcesManager> m_webResourcesManager;
};

// Converts item by item and gives all or nothing. If the third of three items does not read as T,
// the two already pushed are removed and the caller gets an empty list, the same answer as for a
// missing service.
template <class T>
std::vector<T> CoreAccess::GetList(const std::string& bucketKey, const std::string& subKey) {
    std::vector<T> list;
    if (!m_saveDataManager) {
        return list;
    }
    try {
        for (const engine::JsonTree& item : m_saveDataManager->GetList(bucketKey, subKey)) {
            list.push_back(item.get<T>());
        }
    } catch (const engine::JsonTree::exception&) {
        // Without this the caller would receive a shortened list that looks complete.
        list.clear();
    }
    return list;
}

template <class T>
void CoreAccess::SetList(const std::string& bucketKey, const std::vector<T>& list,
                         const std::string& subKey) {
    if (!m_saveDataManager) {
        return;
    }
    try {
        // The JSON value is built before SetList is entered, so a conversion that throws leaves
        // the stored list untouched. Only JsonTree exceptions are caught; others reach the caller.
        m_saveDataManager->SetList(bucketKey, subKey, engine::JsonTree(list));
    } catch (const engine::JsonTree::exception&) {
        // a list that does not convert stores nothing
    }
}

// Keys and values arrive as two parallel sequences joined by index. Unlike GetList, the pairs read
// before a failure are kept: if the third of three pairs does not convert, the first two are
// returned. A short result therefore does not show how many pairs were stored.
template <class K, class V>
std::map<K, V> CoreAccess::GetDictionary(const std::string& bucketKey, const std::string& subKey) {
    std::map<K, V> dictionary;
    if (!m_saveDataManager) {
        return dictionary;
    }
    const Services::ISaveDataManager::JsonPairs pairs =
        m_saveDataManager->GetDictionary(bucketKey, subKey);
    try {
        for (std::size_t i = 0; i < pairs.keys.size(); ++i) {
            // emplace does not overwrite, so when two stored keys convert to the same K the first
            // one wins: keys 1, 1 with values a, b give 1 to a.
            dictionary.emplace(pairs.keys.at(i).get<K>(), pairs.values.at(i).get<V>());
        }
    } catch (const engine::JsonTree::exception&) {
        // reading stops at the first pair that does not convert
    }
    return dictionary;
}

// Splits the map into the two parallel sequences that GetDictionary joins again. std::map iterates
// in key order, so a map holding 2 to b and 1 to a is passed as keys 1, 2 and values a, b.
template <class K, class V>
void CoreAccess::SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary,
                               const std::string& subKey) {
    if (!m_saveDataManager) {
        return;
    }
    try {
        Services::ISaveDataManager::JsonPairs pairs;
        for (const auto& [key, value] : dictionary) {
            // Key and value must be pushed together, since a pair is recognised only by its shared
            // index.
            pairs.keys.push_back(engine::JsonTree(key));
            pairs.values.push_back(engine::JsonTree(value));
        }
        // Reached only when every pair has converted, so a failure halfway never passes a partial
        // dictionary to the service.
        m_saveDataManager->SetDictionary(bucketKey, subKey, pairs);
    } catch (const engine::JsonTree::exception&) {
        // a dictionary that does not convert stores nothing
    }
}

}  // namespace QvCore::Facade
