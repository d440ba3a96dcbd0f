/*
 * Exercises the bridge through which engine code calls Java classes by name, using C++ objects in
 * their place. Arguments are passed as JavaValues, and answers are checked against the type the
 * caller asks for. Sample is registered by the fixture, while the player's classes are there as
 * soon as a device system is. The failures tested here log an error and return the default of the
 * requested type.
 */
#include "engine/device/JavaBridge.h"

#include "engine/device/AndroidStandIns.h"
#include "engine/device/DeviceTestSupport.h"

namespace {

using engine::JavaArguments;
using engine::JavaClass;
using engine::JavaInstance;
using engine::JavaObjectPtr;
using engine::JavaValue;

// A class with "Twice(int)" → int, "Greet(string, bool)" → string, "Reset()" and the field "NAME".
class Sample final : public engine::JavaObject {
public:
    // A method is picked by name and argument count together. An empty optional means that there
    // is no such method, while an empty JavaValue is a successful call without a result, as for
    // "Reset".
    std::optional<JavaValue> Call(std::string_view method, const JavaArguments& args) override {
        if (method == "Twice" && args.size() == 1) {
            // std::get needs the argument to hold exactly this type, so the bridge has to pass a
            // C++ int as std::int32_t.
            return JavaValue(2 * std::get<std::int32_t>(args[0]));
        }
        if (method == "Greet" && args.size() == 2) {
            return JavaValue(std::get<std::string>(args[0]) +
                             (std::get<bool>(args[1]) ? "!" : "."));
        }
        if (method == "Reset" && args.empty()) {
            ++resets;
            return JavaValue();
        }
        return std::nullopt;
    }
    std::optional<JavaValue> Get(std::string_view field) override {
        return field == "NAME" ? std::optional<JavaValue>("sample") : std::nullopt;
    }
    int resets = 0;
};

class JavaBridgeTest : public device_test::DeviceTest {
protected:
    // The fixture and the bridge share one object, so a test can look at resets after calling
    // through the bridge.
    JavaBridgeTest() : sample(std::make_shared<Sample>()) {
        device.GetJavaBridge().RegisterClass("com.example.Sample", sample);
    }
    std::shared_ptr<Sample> sample;
};

TEST_F(JavaBridgeTest, StaticCallsAndFieldsAnswerWithTheirTypes) {
    const JavaClass sampleClass("com.example.Sample");
    ASSERT_TRUE(sampleClass.IsFound());
    EXPECT_EQ(sampleClass.CallStatic<int>("Twice", 21), 42);
    EXPECT_EQ(sampleClass.CallStatic<std::string>("Greet", "hello", true), "hello!");
    sampleClass.CallStatic("Reset");
    EXPECT_EQ(sample->resets, 1);
    EXPECT_EQ(sampleClass.GetStatic<std::string>("NAME"), "sample");
}

TEST_F(JavaBridgeTest, FailedCallsLogAnErrorAndAnswerTheDefault) {
    // The capture has to exist before the first lookup, because the missing class is reported from
    // here on.
    engine::ScopedLogCapture capture;
    const JavaClass missing("com.example.Missing");
    EXPECT_FALSE(missing.IsFound());
    EXPECT_EQ(missing.CallStatic<int>("Twice", 1), 0);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "class com.example.Missing is not there"));

    const JavaClass sampleClass("com.example.Sample");
    EXPECT_EQ(sampleClass.CallStatic<std::string>("Unknown"), "");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "com.example.Sample.Unknown does not"));
    // "Twice" does run and answers 4, but an int is not converted to bool: the mismatch is logged
    // and the caller gets false.
    EXPECT_FALSE(sampleClass.CallStatic<bool>("Twice", 2));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Twice answered another type"));
}

using JavaBridgeWithoutDeviceTest = testing_support::EngineTest;

TEST_F(JavaBridgeWithoutDeviceTest, NoClassIsThere) {
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(JavaClass(engine::android::kPlayerClass).IsFound());
}

TEST_F(JavaBridgeTest, ThePlayersActivityRunsUiTasksAndItsViewRecordsHapticFeedback) {
    const JavaInstance activity(
        JavaClass(engine::android::kPlayerClass).GetStatic<JavaObjectPtr>("currentActivity"),
        "activity");
    ASSERT_TRUE(activity.IsSet());
    int runs = 0;
    // No frame is run before the check, so the task must be carried out within the call itself.
    activity.Call("runOnUiThread", [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);

    const int virtualKey =
        JavaClass(engine::android::kHapticFeedbackConstantsClass).GetStatic<int>("VIRTUAL_KEY");
    const JavaInstance view(activity.Get<JavaObjectPtr>("playerView"), "view");
    // Moving on three frames first makes the recorded frame number differ from a zero default.
    Frames(3);
    EXPECT_TRUE(view.Call<bool>("performHapticFeedback", virtualKey));

    // This must be an ASSERT, since the next line takes the first record.
    ASSERT_EQ(device.GetHaptics().Records().size(), 1u);
    const engine::HapticFeedbackRecord& record = device.GetHaptics().Records()[0];
    EXPECT_EQ(record.feedbackConstant, engine::android::kVirtualKey);
    EXPECT_EQ(record.frame, 3u);
    // No frame has run since the call, so the engine's clock must still show the recorded time.
    EXPECT_DOUBLE_EQ(record.realtime, GetEngine().RealtimeNow());
}

}  // namespace
