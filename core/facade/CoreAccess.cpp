/*
 * Forwards facade calls to the service that was injected for each area. A missing service is
 * handled in one of two ways: some methods test the pointer themselves and quietly fall back,
 * while others first pass it to Require together with the operation's name. Both ways test the
 * pointer before using it, so a null ends in a default, an empty or false result, or no action.
 * Device settings need two steps, the manager and then the settings object it supplies. Save-data
 * calls also change the argument order on their way to the service.
 */
#include "core/facade/CoreAccess.h"

namespace QvCore::Facade {

using namespace QvCore::Services;

// The parameters come in a different order from the members: the input controller is next to last
// here but is stored before the network manager. The initialisers follow the declaration order in
// the class, which is the order C++ uses whatever is written here. Null pointers are accepted,
// since the methods test for them when called.
CoreAccess::CoreAccess(std::shared_ptr<ISaveDataManager> saveDataManager,
                       std::shared_ptr<IUseStatsManager> useStatsManager,
                       engine::Ref<IDeviceSettingsManager> deviceSettingsManager,
                       std::shared_ptr<ILocalPushNotificationManager> localPushNotificationManager,
                       std::shared_ptr<ICoreUI> coreUI,
                       std::shared_ptr<INetworkSettingsManager> networkSettingsManager,
                       std::shared_ptr<IWebResourcesManager> webResourcesManager,
                       engine::Ref<IInputController> inputController,
                       std::shared_ptr<IIDFAManager> idfaManager)
    : AccessBase("Core"),
      m_saveDataManager(std::move(saveDataManager)),
      m_useStatsManager(std::move(useStatsManager)),
      m_deviceSettingsManager(std::move(deviceSettingsManager)),
      m_localPushNotificationManager(std::move(localPushNotificationManager)),
      m_coreUI(std::move(coreUI)),
      m_inputController(std::move(inputController)),
      m_networkSettingsManager(std::move(networkSettingsManager)),
      m_idfaManager(std::move(idfaManager)),
      m_webResourcesManager(std::move(webResourcesManager)) {}

// The service takes the sub key before the default, the reverse of this signature. The other
// scalar reads swap the two in the same way.
int CoreAccess::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue)
                             : defaultValue;
}

std::int64_t CoreAccess::GetLong(const std::string& bucketKey, std::int64_t defaultValue,
                                 const std::string& subKey) {
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue)
                             : defaultValue;
}

std::string CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) {
    // Default and sub key are both strings, so the compiler would not notice if they were
    // exchanged. GetString("a", "b", "c") must reach the service as ("a", "c", "b"): bucket a, sub
    // key c, default b.
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue)
                             : defaultValue;
}

bool CoreAccess::GetBool(const std::string& bucketKey, bool defaultValue,
                         const std::string& subKey) {
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue)
                             : defaultValue;
}

float CoreAccess::GetFloat(const std::string& bucketKey, float defaultValue,
                           const std::string& subKey) {
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue)
                             : defaultValue;
}

// The value comes second here but last in the service call, as in the other scalar writes. Nothing
// is returned, so a caller cannot tell a dropped write from one that was passed on.
void CoreAccess::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetInt(bucketKey, subKey, value);
    }
}

void CoreAccess::SetLong(const std::string& bucketKey, std::int64_t value,
                         const std::string& subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetLong(bucketKey, subKey, value);
    }
}

void CoreAccess::SetString(const std::string& bucketKey, const std::string& value,
                           const std::string& subKey) {
    if (m_saveDataManager) {
        // Value and sub key are both strings; exchanging them would compile and store the sub key
        // as the value.
        m_saveDataManager->SetString(bucketKey, subKey, value);
    }
}

void CoreAccess::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetBool(bucketKey, subKey, value);
    }
}

void CoreAccess::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->SetFloat(bucketKey, subKey, value);
    }
}

void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_saveDataManager) {
        m_saveDataManager->DeleteKey(bucketKey, subKey);
    }
}

// The setters of this class do not call Save themselves, so a caller who wants an explicit save
// calls this after the last write.
void CoreAccess::SaveBucketData() {
    if (m_saveDataManager) {
        m_saveDataManager->Save();
    }
}

// Checks two links under one operation name: the manager, then the settings object it returns. The
// conditional keeps Settings() from being called on a null manager. The result is a raw pointer
// the caller does not own, and it is null when either link is missing.
IDeviceSettings* CoreAccess::RequireDeviceSettings(std::string_view operation) {
    IDeviceSettingsManager* manager = Require(m_deviceSettingsManager.Get(), operation);
    return manager ? Require(manager->Settings(), operation) : nullptr;
}

std::string CoreAccess::DeviceGetLanguageCode() {
    // Returning here keeps a missing manager away from Require. Only a manager that has no
    // settings object reaches the check inside RequireDeviceSettings.
    if (!m_deviceSettingsManager) {
        return {};
    }
    IDeviceSettings* settings = RequireDeviceSettings("DeviceGetLanguageCode");
    return settings ? settings->GetLanguageCode() : std::string();
}

std::string CoreAccess::DeviceGetRegion() {
    // The same early exit as in DeviceGetLanguageCode: no manager means an empty region, without
    // going through Require.
    if (!m_deviceSettingsManager) {
        return {};
    }
    IDeviceSettings* settings = RequireDeviceSettings("DeviceGetRegion");
    return settings ? settings->GetRegion() : std::string();
}

void CoreAccess::CreateLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                             const std::string& messageBody,
                                             const std::string& cancelKey) {
    // Both a manager and a backend are needed. Otherwise the notification is dropped and the
    // caller gets no sign of it. The null test must come first because HasBackend is called
    // through the same pointer.
    if (m_localPushNotificationManager && m_localPushNotificationManager->HasBackend()) {
        m_localPushNotificationManager->SendLocalPushNotification(inMilisecons, title, messageBody,
                                                                  cancelKey);
    }
}

// Without the interface service closedCallback is discarded, not called, so a flow that continues
// from it would stop here.
void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback,
                               const std::string& overrideBodyText) {
    if (m_coreUI) {
        m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
    }
}

// Reading the canvas falls back to null quietly, whereas SetCanvas and SetCanvasDontDestroy go
// through Require.
engine::Component* CoreAccess::GetCanvas() {
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

void CoreAccess::SetCanvas(engine::Component* canvas) {
    if (ICoreUI* coreUI = Require(m_coreUI.get(), "SetCanvas")) {
        coreUI->SetCanvas(canvas);
    }
}

void CoreAccess::SetCanvasDontDestroy() {
    if (ICoreUI* coreUI = Require(m_coreUI.get(), "SetCanvasDontDestroy")) {
        coreUI->SetCanvasDontDestroy();
    }
}

// The callback is moved to the manager. If Require yields null it is destroyed without being run,
// and the same holds for the other three TryShowIDFA methods.
void CoreAccess::TryShowIDFAPopUp(std::function<void()> callback) {
    if (IIDFAManager* manager = Require(m_idfaManager.get(), "TryShowIDFAPopUp")) {
        manager->TryShowIDFAPopUp(std::move(callback));
    }
}

// False can mean that the manager said no or that there is no manager. Callers cannot tell the two
// apart, here or in IsIDFARejected.
bool CoreAccess::IsIDFAAnswered() {
    IIDFAManager* manager = Require(m_idfaManager.get(), "IsIDFAAnswered");
    return manager && manager->IsIDFAAnswered();
}

bool CoreAccess::IsIDFARejected() {
    IIDFAManager* manager = Require(m_idfaManager.get(), "IsIDFARejected");
    return manager && manager->IsIDFARejected();
}

void CoreAccess::TryShowIDFASoftPopUp(std::function<void()> callback) {
    if (IIDFAManager* manager = Require(m_idfaManager.get(), "TryShowIDFASoftPopUp")) {
        manager->TryShowSoftIDFAPopUp(std::move(callback));
    }
}

void CoreAccess::TryShowIDFAHardPopUp(std::function<void()> callback) {
    if (IIDFAManager* manager = Require(m_idfaManager.get(), "TryShowIDFAHardPopUp")) {
        manager->TryShowHardIDFAPopUp(std::move(callback));
    }
}

// The service's method has a different name, TryShowUsingTimeDelay; Require is given the facade's
// own name for the operation.
void CoreAccess::TryShowIDFAUsingTimeBomb(std::function<void()> callback) {
    if (IIDFAManager* manager = Require(m_idfaManager.get(), "TryShowIDFAUsingTimeBomb")) {
        manager->TryShowUsingTimeDelay(std::move(callback));
    }
}

// Availability is read from the device settings, not from the IDFA manager that shows the pop-up,
// so one can be present without the other. Unlike the language and region reads, there is no early
// exit, so a missing manager does reach Require.
bool CoreAccess::IsIDFAHardPopUpAvailable() {
    IDeviceSettings* settings = RequireDeviceSettings("IsIDFAHardPopUpAvailable");
    return settings && settings->IsHardIDFAAvailable();
}

bool CoreAccess::IsIDFASoftPopUpAvailable() {
    IDeviceSettings* settings = RequireDeviceSettings("IsIDFASoftPopUpAvailable");
    return settings && settings->IsSoftIDFAAvailable();
}

// A missing manager counts as not being able to play. In that case closedCallback is not run
// either, so false alone does not promise that it will be called.
bool CoreAccess::CheckForConnectionToPlay(std::function<void()> closedCallback) {
    INetworkSettingsManager* manager =
        Require(m_networkSettingsManager.get(), "CheckForConnectionToPlay");
    return manager && manager->CheckCanPlay(std::move(closedCallback));
}

// False also covers a missing manager, so it does not prove that the device is out of airplane
// mode.
bool CoreAccess::IsAirplaneMode() {
    INetworkSettingsManager* manager = Require(m_networkSettingsManager.get(), "IsAirplaneMode");
    return manager && manager->IsInAirplaneMode();
}

// The controller is tested directly and not through Require, so polling without one simply reads
// as not pressed. The finger index is passed on unchecked, here and in the two methods below.
bool CoreAccess::GetMouseButtonDown(int fingerIndex) {
    return m_inputController && m_inputController->GetMouseButtonDown(fingerIndex);
}

bool CoreAccess::GetMouseButtonUp(int fingerIndex) {
    return m_inputController && m_inputController->GetMouseButtonUp(fingerIndex);
}

bool CoreAccess::GetMouseButton(int fingerIndex) {
    return m_inputController && m_inputController->GetMouseButton(fingerIndex);
}

// del is a raw pointer that is handed on without taking ownership. Without the service it is not
// used at all, so a caller waiting for it would hear nothing.
void CoreAccess::CacheResource(const std::string& url, const std::string& resourceId,
                               IWebResourcesManager::IDelegate* del) {
    if (m_webResourcesManager) {
        m_webResourcesManager->CacheResource(url, resourceId, del);
    }
}

// An empty string is the answer without the service; IsResourceCached is then false as well.
std::string CoreAccess::GetCachedResource(const std::string& url) {
    return m_webResourcesManager ? m_webResourcesManager->GetCachedResource(url) : std::string();
}

bool CoreAccess::IsResourceCached(const std::string& url) {
    // The service's second argument is fixed at false, so callers of the facade cannot choose it.
    return m_webResourcesManager && m_webResourcesManager->IsResourceCached(url, false);
}

}  // namespace QvCore::Facade
