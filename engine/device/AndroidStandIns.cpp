/*
 * Imitates a small chain of Java objects so that code written for the Android bridge also runs on
 * the desktop. A caller reads "currentActivity" from the player class, runs a task through the
 * activity, reads its "playerView" and asks that for haptic feedback, which ends in the
 * HapticRecorder. Unknown members and arguments of the wrong number or type answer nullopt.
 */
#include "engine/device/AndroidStandIns.h"

namespace engine::android {
namespace {

class PlayerView final : public JavaObject {
public:
    explicit PlayerView(HapticRecorder& haptics) : m_haptics(haptics) {}

    std::optional<JavaValue> Call(std::string_view method,
                                  const JavaArguments& arguments) override {
        // The argument must be held as a 32-bit integer; another numeric type is refused, not
        // converted.
        if (method != "performHapticFeedback" || arguments.size() != 1 ||
            !std::holds_alternative<std::int32_t>(arguments[0])) {
            return std::nullopt;
        }
        m_haptics.Perform(std::get<std::int32_t>(arguments[0]));
        return JavaValue(true);
    }

private:
    // Held by reference and not owned: the recorder must live as long as this view can be reached.
    HapticRecorder& m_haptics;
};

class Activity final : public JavaObject {
public:
    explicit Activity(HapticRecorder& haptics) : m_view(std::make_shared<PlayerView>(haptics)) {}

    std::optional<JavaValue> Call(std::string_view method,
                                  const JavaArguments& arguments) override {
        if (method != "runOnUiThread" || arguments.size() != 1 ||
            !std::holds_alternative<JavaRunnable>(arguments[0])) {
            return std::nullopt;
        }
        // An empty runnable is skipped, yet the call still counts as made.
        if (const JavaRunnable& task = std::get<JavaRunnable>(arguments[0])) {
            task();
        }
        // A void method returns a present but default-made value; a plain nullopt would mean that
        // the call was not understood.
        return std::optional<JavaValue>(std::in_place);
    }
    std::optional<JavaValue> Get(std::string_view field) override {
        return field == "playerView" ? std::optional<JavaValue>(m_view) : std::nullopt;
    }

private:
    // Made once with the activity, so each read of "playerView" gives the same view.
    JavaObjectPtr m_view;
};

class PlayerClass final : public JavaObject {
public:
    explicit PlayerClass(HapticRecorder& haptics)
        : m_activity(std::make_shared<Activity>(haptics)) {}

    std::optional<JavaValue> Get(std::string_view field) override {
        return field == "currentActivity" ? std::optional<JavaValue>(m_activity) : std::nullopt;
    }

private:
    JavaObjectPtr m_activity;
};

class HapticFeedbackConstants final : public JavaObject {
public:
    std::optional<JavaValue> Get(std::string_view field) override {
        return field == "VIRTUAL_KEY" ? std::optional<JavaValue>(kVirtualKey) : std::nullopt;
    }
};

}  // namespace

void RegisterStandIns(JavaBridge& bridge, HapticRecorder& haptics) {
    bridge.RegisterClass(kPlayerClass, std::make_shared<PlayerClass>(haptics));
    bridge.RegisterClass(kHapticFeedbackConstantsClass,
                         std::make_shared<HapticFeedbackConstants>());
}

}  // namespace engine::android
