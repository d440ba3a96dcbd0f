/*
 * Gives platform classes do-nothing defaults to override, plus one working path they share:
 * ReportNotificationResponse asks the installed factory for an event and passes it to the
 * analytics facade.
 */
#include "core/notifications/LocalPushNotification.h"

#include "core/facade/Umbrella.h"

namespace QvCore::Notifications {
namespace {

LocalPushNotification::ResponseEventFactory& InstalledResponseEventFactory() {
    // One factory serves all instances. It is created empty on first use, so installing one works
    // even during static initialisation.
    static LocalPushNotification::ResponseEventFactory s_factory;
    return s_factory;
}

}  // namespace

void LocalPushNotification::SetResponseEventFactory(ResponseEventFactory factory) {
    // Replaces any earlier factory; an empty one switches the reporting off.
    InstalledResponseEventFactory() = std::move(factory);
}

void LocalPushNotification::Initialise() {
    m_notificationId = 0;
}

void LocalPushNotification::DoOnApplicationFocus(bool) {}

int LocalPushNotification::SendLocalPushNotification(std::int64_t, const std::string&,
                                                     const std::string&, const std::string&) {
    return -1;
}

void LocalPushNotification::CheckNotificationReceived() {}

void LocalPushNotification::OnUserRespondedToNotification() {}

void LocalPushNotification::CancelLocalNotification(const std::string&, int) {}

void LocalPushNotification::CancelAllLocalNotifications() {}

void LocalPushNotification::SendPlayerNotificationAnalyticEvent(
    std::shared_ptr<Services::ClosedSchema> schema) {
    Umbrella::Analytics().AddEvent(std::move(schema));
}

void LocalPushNotification::ReportNotificationResponse() {
    // The check is needed because calling an empty std::function throws. The factory runs anew for
    // each report.
    if (const ResponseEventFactory& factory = InstalledResponseEventFactory()) {
        SendPlayerNotificationAnalyticEvent(factory());
    }
}

}  // namespace QvCore::Notifications
