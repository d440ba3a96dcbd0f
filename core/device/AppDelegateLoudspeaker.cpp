/*
 * Turns native messages, addressed by object and method name, into static events. One table ties
 * each method name to its event and serves twice: Awake allows its names with the device's message
 * system, and ReceiveNativeMessage looks an incoming name up in it. SetReadyForMessages raises the
 * ready event and then starts the native sender, so subscribers that must not miss early messages
 * should be in place by then. A new message needs its event and a table row, and nothing else in
 * these methods.
 */
#include "core/device/AppDelegateLoudspeaker.h"

#include <array>

#include "engine/device/DeviceSystem.h"
#include "engine/device/JavaBridge.h"

namespace QvCore::Device {
namespace {

// One relayed message: its method name and the event it raises, with or without its text.
struct Relayed {
    // Must match the native side's method name exactly, as it is compared as text.
    const char* method;
    // Exactly one of the two function pointers is set in each row; ReceiveNativeMessage calls
    // plain without a check when withText is null.
    Events::Event<std::string>& (*withText)();
    Events::Event<>& (*plain)();
};

using Relay = AppDelegateLoudspeaker;

// The size must equal the number of rows: a spare row would hold a null method name, which the
// comparison in ReceiveNativeMessage cannot take. The open-URL name is the only one without the
// "Notification" ending. The ready event has no row because SetReadyForMessages raises it, not a
// native message.
const std::array<Relayed, 13>& RelayedMessages() {
    static const std::array<Relayed, 13> s_messages{{
        {"_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification",
         &Relay::RegisteredForRemoteNotifications, nullptr},
        {"_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification", nullptr,
         &Relay::FailedToRegisterForRemoteNotifications},
        {"_BroadcastUIApplicationDidReceiveRemoteNotificationNotification",
         &Relay::ReceivedRemoteNotification, nullptr},
        {"_BroadcastUIApplicationDidReceiveLocalNotificationNotification", nullptr,
         &Relay::ReceivedLocalNotification},
        {"_BroadcastUIApplicationDidOpenURL", &Relay::OpenURL, nullptr},
        {"_BroadcastUIApplicationDidReceiveMemoryWarningNotification", nullptr,
         &Relay::ReceivedMemoryWarningEvent},
        {"_BroadcastUIApplicationSignificantTimeChangeNotification", nullptr,
         &Relay::SignificantTimeChange},
        {"_BroadcastUIApplicationWillChangeStatusBarFrameNotification", nullptr,
         &Relay::WillChangeStatusBarFrame},
        {"_BroadcastUIApplicationWillChangeStatusBarOrientationNotification", nullptr,
         &Relay::WillChangeStatusBarOrientation},
        {"_BroadcastUIApplicationDidFinishLaunchingNotification", nullptr,
         &Relay::ApplicationDidFinishLaunching},
        {"_BroadcastUIApplicationDidBecomeActiveNotification", nullptr,
         &Relay::ApplicationDidBecomeActive},
        {"_BroadcastUIApplicationWillResignActiveNotification", nullptr,
         &Relay::ApplicationWillResignActive},
        {"_BroadcastUIApplicationWillTerminateNotification", nullptr,
         &Relay::ApplicationWillTerminate},
    }};
    return s_messages;
}

}  // namespace

// Like the other events here, a function-local static: it is constructed at the first call, so
// code may subscribe before any relay exists, whatever the order of static initialization.
Events::Event<>& AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages() {
    static Events::Event<> s_event;
    return s_event;
}

// Its table row uses withText, so the message's argument reaches the subscribers; a missing
// argument arrives as an empty string.
Events::Event<std::string>& AppDelegateLoudspeaker::RegisteredForRemoteNotifications() {
    static Events::Event<std::string> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::FailedToRegisterForRemoteNotifications() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<std::string>& AppDelegateLoudspeaker::ReceivedRemoteNotification() {
    static Events::Event<std::string> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::ReceivedLocalNotification() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<std::string>& AppDelegateLoudspeaker::OpenURL() {
    static Events::Event<std::string> s_event;
    return s_event;
}

// Named apart from the virtual ReceivedMemoryWarning, which returns this same object to users of
// the service interface.
Events::Event<>& AppDelegateLoudspeaker::ReceivedMemoryWarningEvent() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::SignificantTimeChange() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::WillChangeStatusBarFrame() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::WillChangeStatusBarOrientation() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::ApplicationDidFinishLaunching() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::ApplicationDidBecomeActive() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::ApplicationWillResignActive() {
    static Events::Event<> s_event;
    return s_event;
}

Events::Event<>& AppDelegateLoudspeaker::ApplicationWillTerminate() {
    static Events::Event<> s_event;
    return s_event;
}

void AppDelegateLoudspeaker::Awake() {
    // With no current device system nothing is allowed, and this method does not try again later.
    if (engine::DeviceSystem* device = engine::DeviceSystem::Current()) {
        for (const Relayed& message : RelayedMessages()) {
            device->GetMessages().Allow(OBJECT_NAME, message.method);
        }
    }
}

void AppDelegateLoudspeaker::SetReadyForMessages() {
    ApplicationReadyToRecieveMessages().Raise();
    engine::JavaClass(BROADCAST_CLASS).CallStatic("Start");
}

// Returns true once a row matches, whether or not the event has subscribers, and false for a name
// outside the table. The names are unique, so the first match ends the search.
bool AppDelegateLoudspeaker::ReceiveNativeMessage(const std::string& method,
                                                  const std::optional<std::string>& argument) {
    for (const Relayed& message : RelayedMessages()) {
        if (method != message.method) {
            continue;
        }
        if (message.withText) {
            message.withText().Raise(argument.value_or(""));
        } else {
            message.plain().Raise();
        }
        return true;
    }
    return false;
}

}  // namespace QvCore::Device
