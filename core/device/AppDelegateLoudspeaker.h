#pragma once

#include <optional>
#include <string>

#include "core/events/Event.h"
#include "core/services/CoreServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/device/NativeMessages.h"

namespace QvCore::Device {

// The native event relay: the platform addresses application-lifecycle messages to the object
// named "AppDelegateLoudspeaker" and the relay raises each as a static event (the text argument
// passed on where the event has one). The events are shared by every relay: a subscriber hears
// each message once, whichever relay received it. Main thread only.
class AppDelegateLoudspeaker final : public Utils::BaseBehaviour,
                                     public Services::IAppDelegateLoudspeaker,
                                     public engine::MessageReceiver {
    ENGINE_COMPONENT(AppDelegateLoudspeaker, "QvCore.Device.AppDelegateLoudspeaker")
public:
    static constexpr const char* OBJECT_NAME = "AppDelegateLoudspeaker";
    static constexpr const char* BROADCAST_CLASS = "com.vizareviriz.apploudspeaker.Broadcast";

    static Events::Event<>& ApplicationReadyToRecieveMessages();
    static Events::Event<std::string>& RegisteredForRemoteNotifications();  // token
    static Events::Event<>& FailedToRegisterForRemoteNotifications();
    static Events::Event<std::string>& ReceivedRemoteNotification();  // payload
    static Events::Event<>& ReceivedLocalNotification();
    static Events::Event<std::string>& OpenURL();  // url
    // The same event as ReceivedMemoryWarning() of every relay.
    static Events::Event<>& ReceivedMemoryWarningEvent();
    static Events::Event<>& SignificantTimeChange();
    static Events::Event<>& WillChangeStatusBarFrame();
    static Events::Event<>& WillChangeStatusBarOrientation();
    static Events::Event<>& ApplicationDidFinishLaunching();
    static Events::Event<>& ApplicationDidBecomeActive();
    static Events::Event<>& ApplicationWillResignActive();
    static Events::Event<>& ApplicationWillTerminate();

    AppDelegateLoudspeaker() = default;
    AppDelegateLoudspeaker(const AppDelegateLoudspeaker& other) : Utils::BaseBehaviour(other) {}

    // Raises ApplicationReadyToRecieveMessages, then calls the broadcast plug-in's static "Start".
    void SetReadyForMessages() override;
    Events::Event<>& ReceivedMemoryWarning() override { return ReceivedMemoryWarningEvent(); }

    bool ReceiveNativeMessage(const std::string& method,
                              const std::optional<std::string>& argument) override;

protected:
    // Allows the platform's messages to this object's name.
    void Awake() override;
};

}  // namespace QvCore::Device
