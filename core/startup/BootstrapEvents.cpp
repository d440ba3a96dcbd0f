/*
 * Passes the start, memory-warning, pause, quit and focus callbacks from the start-up object to
 * the services held in its members. Apart from the memory warning, these callbacks do nothing
 * unless IsStartupObject() holds. A service may be absent, so each is tested before use. On pause
 * and quit the order matters: analytics hears of the suspension first, then the high-priority
 * listeners, then the services one by one, and the low-priority listeners last.
 */
#include "core/startup/Bootstrap.h"

#include "core/events/CoreEvents.h"
#include "engine/device/Permissions.h"
#include "engine/storage/Preferences.h"

// The start-up object after the sequence: its first frame, the memory warning and the relays of
// the application events.
namespace QvCore {

void Bootstrap::Start() {
    if (!IsStartupObject()) {
        return;
    }
    if (m_audioManager) {
        m_audioManager->UpdateChannels();
    }
    AskAndroidPermissions();
}

void Bootstrap::AskAndroidPermissions() {
    Services::IDeviceSettings* settings =
        m_deviceSettingsManager ? m_deviceSettingsManager->Settings() : nullptr;
    if (!settings) {
        return;
    }
    // A non-zero stored flag ends the matter whatever the user answered; a permission already held
    // also returns here, but leaves the flag unset.
    if (engine::Preferences::GetInt(PERMISSIONS_ASKED_KEY, 0) != 0 ||
        settings->HasStoragePermission()) {
        return;
    }
    // Set before the request, so a refusal counts as asked too and later calls return above.
    engine::Preferences::SetInt(PERMISSIONS_ASKED_KEY, 1);
    if (!engine::Permission::HasUserAuthorizedPermission(STORAGE_PERMISSION)) {
        engine::Permission::RequestUserPermission(STORAGE_PERMISSION);
    }
}

void Bootstrap::HandleRecievedMemoryWarning() {
    if (m_platform) {
        m_platform->UnloadUnusedAssets();
    }
}

void Bootstrap::OnApplicationPause(bool pause) {
    if (!IsStartupObject()) {
        return;
    }
    // A resume comes through here as well, with pause false, and runs in the same order.
    if (m_analyticsManager) {
        m_analyticsManager->AppSuspendHasBegun(pause);
    }
    Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(pause);
    if (m_useStatsManager) {
        m_useStatsManager->DoOnApplicationPause(pause);
    }
    if (Services::IAttributionProvider* provider =
            m_attributionManager ? m_attributionManager->GetAttributionProvider() : nullptr) {
        provider->DoOnApplicationPause(pause);
    }
    if (m_analyticsManager) {
        m_analyticsManager->DoOnApplicationPause(pause);
    }
    if (m_saveDataManager) {
        m_saveDataManager->DoOnApplicationPause(pause);
    }
    if (m_gameSettingsManager) {
        m_gameSettingsManager->DoOnApplicationPause(pause);
    }
    if (m_gdprManager) {
        m_gdprManager->DoOnApplicationPause(pause);
    }
    if (m_server) {
        m_server->DoOnApplicationPause(pause);
    }
    Events::CoreEvents::SendLowPriorityOnApplicationPauseEvent(pause);
}

void Bootstrap::OnApplicationQuit() {
    if (!IsStartupObject()) {
        return;
    }
    // Quitting is reported to analytics as the start of a suspension, hence the fixed true.
    if (m_analyticsManager) {
        m_analyticsManager->AppSuspendHasBegun(true);
    }
    Events::CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    if (m_saveDataManager) {
        m_saveDataManager->DoOnApplicationQuit();
    }
    if (m_analyticsManager) {
        m_analyticsManager->FlushSession();
    }
    if (m_server) {
        m_server->DoOnApplicationQuit();
    }
    Events::CoreEvents::SendLowPriorityOnApplicationQuitEvent();
}

void Bootstrap::OnApplicationFocus(bool focus) {
    // Focus goes only to local notifications, and only once they have a backend.
    if (IsStartupObject() && m_localPushNotificationManager &&
        m_localPushNotificationManager->HasBackend()) {
        m_localPushNotificationManager->DoOnApplicationFocus(focus);
    }
}

}  // namespace QvCore
