/*
 * Sends messages addressed by object name and method name and checks which MessageLog components
 * have recorded them after a frame has run. Send only queues; running a frame hands the queue out,
 * so expectations before Frames see an untouched log. A message must first pass the list of
 * allowed object and method pairs, then find an active object of that name, then a receiver on it
 * that has the method. The receivers write into one shared log, which therefore also shows the
 * order of delivery.
 */
#include "engine/device/NativeMessages.h"

#include <thread>

#include "engine/device/DeviceTestSupport.h"
#include "engine/log/Log.h"

namespace {

using device_test::MessageLog;
using engine::GameObject;
using engine::NativeMessage;
using Calls = std::vector<std::string>;

class NativeMessagesTest : public device_test::DeviceTest {
protected:
    // This is the only pair allowed by default. A test that wants another pair to get past the
    // first check has to allow it itself.
    NativeMessagesTest() { device.GetMessages().Allow("Relay", "Ping"); }

    // Each call makes a new object, even when the name is taken, so a test can build several
    // objects with the same name. The log name tells their entries apart.
    MessageLog* AddReceiver(const std::string& objectName, const std::string& logName,
                            const std::string& method = "Ping") {
        GameObject* object = GameObject::Create(objectName);
        return object->AddComponent<MessageLog>(&log, logName, method);
    }
    // Leaving out the argument sends an empty optional, which the log shows as empty brackets.
    void Send(std::string object, std::string method, std::optional<std::string> argument = {}) {
        device.GetMessages().Send({std::move(object), std::move(method), std::move(argument)});
    }

    testing_support::CallLog log;
};

TEST_F(NativeMessagesTest, AMessageArrivesAtTheStartOfTheNextFrameWithItsArgument) {
    AddReceiver("Relay", "relay");
    Send("Relay", "Ping", "token");
    Send("Relay", "Ping");
    EXPECT_TRUE(log.calls.empty());

    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"relay.Ping(token)", "relay.Ping()"}));
    // A second frame adds nothing, so a delivered message has left the queue.
    Frames(1);
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST_F(NativeMessagesTest, OnlyTheOldestActiveObjectOfThatNameReceivesIt) {
    MessageLog* inactiveOldest = AddReceiver("Relay", "first");
    // The oldest object is passed over because it is inactive, which makes "second" the oldest
    // candidate.
    inactiveOldest->GetGameObject()->SetActive(false);
    AddReceiver("Relay", "second");
    AddReceiver("Relay", "third");
    // The fourth receiver is created after a scene change, and "second" still wins: a newer active
    // scene gives no priority.
    GetEngine().SetActiveScene(GetEngine().CreateScene("Later"));
    AddReceiver("Relay", "fourth");

    Send("Relay", "Ping");
    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"second.Ping()"}));
}

TEST_F(NativeMessagesTest, EveryReceiverWithTheMethodOnThatObjectRunsIt) {
    MessageLog* first = AddReceiver("Relay", "a");
    // A component without the method is skipped and does not stop delivery to the ones added after
    // it.
    first->GetGameObject()->AddComponent<MessageLog>(&log, "b", "Other");
    first->GetGameObject()->AddComponent<MessageLog>(&log, "c", "Ping");
    Send("Relay", "Ping");
    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"a.Ping()", "c.Ping()"}));
}

TEST_F(NativeMessagesTest, MessagesThatCannotBeDeliveredAreDroppedWithAWarning) {
    AddReceiver("Relay", "relay");
    AddReceiver("Other", "other");
    // These two pairs are allowed on purpose, so that their messages get past the first check and
    // fail at the object lookup and the method lookup.
    device.GetMessages().Allow("Missing", "Ping");
    device.GetMessages().Allow("Relay", "Pong");
    engine::ScopedLogCapture capture;

    Send("Other", "Ping");    // not allowed
    Send("Missing", "Ping");  // no such object
    Send("Relay", "Pong");    // allowed, but nobody has the method
    Frames(1);

    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Other.Ping is not allowed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Missing.Ping: no active object"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Relay.Pong: no receiver"));
}

TEST_F(NativeMessagesTest, AMessageSentWhileDeliveringWaitsForTheNextFrame) {
    MessageLog* receiver = AddReceiver("Relay", "relay");
    // The receiver sends from inside a delivery. The flag lets it do so once; without it each
    // delivery would queue another message and the log would grow with every frame.
    receiver->onReceive = [this, sent = false]() mutable {
        if (!sent) {
            sent = true;
            Send("Relay", "Ping", "again");
        }
    };
    Send("Relay", "Ping", "first");
    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"relay.Ping(first)"}));
    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"relay.Ping(first)", "relay.Ping(again)"}));
}

TEST_F(NativeMessagesTest, MessagesFromAnotherThreadArriveOnTheMainThread) {
    AddReceiver("Relay", "relay");
    std::thread plugin([this] { Send("Relay", "Ping", "from the plug-in"); });
    // Joining first makes the count below certain: by then the other thread has finished its Send,
    // and the message is still waiting for a frame.
    plugin.join();
    EXPECT_EQ(device.GetMessages().PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(log.calls, (Calls{"relay.Ping(from the plug-in)"}));
}

}  // namespace
