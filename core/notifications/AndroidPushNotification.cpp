/*
 * Schedules local notifications on the device service handed to the constructor. Initialise has to
 * run first: it registers a channel, clears scheduled notifications, connects to the received
 * signal and reports an opening from a notification. Sends before that are refused, and later ones
 * go out on the channel registered last. The destructor takes back the signal connection.
 */
#include "core/notifications/AndroidPushNotification.h"

#include <algorithm>
#include <limits>

#include "core/utils/TimeUtils.h"

namespace QvCore::Notifications {

AndroidPushNotification::AndroidPushNotification(engine::LocalNotifications& service)
    : m_service(service) {}

AndroidPushNotification::~AndroidPushNotification() {
    // The service outlives this object, so a connection left in place would stay in its signal.
    // There is none if Initialise or CheckNotificationReceived never ran.
    if (m_receivedConnection) {
        m_service.NotificationReceived().Disconnect(*m_receivedConnection);
    }
}

void AndroidPushNotification::Initialise() {
    // Must come before the registration: it sets the channel counter back to 0, so each Initialise
    // registers channel number 1 again.
    LocalPushNotification::Initialise();
    RegisterForAndroidNotifications();
    CancelAllLocalNotifications();
    CheckNotificationReceived();
    OnUserRespondedToNotification();
    m_initialised = true;
}

void AndroidPushNotification::DoOnApplicationFocus(bool) {}

void AndroidPushNotification::RegisterForAndroidNotifications() {
    // Counts up before use, so the first identifier ends in 1. Calling this again moves later
    // sends to the new channel.
    ++m_notificationId;
    m_androidNotificationChannel = engine::NotificationChannel{};
    m_androidNotificationChannel.id = CHANNEL_ID_PREFIX + std::to_string(m_notificationId);
    m_androidNotificationChannel.name = CHANNEL_NAME;
    m_androidNotificationChannel.description = CHANNEL_DESCRIPTION;
    m_androidNotificationChannel.importance = CHANNEL_IMPORTANCE;
    m_service.RegisterChannel(m_androidNotificationChannel);
}

int AndroidPushNotification::SendLocalPushNotification(std::int64_t inMilliseconds,
                                                       const std::string& title,
                                                       const std::string& messageBody,
                                                       const std::string& cancelKey) {
    // The base version does nothing, and its -1 is ignored.
    LocalPushNotification::SendLocalPushNotification(inMilliseconds, title, messageBody, cancelKey);
    if (!m_initialised) {
        return -1;
    }
    const std::int64_t localNow =
        Utils::TimeUtils::GetLocalTimeMills(Utils::TimeUtils::GetEpochTimeMills());
    // The upper bound keeps the sum below from overflowing: with a local time of 1000 and the
    // largest possible delay, the delay is cut by 1000 and the sum is exactly the 64-bit maximum.
    // A negative local time counts as 0 in the bound, because subtracting it would itself
    // overflow.
    const std::int64_t delay = std::clamp<std::int64_t>(
        inMilliseconds, 0,
        std::numeric_limits<std::int64_t>::max() - std::max<std::int64_t>(localNow, 0));
    m_notification = engine::LocalNotification{};
    m_notification.title = title;
    m_notification.text = messageBody;
    m_notification.smallIcon = GAME_ICON_SMALL;
    m_notification.largeIcon = GAME_ICON_LARGE;
    m_notification.fireTimeLocalMs = localNow + delay;
    m_notification.channelId = m_androidNotificationChannel.id;
    return m_service.SendNotification(m_notification);
}

void AndroidPushNotification::CheckNotificationReceived() {
    // Connects at most once, so a repeated Initialise adds no second handler and the destructor
    // has just one to remove. The handler itself ignores what arrives.
    if (!m_receivedConnection) {
        m_receivedConnection =
            m_service.NotificationReceived().Connect([](int, const engine::LocalNotification&) {});
    }
}

void AndroidPushNotification::OnUserRespondedToNotification() {
    if (m_service.TakeOpenedFrom()) {
        ReportNotificationResponse();
    }
}

void AndroidPushNotification::CancelLocalNotification(const std::string&, int cancelID) {
    m_service.CancelNotification(cancelID);
}

void AndroidPushNotification::CancelAllLocalNotifications() {
    m_service.CancelAllNotifications();
}

}  // namespace QvCore::Notifications
