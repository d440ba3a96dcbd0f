/*
 * Forwards sends and focus changes to the back-end it owns, and stays usable without one: focus
 * changes are then dropped.
 */
#include "core/notifications/LocalPushNotificationManager.h"

namespace QvCore::Notifications {

int LocalPushNotificationManager::SendLocalPushNotification(std::int64_t inMilliseconds,
                                                            const std::string& title,
                                                            const std::string& messageBody,
                                                            const std::string& cancelKey) {
    // A back-end can answer -1 too, so the result alone does not show that none is present;
    // HasBackend does.
    return m_pushSettings ? m_pushSettings->SendLocalPushNotification(inMilliseconds, title,
                                                                      messageBody, cancelKey)
                          : -1;
}

void LocalPushNotificationManager::DoOnApplicationFocus(bool hasFocus) {
    if (m_pushSettings) {
        m_pushSettings->DoOnApplicationFocus(hasFocus);
    }
}

}  // namespace QvCore::Notifications
