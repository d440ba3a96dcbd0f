/*
 * Runs the Android notification adapter against a service that writes to a file in a temporary
 * folder, with the wall clock fixed. Sends go through the adapter into the service, and the tests
 * read the result from the file or from the service's own lists. Initialise has to come before the
 * first send, which otherwise returns -1. The last test reaches the same adapter through the
 * manager that owns it.
 */
#include "core/notifications/AndroidPushNotification.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/notifications/LocalPushNotificationManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/codec/JsonParse.h"
#include "engine/codec/JsonTree.h"
#include "engine/storage/Files.h"
#include "engine/time/WallClock.h"
#include "support/TempFolder.h"

namespace {

using QvCore::Notifications::AndroidPushNotification;
using QvCore::Notifications::LocalPushNotification;
using QvCore::Notifications::LocalPushNotificationManager;

// In milliseconds. A fixed time lets the fire times be compared exactly.
constexpr std::int64_t kNotificationNow = 1798000000000;

class AndroidPushNotificationTest : public ::testing::Test {
protected:
    AndroidPushNotificationTest() {
        engine::WallClock::SetSource([] { return kNotificationNow; });
    }
    // The clock source is static, so without this reset the fixed time would leak into later tests
    // of the same process.
    ~AndroidPushNotificationTest() override { engine::WallClock::SetSource({}); }

    std::filesystem::path File() const { return m_folder / engine::LocalNotifications::kFileName; }

    // Reads the disk and not m_service, so the tests see what was really stored. A file that
    // cannot be read counts as an empty object.
    engine::JsonTree FileNotifications() const {
        auto parsed = engine::ParseJson(engine::Files::ReadText(File()).value_or("{}"));
        return parsed ? parsed.Value()["notifications"] : engine::JsonTree::array();
    }

    // The file holds fire times in local time, so expected values go through the same conversion
    // and hold in any time zone.
    static std::int64_t LocalNow() {
        return QvCore::Utils::TimeUtils::GetLocalTimeMills(kNotificationNow);
    }

    // Must stay above m_service: File() needs the folder when the service is built, and the
    // reverse order of destruction keeps the folder until the service is gone.
    testing_support::TempFolder m_folder;
    engine::LocalNotifications m_service{File()};
};

// Initialise registers the game's first channel and cancels what an earlier run scheduled.
TEST_F(AndroidPushNotificationTest, InitialiseRegistersTheChannelAndClearsAnEarlierRun) {
    // This is the id that Initialise registers too, so the single channel expected below shows
    // that registering an id twice does not add a second entry.
    engine::NotificationChannel earlierChannel;
    earlierChannel.id = "Tumbleroo_Notification_1";
    m_service.RegisterChannel(earlierChannel);
    engine::LocalNotification earlier;
    earlier.channelId = earlierChannel.id;
    // Without a scheduled notification the later emptiness checks would prove nothing, so the test
    // stops here if the send fails.
    ASSERT_GT(m_service.SendNotification(earlier), 0);

    AndroidPushNotification notifications(m_service);
    EXPECT_EQ(notifications.SendLocalPushNotification(1000, "Title", "Body", "key"), -1);
    notifications.Initialise();

    ASSERT_EQ(m_service.Channels().size(), 1u);
    const engine::NotificationChannel& channel = m_service.Channels()[0];
    EXPECT_EQ(channel.id, "Tumbleroo_Notification_1");
    EXPECT_EQ(channel.name, "Tumbleroo_Notification_Channel");
    EXPECT_EQ(channel.description, "Tumbleroo Android Push Notification");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    EXPECT_TRUE(m_service.Scheduled().empty());
    EXPECT_TRUE(FileNotifications().empty());
    EXPECT_EQ(m_service.NotificationReceived().SlotCount(), 1u);
}

// What a send hands the service is in its file: texts, icons, channel and local fire time.
TEST_F(AndroidPushNotificationTest, SendsAreReadBackFromTheFileAndCancelledById) {
    AndroidPushNotification notifications(m_service);
    notifications.Initialise();
    const int later = notifications.SendLocalPushNotification(60000, "Title", "Body", "key");
    // A negative delay counts as zero: the fire time below is the current time, not five seconds
    // before it.
    const int now = notifications.SendLocalPushNotification(-5000, "Now", "Soon", "");
    EXPECT_GT(later, 0);
    EXPECT_NE(later, now);

    const engine::JsonTree sent = FileNotifications();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["id"], later);
    EXPECT_EQ(sent[0]["title"], "Title");
    EXPECT_EQ(sent[0]["text"], "Body");
    EXPECT_EQ(sent[0]["smallIcon"], "game_icon_small");
    EXPECT_EQ(sent[0]["largeIcon"], "game_icon_large");
    EXPECT_EQ(sent[0]["channel"], "Tumbleroo_Notification_1");
    EXPECT_EQ(sent[0]["fireTime"], LocalNow() + 60000);
    EXPECT_EQ(sent[1]["fireTime"], LocalNow());

    // The notification was sent with another key, so its removal shows that the id alone decides.
    notifications.CancelLocalNotification("unused", later);
    const engine::JsonTree left = FileNotifications();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["id"], now);
}

TEST_F(AndroidPushNotificationTest, ManagerForwardsToItsBackend) {
    LocalPushNotificationManager none;
    EXPECT_FALSE(none.HasBackend());
    EXPECT_EQ(none.SendLocalPushNotification(0, "t", "b", ""), -1);
    // Nothing to compare here; the call just has to return when there is no backend.
    none.DoOnApplicationFocus(true);

    auto backend = std::make_unique<AndroidPushNotification>(m_service);
    // Initialised before the move, because afterwards the test's own pointer is empty.
    backend->Initialise();
    LocalPushNotificationManager manager(std::move(backend));
    EXPECT_TRUE(manager.HasBackend());
    const int id = manager.SendLocalPushNotification(0, "t", "b", "");
    EXPECT_GT(id, 0);
    EXPECT_EQ(m_service.Scheduled().count(id), 1u);

    // The base class used directly accepts Initialise, but its sends still return -1.
    LocalPushNotification base;
    base.Initialise();
    EXPECT_EQ(base.SendLocalPushNotification(0, "t", "b", ""), -1);
}

}  // namespace
