/*
 * Follows an opening marked in the notification service to analytics: Initialise finds the mark,
 * the factory installed by the fixture makes the event, and the recording provider receives it.
 */
#include "app/AppAnalyticsTest.h"
#include "app/Services.h"
#include "core/notifications/AndroidPushNotification.h"
#include "support/TempFolder.h"

namespace {

using QvCore::Notifications::AndroidPushNotification;
using QvCore::Notifications::LocalPushNotification;

class NotificationAnalyticsTest : public app_test::AppAnalyticsTest {
protected:
    NotificationAnalyticsTest() {
        LocalPushNotification::SetResponseEventFactory(&app::MakeNotificationResponseEvent);
    }
    // The factory is static, so it is removed here to keep it from the next test.
    void TearDown() override {
        LocalPushNotification::SetResponseEventFactory({});
        AppAnalyticsTest::TearDown();
    }

    testing_support::TempFolder folder;
};

// Opening the game from a notification is reported once, as the push-session event.
TEST_F(NotificationAnalyticsTest, AnOpeningFromANotificationIsReported) {
    engine::LocalNotifications service(folder / engine::LocalNotifications::kFileName);
    service.MarkOpenedFrom(4);
    AndroidPushNotification notifications(service);
    notifications.Initialise();
    ASSERT_EQ(provider->tables.size(), 1u);
    EXPECT_EQ(std::get<std::string>(provider->tables[0].at("event_info_type")),
              "game_push_session");

    // A second object over the same service plays the next run. The count stays at 1 because the
    // mark counts for one opening only.
    AndroidPushNotification nextRun(service);
    nextRun.Initialise();
    EXPECT_EQ(provider->tables.size(), 1u);
}

}  // namespace
