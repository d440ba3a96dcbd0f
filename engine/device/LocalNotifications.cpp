/*
 * Keeps channels and scheduled notifications in memory and mirrors them to one JSON file. The
 * constructor loads that file once; afterwards each method that changes the state rewrites it
 * whole through Save, so the file follows memory. Identifiers come from a counter that is stored
 * too, which keeps numbers from being handed out again after a restart. DeliverDue takes due
 * entries out of the schedule and saves before it tells the listeners.
 */
#include "engine/device/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "engine/codec/JsonParse.h"
#include "engine/codec/JsonRead.h"
#include "engine/codec/JsonTree.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

std::string NotificationText(const JsonTree& object, std::string_view key) {
    // A missing or non-text member reads as empty, so a sparse entry still loads.
    return std::string(TryGetString(object, key).value_or(""));
}

JsonTree ChannelToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance},
            {"canBypassDnd", channel.canBypassDnd},
            {"canShowBadge", channel.canShowBadge},
            {"enableLights", channel.enableLights},
            {"enableVibration", channel.enableVibration},
            {"lockScreenVisibility", channel.lockScreenVisibility}};
}

NotificationChannel ChannelFromJson(const JsonTree& json) {
    NotificationChannel channel;
    channel.id = NotificationText(json, "id");
    channel.name = NotificationText(json, "name");
    channel.description = NotificationText(json, "description");
    // Falls back to the struct's own default of 3, unlike the other number below, whose default is
    // 0.
    channel.importance = TryGetInt32(json, "importance").value_or(channel.importance);
    channel.canBypassDnd = TryGetBool(json, "canBypassDnd").value_or(false);
    channel.canShowBadge = TryGetBool(json, "canShowBadge").value_or(false);
    channel.enableLights = TryGetBool(json, "enableLights").value_or(false);
    channel.enableVibration = TryGetBool(json, "enableVibration").value_or(false);
    channel.lockScreenVisibility = TryGetInt32(json, "lockScreenVisibility").value_or(0);
    return channel;
}

JsonTree NotificationToJson(int id, const LocalNotification& notification) {
    return {{"id", id},
            {"channel", notification.channelId},
            {"title", notification.title},
            {"text", notification.text},
            {"smallIcon", notification.smallIcon},
            {"largeIcon", notification.largeIcon},
            {"fireTime", notification.fireTimeLocalMs}};
}

LocalNotification NotificationFromJson(const JsonTree& json) {
    LocalNotification notification;
    notification.channelId = NotificationText(json, "channel");
    notification.title = NotificationText(json, "title");
    notification.text = NotificationText(json, "text");
    notification.smallIcon = NotificationText(json, "smallIcon");
    notification.largeIcon = NotificationText(json, "largeIcon");
    notification.fireTimeLocalMs = TryGetInt64(json, "fireTime").value_or(0);
    return notification;
}

const JsonTree& NotificationArrayMember(const JsonTree& object, std::string_view key) {
    // Static because a reference to it is returned; a missing or mistyped member then loops zero
    // times in Load.
    static const JsonTree kEmpty = JsonTree::array();
    const JsonTree* member = FindMember(object, key);
    return member && member->is_array() ? *member : kEmpty;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

void LocalNotifications::Load() {
    // No file is the normal state before the first save, so it raises no warning.
    if (!Files::FileExists(m_file)) {
        return;
    }
    std::optional<std::string> text = Files::ReadText(m_file);
    // A failed read is turned into a failed parse, so one branch handles both, together with valid
    // JSON whose root is not an object.
    Result<JsonTree> parsed = text ? ParseJson(*text) : Result<JsonTree>(Error{"unreadable"});
    if (!parsed || !parsed.Value().is_object()) {
        Log::Warning("local notifications: the file " + m_file.string() +
                     " cannot be read; it is set aside and the service starts empty");
        // Moved out of the way because the next Save writes to this same path.
        Files::SetAside(m_file, "corrupt");
        return;
    }
    const JsonTree& root = parsed.Value();
    for (const JsonTree& channel : NotificationArrayMember(root, "channels")) {
        // A channel without a text id is skipped, since notifications find their channel by it;
        // the rest of the file still loads.
        if (channel.is_object() && TryGetString(channel, "id").has_value()) {
            // Goes past RegisterChannel, which would rewrite the file in the middle of loading it.
            // When the file repeats an id, the last entry wins.
            AddOrReplaceChannel(ChannelFromJson(channel));
        }
    }
    for (const JsonTree& entry : NotificationArrayMember(root, "notifications")) {
        const std::optional<std::int32_t> id =
            entry.is_object() ? TryGetInt32(entry, "id") : std::nullopt;
        // Identifiers start at 1, and SendNotification uses -1 for refusal, so zero and negative
        // ids are not accepted.
        if (id && *id > 0) {
            m_scheduled[*id] = NotificationFromJson(entry);
            // Keeps the counter above each loaded id: with ids 3 and 7 it ends at 8, even if the
            // stored counter says 5.
            m_nextId = std::max(m_nextId, *id + 1);
        }
    }
    // The stored counter can be ahead of the ids still scheduled. If only id 2 is left and nextId
    // is 9, the next notification gets 9, and the cancelled or delivered ids between are not
    // reused.
    m_nextId = std::max(m_nextId, TryGetInt32(root, "nextId").value_or(1));
    if (const std::optional<std::int32_t> opened = TryGetInt32(root, "openedFrom")) {
        m_openedFrom = *opened;
    }
}

void LocalNotifications::Save() const {
    JsonTree root = JsonTree::object();
    root["channels"] = JsonTree::array();
    for (const NotificationChannel& channel : m_channels) {
        root["channels"].push_back(ChannelToJson(channel));
    }
    root["notifications"] = JsonTree::array();
    for (const auto& [id, notification] : m_scheduled) {
        root["notifications"].push_back(NotificationToJson(id, notification));
    }
    root["nextId"] = m_nextId;
    // Left out when unset, and Load reads its absence as "not opened from a notification".
    if (m_openedFrom) {
        root["openedFrom"] = *m_openedFrom;
    }
    // The folder comes first, as writing a file does not by itself create its parent.
    Files::CreateDirectory(Files::FolderOf(m_file));
    Files::WriteText(m_file, WriteJsonPretty(root));
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    AddOrReplaceChannel(channel);
    Save();
}

void LocalNotifications::AddOrReplaceChannel(const NotificationChannel& channel) {
    // Replacing in place keeps the channel's position in the list, and so its order in the file.
    auto existing = std::ranges::find(m_channels, channel.id, &NotificationChannel::id);
    if (existing != m_channels.end()) {
        *existing = channel;
    } else {
        m_channels.push_back(channel);
    }
}

int LocalNotifications::SendNotification(LocalNotification notification) {
    // Checked before an id is taken, so a refusal leaves the counter and the file as they were.
    if (std::ranges::find(m_channels, notification.channelId, &NotificationChannel::id) ==
        m_channels.end()) {
        Log::Warning("local notifications: no channel '" + notification.channelId + "'");
        return -1;
    }
    const int id = m_nextId++;
    m_scheduled[id] = std::move(notification);
    Save();
    return id;
}

void LocalNotifications::CancelNotification(int id) {
    // An unknown or already delivered id changes nothing, so the file is not rewritten.
    if (m_scheduled.erase(id) > 0) {
        Save();
    }
}

void LocalNotifications::CancelAllNotifications() {
    m_scheduled.clear();
    Save();
}

void LocalNotifications::DeliverDue(std::int64_t localNowMs) {
    // Due entries move to a local list because a listener may schedule or cancel while it runs,
    // which would disturb a walk over the map. Cancelling an entry already in this list no longer
    // stops its delivery.
    std::vector<std::pair<int, LocalNotification>> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        // The exact fire time counts as due: at 5000, entries for 3000 and 5000 go out and one for
        // 5001 stays.
        if (it->second.fireTimeLocalMs <= localNowMs) {
            due.emplace_back(it->first, std::move(it->second));
            it = m_scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) {
        return;
    }
    // Saved before the listeners run, so an entry handed out here is not loaded as scheduled in
    // the next run.
    Save();
    // The order is by ascending id, as the map gave it, not by fire time: id 1 due at 5000 is
    // raised before id 2 due at 3000.
    for (const auto& [id, notification] : due) {
        m_received.Raise(id, notification);
    }
}

void LocalNotifications::MarkOpenedFrom(int id) {
    // Holds one id only; a later call replaces one that has not been taken.
    m_openedFrom = id;
    Save();
}

std::optional<int> LocalNotifications::TakeOpenedFrom() {
    // Reading also clears, and the save below carries that to the file, so a restart does not
    // report the same opening again.
    std::optional<int> opened = std::exchange(m_openedFrom, std::nullopt);
    if (opened) {
        Save();
    }
    return opened;
}

}  // namespace engine
