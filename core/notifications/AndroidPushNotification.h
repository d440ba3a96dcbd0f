#pragma once

#include <optional>
#include <string>

#include "core/notifications/LocalPushNotification.h"
#include "engine/device/LocalNotifications.h"

namespace QvCore::Notifications {

// Local notifications through the device's notification service: Initialise registers the
// game's channel ("Tumbleroo_Notification_<n>"), cancels what an earlier run left scheduled and
// reports an opening from a notification. The service must outlive it. Main thread only.
class AndroidPushNotification final : public LocalPushNotification {
public:
    static constexpr const char* GAME_ICON_SMALL = "game_icon_small";
    static constexpr const char* GAME_ICON_LARGE = "game_icon_large";
    static constexpr const char* CHANNEL_ID_PREFIX = "Tumbleroo_Notification_";
    static constexpr const char* CHANNEL_NAME = "Tumbleroo_Notification_Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Tumbleroo Android Push Notification";
    // The platform's default importance.
    static constexpr int CHANNEL_IMPORTANCE = 3;

    explicit AndroidPushNotification(engine::LocalNotifications& service);
    ~AndroidPushNotification() override;
    AndroidPushNotification(const AndroidPushNotification&) = delete;
    AndroidPushNotification& operator=(const AndroidPushNotification&) = delete;

    void Initialise() override;
    void DoOnApplicationFocus(bool hasFocus) override;
    // -1 before Initialise. A negative delay counts as 0.
    int SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                  const std::string& messageBody,
                                  const std::string& cancelKey) override;
    void CheckNotificationReceived() override;
    void OnUserRespondedToNotification() override;
    // Cancels the notification `cancelID`; the key is not used.
    void CancelLocalNotification(const std::string& cancelKey, int cancelID) override;
    void CancelAllLocalNotifications() override;

    // Numbers and registers the next channel.
    void RegisterForAndroidNotifications();
    const engine::NotificationChannel& Channel() const { return m_androidNotificationChannel; }

private:
    engine::LocalNotifications& m_service;
    engine::NotificationChannel m_androidNotificationChannel;
    engine::LocalNotification m_notification;
    std::optional<engine::Signal<int, const engine::LocalNotification&>::Connection>
        m_receivedConnection;
    bool m_initialised = false;
};

}  // namespace QvCore::Notifications
