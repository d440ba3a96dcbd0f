#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/services/AnalyticsServices.h"

namespace QvCore::Notifications {

// The platform-neutral local notification service: every operation does nothing, and a send
// answers -1. Platforms derive from it. Main thread only.
class LocalPushNotification {
public:
    // Makes the analytics side's opened-from-a-notification event; installed by the program.
    using ResponseEventFactory = std::function<std::shared_ptr<Services::ClosedSchema>()>;
    static void SetResponseEventFactory(ResponseEventFactory factory);

    virtual ~LocalPushNotification() = default;

    virtual void Initialise();
    virtual void DoOnApplicationFocus(bool hasFocus);
    // Schedules a notification `inMilliseconds` from now; its identifier, or -1.
    virtual int SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                          const std::string& messageBody,
                                          const std::string& cancelKey);
    virtual void CheckNotificationReceived();
    virtual void OnUserRespondedToNotification();
    virtual void CancelLocalNotification(const std::string& cancelKey, int cancelID);
    virtual void CancelAllLocalNotifications();

    // Adds the event through the analytics facade.
    void SendPlayerNotificationAnalyticEvent(std::shared_ptr<Services::ClosedSchema> schema);

protected:
    // Adds the installed factory's opened-from-a-notification event, when one is installed.
    void ReportNotificationResponse();

    // Numbers the notification channels.
    int m_notificationId = 0;
};

}  // namespace QvCore::Notifications
