/*
 * Runs the notification service against a JSON file in a temporary folder and checks both what the
 * service reports and what the file holds. A restart is played by building another
 * LocalNotifications on the same path, which can learn about earlier calls only by loading that
 * file. Channels have to be registered before a notification can name them, and accepted
 * notifications get rising ids. The damaged-file tests write the file by hand before the service
 * is built.
 */
#include "engine/device/LocalNotifications.h"

#include <gtest/gtest.h>

#include "engine/codec/JsonParse.h"
#include "engine/codec/JsonTree.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "support/TempFolder.h"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;

class LocalNotificationsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_folder / LocalNotifications::kFileName; }

    // A missing or malformed file fails an expectation and yields an empty object, so the caller
    // goes on with a usable tree. EXPECT is used because the ASSERT macros need a function that
    // returns void.
    engine::JsonTree ReadFile() const {
        auto text = engine::Files::ReadText(File());
        EXPECT_TRUE(text.has_value());
        auto parsed = engine::ParseJson(text.value_or("{}"));
        EXPECT_TRUE(parsed);
        return parsed ? parsed.Value() : engine::JsonTree::object();
    }

    static engine::NotificationChannel Channel(std::string id) {
        engine::NotificationChannel channel;
        channel.id = std::move(id);
        return channel;
    }

    static LocalNotification OnChannel(std::string channel, std::string title,
                                       std::int64_t fireTime = 1000) {
        LocalNotification notification;
        notification.channelId = std::move(channel);
        notification.title = std::move(title);
        notification.fireTimeLocalMs = fireTime;
        return notification;
    }

    testing_support::TempFolder m_folder;
};

// Channels and notifications live in the file, so a later run (another service) sees them.
TEST_F(LocalNotificationsTest, ScheduledNotificationsOutliveTheService) {
    {
        // The inner scope destroys this service before the file is read, so nothing below can come
        // from its memory.
        LocalNotifications service(File());
        service.RegisterChannel(Channel("c1"));
        EXPECT_EQ(service.SendNotification(OnChannel("c1", "first")), 1);
        EXPECT_EQ(service.SendNotification(OnChannel("c1", "second")), 2);
        // The channel was never registered, so the call is refused with -1. It uses up no id
        // either: the next accepted notification below gets 3.
        EXPECT_EQ(service.SendNotification(OnChannel("nope", "lost")), -1);
        service.CancelNotification(1);
    }
    const engine::JsonTree file = ReadFile();
    // With 1 cancelled, id 2 is the only entry and sits at index 0, so the array position says
    // nothing about the id.
    ASSERT_EQ(file["notifications"].size(), 1u);
    EXPECT_EQ(file["notifications"][0]["id"], 2);
    EXPECT_EQ(file["notifications"][0]["title"], "second");
    EXPECT_EQ(file["channels"][0]["id"], "c1");

    LocalNotifications later(File());
    ASSERT_EQ(later.Scheduled().size(), 1u);
    EXPECT_EQ(later.Scheduled().at(2).title, "second");
    // Identifiers are never reused, not even after a restart.
    EXPECT_EQ(later.SendNotification(OnChannel("c1", "third")), 3);
    later.CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications(File()).Scheduled().empty());
}

TEST_F(LocalNotificationsTest, ACorruptFileIsSetAsideAndTheServiceStartsEmpty) {
    // One text that is not JSON, then two that parse but whose root is an array or a string
    // instead of an object.
    for (const char* content : {"{not json", "[1, 2]", "\"text\""}) {
        ASSERT_TRUE(engine::Files::WriteText(File(), content));
        // The capture must exist before the service is built, or a warning logged while loading
        // would be missed.
        engine::ScopedLogCapture capture;
        LocalNotifications service(File());
        EXPECT_TRUE(service.Channels().empty()) << content;
        EXPECT_TRUE(service.Scheduled().empty()) << content;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "set aside")) << content;
        EXPECT_FALSE(engine::Files::FileExists(File())) << content;
    }
    // One file for each of the three contents: each round keeps its bad file under a name that
    // does not overwrite the earlier ones.
    EXPECT_EQ(engine::Files::ListFiles(m_folder.Path()).size(), 3u);
}

// Wrongly typed members are skipped, not trusted.
TEST_F(LocalNotificationsTest, BadEntriesAreSkipped) {
    // Of the channels only c1 survives, since 5 is not a text id and 7 is not an object. Of the
    // notifications only 9 survives: "x" is no number, -4 is negative and 12 is no object.
    ASSERT_TRUE(engine::Files::WriteText(
        File(), R"({"channels": [{"id": 5}, 7, {"id": "c1", "importance": "high"}],
                    "notifications": [{"id": "x"}, {"id": -4}, {"id": 9, "title": 3}, 12],
                    "nextId": 2, "openedFrom": "1"})"));
    LocalNotifications service(File());
    ASSERT_EQ(service.Channels().size(), 1u);
    // A bad optional member does not cost the whole entry: "high" is ignored and the importance is
    // 3, just as the numeric title below becomes empty.
    EXPECT_EQ(service.Channels()[0].importance, 3);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled().at(9).title, "");
    EXPECT_FALSE(service.TakeOpenedFrom().has_value());
    // The stored nextId of 2 is lower than an id in use, so numbering continues after the highest
    // id: 9 + 1 = 10.
    EXPECT_EQ(service.SendNotification(OnChannel("c1", "next")), 10);
}

TEST_F(LocalNotificationsTest, OpeningIsReportedOnceAndDueNotificationsAreDelivered) {
    LocalNotifications service(File());
    service.RegisterChannel(Channel("c1"));
    const int early = service.SendNotification(OnChannel("c1", "early", 1000));
    service.SendNotification(OnChannel("c1", "late", 5000));
    std::vector<std::string> received;
    service.NotificationReceived().Connect([&](int id, const LocalNotification& n) {
        received.push_back(std::to_string(id) + n.title);
    });
    // The fire time itself counts as due: nothing arrives at 999, and the notification set for
    // 1000 arrives at 1000.
    service.DeliverDue(999);
    EXPECT_TRUE(received.empty());
    service.DeliverDue(1000);
    EXPECT_EQ(received, (std::vector<std::string>{std::to_string(early) + "early"}));
    EXPECT_EQ(service.Scheduled().size(), 1u);

    // The notification has already been delivered and has left the schedule, yet its id can still
    // be marked. The first service stays alive, so the mark has to be in the file by the time
    // nextRun loads it.
    service.MarkOpenedFrom(early);
    LocalNotifications nextRun(File());
    EXPECT_EQ(nextRun.TakeOpenedFrom(), early);
    EXPECT_FALSE(nextRun.TakeOpenedFrom().has_value());
    // A further service finds nothing, so taking the value also cleared it in the file and not
    // just in nextRun.
    EXPECT_FALSE(LocalNotifications(File()).TakeOpenedFrom().has_value());
}

}  // namespace
