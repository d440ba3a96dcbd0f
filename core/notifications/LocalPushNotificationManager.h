#pragma once

#include <memory>

#include "core/notifications/LocalPushNotification.h"
#include "core/services/CoreServices.h"

namespace QvCore::Notifications {

// Holds the local notification back-end the core facade forwards to; without one, sends answer
// -1. Main thread only.
class LocalPushNotificationManager final : public Services::ILocalPushNotificationManager {
public:
    // `pushSettings` comes initialised (or is null: no back-end).
    explicit LocalPushNotificationManager(std::unique_ptr<LocalPushNotification> pushSettings = {})
        : m_pushSettings(std::move(pushSettings)) {}

    LocalPushNotification* Settings() const { return m_pushSettings.get(); }

    bool HasBackend() const override { return m_pushSettings != nullptr; }
    int SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                  const std::string& messageBody,
                                  const std::string& cancelKey) override;
    void DoOnApplicationFocus(bool hasFocus) override;

private:
    std::unique_ptr<LocalPushNotification> m_pushSettings;
};

}  // namespace QvCore::Notifications
