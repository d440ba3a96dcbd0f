/*
 * Exercises the relay that turns native application messages into events. A test subscribes first,
 * adds a relay, and calls SetReadyForMessages, which announces readiness and then starts the
 * broadcast plug-in; from then on a broadcast is delivered on the next frame and raises the
 * matching event. The events are static, so one subscription covers all relays. Handlers append to
 * one list, which makes the order of events as visible as their number.
 */
#include "core/device/AppDelegateLoudspeaker.h"

#include "core/device/DeviceServicesFixture.h"

namespace {

using QvCore::Device::AppDelegateLoudspeaker;
using QvCore::Events::Event;
using QvCore::Events::ScopedSubscription;
using Calls = std::vector<std::string>;

class AppDelegateLoudspeakerTest : public core_test::DeviceServicesTest {
protected:
    // Both relays of a test with two of them get the same object name; the tests below rely on a
    // message still being raised just once.
    AppDelegateLoudspeaker* AddRelay() {
        return engine::GameObject::Create(AppDelegateLoudspeaker::OBJECT_NAME)
            ->AddComponent<AppDelegateLoudspeaker>();
    }
    // The subscription goes into the fixture's list because it ends when its ScopedSubscription is
    // destroyed; kept in a local, it would be gone before the first message.
    void Listen(Event<>& event, const std::string& name) {
        m_subscriptions.emplace_back(event,
                                     event.Subscribe([this, name] { heard.push_back(name); }));
    }
    // The counterpart for events that carry text, logged as "name(text)", for example
    // "OpenURL(early)".
    void Listen(Event<std::string>& event, const std::string& name) {
        m_subscriptions.emplace_back(event, event.Subscribe([this, name](const std::string& text) {
            heard.push_back(name + "(" + text + ")");
        }));
    }

    Calls heard;

private:
    // Declared after heard, so it is destroyed first and no handler is left that could write to a
    // destroyed list.
    std::vector<ScopedSubscription> m_subscriptions;
};

TEST_F(AppDelegateLoudspeakerTest, EveryRelayedMessageRaisesItsEventOnTheNextFrame) {
    using Relay = AppDelegateLoudspeaker;
    Listen(Relay::RegisteredForRemoteNotifications(), "RegisteredForRemoteNotifications");
    Listen(Relay::FailedToRegisterForRemoteNotifications(),
           "FailedToRegisterForRemoteNotifications");
    Listen(Relay::ReceivedRemoteNotification(), "ReceivedRemoteNotification");
    Listen(Relay::ReceivedLocalNotification(), "ReceivedLocalNotification");
    Listen(Relay::OpenURL(), "OpenURL");
    Listen(Relay::ReceivedMemoryWarningEvent(), "ReceivedMemoryWarning");
    Listen(Relay::SignificantTimeChange(), "SignificantTimeChange");
    Listen(Relay::WillChangeStatusBarFrame(), "WillChangeStatusBarFrame");
    Listen(Relay::WillChangeStatusBarOrientation(), "WillChangeStatusBarOrientation");
    Listen(Relay::ApplicationDidFinishLaunching(), "ApplicationDidFinishLaunching");
    Listen(Relay::ApplicationDidBecomeActive(), "ApplicationDidBecomeActive");
    Listen(Relay::ApplicationWillResignActive(), "ApplicationWillResignActive");
    Listen(Relay::ApplicationWillTerminate(), "ApplicationWillTerminate");
    // Starts the plug-in. Without this call the broadcasts below would be held back and the frame
    // would deliver nothing.
    AddRelay()->SetReadyForMessages();

    const std::pair<const char*, const char*> messages[] = {
        {"_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification", "token-1"},
        {"_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification", ""},
        {"_BroadcastUIApplicationDidReceiveRemoteNotificationNotification", "{\"a\":1}"},
        {"_BroadcastUIApplicationDidReceiveLocalNotificationNotification", ""},
        {"_BroadcastUIApplicationDidOpenURL", "crateloft://shop"},
        {"_BroadcastUIApplicationDidReceiveMemoryWarningNotification", ""},
        {"_BroadcastUIApplicationSignificantTimeChangeNotification", ""},
        {"_BroadcastUIApplicationWillChangeStatusBarFrameNotification", ""},
        {"_BroadcastUIApplicationWillChangeStatusBarOrientationNotification", ""},
        {"_BroadcastUIApplicationDidFinishLaunchingNotification", ""},
        {"_BroadcastUIApplicationDidBecomeActiveNotification", ""},
        {"_BroadcastUIApplicationWillResignActiveNotification", ""},
        {"_BroadcastUIApplicationWillTerminateNotification", ""},
    };
    // An empty string in the table means a message sent without an argument: *argument is then the
    // terminating zero, which selects nullopt. Three of the thirteen messages carry text.
    for (const auto& [method, argument] : messages) {
        plugins.broadcast->Broadcast(
            method, *argument ? std::optional<std::string>(argument) : std::nullopt);
    }
    // Broadcasting only queues; a handler that ran inside Broadcast would show up here.
    EXPECT_TRUE(heard.empty());
    Frames(1);
    // One frame delivers all thirteen messages, in the order they were sent. The comparison is
    // exact, so a message that raised a second event or the wrong one would fail here.
    EXPECT_EQ(heard, (Calls{
                         "RegisteredForRemoteNotifications(token-1)",
                         "FailedToRegisterForRemoteNotifications",
                         "ReceivedRemoteNotification({\"a\":1})",
                         "ReceivedLocalNotification",
                         "OpenURL(crateloft://shop)",
                         "ReceivedMemoryWarning",
                         "SignificantTimeChange",
                         "WillChangeStatusBarFrame",
                         "WillChangeStatusBarOrientation",
                         "ApplicationDidFinishLaunching",
                         "ApplicationDidBecomeActive",
                         "ApplicationWillResignActive",
                         "ApplicationWillTerminate",
                     }));
}

TEST_F(AppDelegateLoudspeakerTest, ReadyForMessagesIsAnnouncedBeforeThePluginStarts) {
    Listen(AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages(), "Ready");
    // Subscribed after "Ready", so it logs after it. It records the start count as seen during the
    // announcement, which is what shows whether announcing comes before starting.
    ScopedSubscription startCheck(
        AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages(),
        AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages().Subscribe([this] {
            heard.push_back("starts so far: " + std::to_string(plugins.broadcast->GetStartCount()));
        }));
    AppDelegateLoudspeaker* relay = AddRelay();
    relay->SetReadyForMessages();
    // A second call is not ignored: it announces and starts again.
    relay->SetReadyForMessages();
    // The first announcement sees 0 starts and the second sees 1, so in both calls the plug-in
    // starts after the subscribers have run. No frame passes, so the announcement is raised
    // directly and not sent as a message.
    EXPECT_EQ(heard, (Calls{"Ready", "starts so far: 0", "Ready", "starts so far: 1"}));
    EXPECT_EQ(plugins.broadcast->GetStartCount(), 2);
}

TEST_F(AppDelegateLoudspeakerTest, BroadcastsWaitForThePluginToStart) {
    Listen(AppDelegateLoudspeaker::OpenURL(), "OpenURL");
    AppDelegateLoudspeaker* relay = AddRelay();
    // A relay is already there to receive this, so what holds the message back is the plug-in not
    // having started.
    plugins.broadcast->Broadcast("_BroadcastUIApplicationDidOpenURL", "early");
    Frames(1);
    EXPECT_TRUE(heard.empty());

    // Starting releases what was held: "early" arrives one frame later without being sent again,
    // so an event from before start-up is not lost.
    relay->SetReadyForMessages();
    Frames(1);
    EXPECT_EQ(heard, (Calls{"OpenURL(early)"}));
}

TEST_F(AppDelegateLoudspeakerTest, WithTwoRelaysEachSubscriberHearsAMessageOnce) {
    Listen(AppDelegateLoudspeaker::ReceivedMemoryWarningEvent(), "ReceivedMemoryWarning");
    AppDelegateLoudspeaker* first = AddRelay();
    AppDelegateLoudspeaker* second = AddRelay();
    // Comparing addresses shows that both relays hand out one shared event object, not two that
    // happen to be alike.
    EXPECT_EQ(&first->ReceivedMemoryWarning(), &second->ReceivedMemoryWarning());
    first->SetReadyForMessages();

    plugins.broadcast->Broadcast("_BroadcastUIApplicationDidReceiveMemoryWarningNotification");
    Frames(1);
    // One entry means that one relay handled the message. Had both done so, the shared event would
    // have been raised twice and the subscriber would have heard it twice.
    EXPECT_EQ(heard, (Calls{"ReceivedMemoryWarning"}));
}

}  // namespace
