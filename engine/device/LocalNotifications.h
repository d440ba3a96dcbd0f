#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Signal.h"

namespace engine {

// A notification channel as the game registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
};

// A scheduled notification. The fire time is a reading of the device's local clock, as
// milliseconds from 1970-01-01 00:00 local time.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeLocalMs = 0;
    std::string channelId;
};

// The device's local notification service, played on the desktop: channels and scheduled
// notifications by identifier, kept in a JSON file (in the data folder) that outlives the run,
// as a device keeps them while the game is closed. A file that cannot be read is set aside and
// the service starts empty. The desktop never shows a notification; DeliverDue and
// MarkOpenedFrom play what the device would do. Main thread only.
class LocalNotifications {
public:
    static constexpr const char* kFileName = "LocalNotifications.json";

    explicit LocalNotifications(std::filesystem::path file);

    // Adds the channel, or replaces the one with its identifier.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules the notification on a registered channel; its identifier (from 1), or -1 when
    // the channel is not registered.
    int SendNotification(LocalNotification notification);
    void CancelNotification(int id);
    void CancelAllNotifications();

    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    const std::map<int, LocalNotification>& Scheduled() const { return m_scheduled; }

    // Raised for each notification that comes due while the game runs.
    Signal<int, const LocalNotification&>& NotificationReceived() { return m_received; }
    // Delivers (and unschedules) every notification due at the local time given.
    void DeliverDue(std::int64_t localNowMs);

    // The player opened the game from the notification (the device's side).
    void MarkOpenedFrom(int id);
    // The notification the game was opened from, reported once.
    std::optional<int> TakeOpenedFrom();

private:
    void Load();
    void AddOrReplaceChannel(const NotificationChannel& channel);
    void Save() const;

    std::filesystem::path m_file;
    std::vector<NotificationChannel> m_channels;
    std::map<int, LocalNotification> m_scheduled;
    int m_nextId = 1;
    std::optional<int> m_openedFrom;
    Signal<int, const LocalNotification&> m_received;
};

}  // namespace engine
