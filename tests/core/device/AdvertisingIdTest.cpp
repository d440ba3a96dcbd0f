/*
 * Follows an advertising id request from RunAdvertisingIdPlugin to its callback. The plug-in
 * answers with a native message of the form "id~flag", which reaches the settings manager on a
 * later frame, is parsed, stored, and handed to the callbacks waiting for it. Once a non-empty id
 * is stored, a request is answered on the spot without asking the plug-in. The tests use either
 * the desktop plug-in or a silent one whose answers they send themselves.
 */
#include "core/device/AndroidDeviceSettings.h"
#include "core/device/DeviceServicesFixture.h"
#include "engine/log/Log.h"

namespace {

using QvCore::Device::DeviceSettings;
using QvCore::Device::DeviceSettingsManager;
using Calls = std::vector<std::string>;

// An advertising-id plug-in that never answers: the test sends the answers.
class SilentAdvertisingIdPlugin final
    : public engine::JavaObject,
      public std::enable_shared_from_this<SilentAdvertisingIdPlugin> {
public:
    // "getInstance" returns this same object, so the request that follows lands here too and gets
    // an empty value, with no message sent. shared_from_this() needs the object to be owned by a
    // shared_ptr, as it is in SilenceThePlugin.
    std::optional<engine::JavaValue> Call(std::string_view method,
                                          const engine::JavaArguments&) override {
        if (method == "getInstance") {
            return engine::JavaObjectPtr(shared_from_this());
        }
        return method == "methodName" ? std::optional<engine::JavaValue>(engine::JavaValue())
                                      : std::nullopt;
    }
};

class AdvertisingIdTest : public core_test::DeviceServicesTest {
protected:
    AdvertisingIdTest() : manager(AddDeviceSettingsManager()) {}

    // Has to run before Request, since the plug-in registered at that moment is the one that gets
    // asked.
    void SilenceThePlugin() {
        device.GetJavaBridge().RegisterClass(
            QvCore::Device::AndroidDeviceSettings::ADVERTISING_ID_CLASS,
            std::make_shared<SilentAdvertisingIdPlugin>());
    }

    // Asks for the id with a callback that logs "name(id,flag)".
    bool Request(const std::string& name) {
        // The result is true when the callback has already run with a stored id, and false when it
        // was queued.
        return manager->Settings()->RunAdvertisingIdPlugin(
            [this, name](const std::string& id, bool allowed) {
                answers.push_back(name + "(" + id + "," + (allowed ? "true" : "false") + ")");
            });
    }
    void Answer(const std::string& result) {
        SendNative(DeviceSettingsManager::OBJECT_NAME, "_OnAdvertisingIDReceived", result);
        // Native messages are delivered by the frame, not by Send, so without this the answer
        // would still be waiting.
        Frames(1);
    }

    DeviceSettingsManager* manager;
    Calls answers;
};

TEST_F(AdvertisingIdTest, TwoRequestsBeforeThePluginAnswersAreBothCalledOnce) {
    InstallPlugins({.advertisingId = "ad-id", .trackingAllowed = true});
    EXPECT_FALSE(Request("first"));
    EXPECT_FALSE(Request("second"));
    // Both requests find no stored id, so both ask. The first answer releases both callbacks; the
    // second finds none waiting, so neither is called twice.
    EXPECT_EQ(plugins.advertisingId->GetAskCount(), 2);
    EXPECT_TRUE(answers.empty());

    Frames(1);
    EXPECT_EQ(answers, (Calls{"first(ad-id,true)", "second(ad-id,true)"}));

    // With the id stored, the callback runs inside the call: no frame is needed and the ask count
    // stays at 2.
    EXPECT_TRUE(Request("later"));
    EXPECT_EQ(answers.back(), "later(ad-id,true)");
    EXPECT_EQ(plugins.advertisingId->GetAskCount(), 2);
}

TEST_F(AdvertisingIdTest, TheDesktopPluginReportsNoIdAndNoTracking) {
    // No options are set here, so the fixture's plug-ins answer with their defaults.
    Request("first");
    Frames(1);
    EXPECT_EQ(answers, (Calls{"first(00000000-0000-0000-0000-000000000000,false)"}));
}

TEST_F(AdvertisingIdTest, AnswersWithoutATildeOrABooleanWordAreRejected) {
    SilenceThePlugin();
    Request("queued");
    engine::ScopedLogCapture capture;
    // One has no tilde, one has nothing after it, and two have a word other than true or false. A
    // rejected answer must neither store an id nor use up the waiting callback.
    for (const char* rejected : {"abc", "abc~maybe", "abc~", "abc~yes"}) {
        Answer(rejected);
        EXPECT_TRUE(answers.empty()) << rejected;
        EXPECT_EQ(manager->Settings()->GetAdvertisingId(), "") << rejected;
    }
    // The callback queued before the four rejections is still there, and the first valid answer
    // releases it.
    Answer("id~True");
    EXPECT_EQ(answers, (Calls{"queued(id,true)"}));
}

TEST_F(AdvertisingIdTest, TheFlagIgnoresCaseAndSurroundingBlanks) {
    // Only the flag is trimmed and compared without case; the blank inside "a b" stays. A second
    // tilde ends the flag, so "abc~true~extra" reads as "abc" and true.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"abc~true", "abc", true},       {"abc~FALSE", "abc", false},
        {"abc~ True ", "abc", true},     {"a b~\tfalse\n", "a b", false},
        {"abc~true~extra", "abc", true},
    };
    for (const auto& [result, id, allowed] : cases) {
        const auto parsed = DeviceSettingsManager::ParseAdvertisingIdAnswer(result);
        ASSERT_TRUE(parsed) << result;
        EXPECT_EQ(parsed->first, id);
        EXPECT_EQ(parsed->second, allowed) << result;
    }
    Answer("abc~true");
    EXPECT_EQ(manager->Settings()->GetAdvertisingId(), "abc");
    EXPECT_TRUE(manager->Settings()->IsTrackingAllowed());
}

TEST_F(AdvertisingIdTest, AnEmptyIdReleasesTheWaitingCallbacksButTheNextRequestAsksAgain) {
    InstallPlugins({.advertisingId = ""});
    EXPECT_FALSE(Request("waiting"));
    Frames(1);
    // An empty id still counts as an answer, so no caller waits for ever, but it is not stored as
    // a known id.
    EXPECT_EQ(answers, (Calls{"waiting(,false)"}));

    // Therefore this request is queued and asks a second time. No frame has passed since, so there
    // is still one answer.
    EXPECT_FALSE(Request("again"));
    EXPECT_EQ(plugins.advertisingId->GetAskCount(), 2);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdvertisingIdTest, TheProductLocaleAnswerRaisesTheCountryCodeEvent) {
    // Declared ahead of the subscription, so it is destroyed after it and the handler cannot write
    // to a dead vector.
    std::vector<std::string> codes;
    QvCore::Events::ScopedSubscription subscription(
        DeviceSettings::RecievedCountryCode(),
        DeviceSettings::RecievedCountryCode().Subscribe(
            [&codes](const std::string& code) { codes.push_back(code); }));
    SendNative(DeviceSettingsManager::OBJECT_NAME, "_OnProductLocaleFetched", "NZ");
    EXPECT_TRUE(codes.empty());
    Frames(1);
    EXPECT_EQ(codes, std::vector<std::string>{"NZ"});
}

}  // namespace
