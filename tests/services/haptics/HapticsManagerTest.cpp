/*
 * Drives the haptics manager through the facade and directly, and judges it by the feedback
 * records that the device system keeps. The base fixture adds a device and starts a run; derived
 * fixtures lower the device's memory or add a canvas with buttons and scripted touches. Save
 * values and device records both outlive a run, so calling StartRun again acts as a restart in
 * which the stored switch is read back and the vibration count carries on.
 */
#include "services/haptics/HapticsManager.h"

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "engine/device/AndroidStandIns.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using QvCore::Umbrella;
using QvHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

// The loops below cover just the types listed here, so a new HapticType has to be added by hand to
// be tested.
constexpr HapticType kEveryType[] = {
    HapticType::SELECTION,    HapticType::LIGHT,   HapticType::MEDIUM,  HapticType::HEAVY,
    HapticType::NOTIFICATION, HapticType::SUCCESS, HapticType::WARNING, HapticType::FAIL,
};

// A device of `memoryMb` and the save values in memory behind the facade.
class HapticsManagerTest : public core_test::CoreTest {
protected:
    // The default of 2048 MB gives a device that counts as supported; SmallDeviceHapticsTest
    // passes 1023 to get one that does not.
    explicit HapticsManagerTest(int memoryMb = 2048)
        : device(GetEngine().AddSystem<engine::DeviceSystem>(DeviceWithMemory(memoryMb))) {
        StartRun();
    }

    static engine::DeviceInfo DeviceWithMemory(int memoryMb) {
        engine::DeviceInfo info = device_test::TestDeviceInfo();
        info.systemMemorySize = memoryMb;
        return info;
    }
    // A run over the same save values: a new facade and a manager on a new "Haptics" object.
    void StartRun() {
        Umbrella::Reset();
        // Only the save data is handed over here, with null for the other eight services. The
        // haptics service is registered separately below, once its object exists.
        Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
        engine::Ref<QvCore::Services::IHapticsManager> added =
            HapticsManager::AddTo(*engine::GameObject::Create("Haptics"));
        Umbrella::InitialiseHapticsUmbrella(added);
        // Tests need the concrete class as well as the facade. The cast gives null if AddTo
        // returned some other implementation, which the first test asserts against.
        manager = dynamic_cast<HapticsManager*>(added.Get());
    }
    // A total since the device was added: StartRun does not clear it, so a test with several runs
    // compares running totals.
    std::size_t Vibrations() const { return device.GetHaptics().Records().size(); }

    engine::DeviceSystem& device;
    // Created by its initialiser before the constructor body runs, so the first StartRun already
    // finds it.
    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
    HapticsManager* manager = nullptr;
};

class SmallDeviceHapticsTest : public HapticsManagerTest {
protected:
    SmallDeviceHapticsTest() : HapticsManagerTest(1023) {}
};

TEST_F(HapticsManagerTest, EveryTypePlaysTheVirtualKeyFeedbackWhenSupportedAndOn) {
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetSupported());
    EXPECT_TRUE(manager->GetEnabled());
    for (HapticType type : kEveryType) {
        // Passing a frame before each trigger gives every record its own frame number: the first
        // type plays on frame 1, the second on frame 2, which is the i + 1 checked below.
        Frames(1);
        Vorlane::TriggerHaptics(type);
    }
    const std::vector<engine::HapticFeedbackRecord>& records = device.GetHaptics().Records();
    ASSERT_EQ(records.size(), std::size(kEveryType));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The type makes no difference to the constant: all eight entries of the list must give
        // the same one.
        EXPECT_EQ(records[i].feedbackConstant, engine::android::kVirtualKey);
        EXPECT_EQ(records[i].frame, i + 1);
    }
}

TEST_F(HapticsManagerTest, SwitchedOffNothingVibratesAndTheSwitchLastsAcrossRuns) {
    Umbrella::Haptics().SetEnabled(false);
    // The value must be stored as soon as the switch is set; no frame or shutdown comes between.
    EXPECT_EQ(saveData->values.at("haptic_enabled"), false);
    for (HapticType type : kEveryType) {
        manager->Trigger(type);
    }
    EXPECT_EQ(Vibrations(), 0u);

    StartRun();
    EXPECT_FALSE(Umbrella::Haptics().GetEnabled());
    manager->Trigger(HapticType::HEAVY);
    EXPECT_EQ(Vibrations(), 0u);

    // Set on the second run's manager and read by the third. The final count is 1, not 2, because
    // the earlier HEAVY trigger was made while the switch was off.
    Umbrella::Haptics().SetEnabled(true);
    StartRun();
    manager->Trigger(HapticType::HEAVY);
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(SmallDeviceHapticsTest, ADeviceOf1023MbOrLessNeverVibrates) {
    EXPECT_FALSE(Umbrella::Haptics().GetSupported());
    for (HapticType type : kEveryType) {
        manager->Trigger(type);
    }
    EXPECT_EQ(Vibrations(), 0u);
}

TEST_F(HapticsManagerTest, ABurstTriggersAmountTimesWithWaitsUpToTimeBetweenThenCompletes) {
    SetFrameSeconds(0.01);
    int completed = 0;
    Umbrella::Haptics().TriggerBurst(3, 0.2f, HapticType::LIGHT, false, [&] { ++completed; });
    // The first vibration comes within the call itself, before any frame passes; only the later
    // ones wait.
    EXPECT_EQ(Vibrations(), 1u);
    Frames(100);  // one second: more than three waits of at most 0.2 s
    EXPECT_EQ(completed, 1);

    const std::vector<engine::HapticFeedbackRecord>& records = device.GetHaptics().Records();
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 1; i < records.size(); ++i) {
        // A wait can end only on a frame, so a gap may overshoot 0.2 s by up to one frame of 0.01
        // s; 1e-9 absorbs rounding. There is no lower bound to check, since a wait may be shorter
        // than the given time.
        EXPECT_LE(records[i].realtime - records[i - 1].realtime, 0.2 + 0.01 + 1e-9);
    }
}

TEST_F(HapticsManagerTest, BurstsSwitchedOffStillWaitAndComplete) {
    manager->SetEnabled(false);
    int completed = 0;
    // With a time of zero a wait still costs a frame: four waits are unfinished after three frames
    // and done by the fifth. The switch silences the vibrations but must not hold back the
    // completion callback.
    manager->TriggerBurst(4, 0.0f, HapticType::MEDIUM, true, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Frames(3);
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Vibrations(), 0u);

    // An amount of zero has nothing to wait for, so the callback runs inside the call and the
    // count reaches 2 with no frame passed.
    manager->TriggerBurst(0, 0.2f, HapticType::MEDIUM, false, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

// The interface on a 1000 x 2000 screen with scripted touches: a plain button at the centre and
// one tagged "DontTriggerHaptic" 400 pixels above it.
class HapticsPressTest : public HapticsManagerTest {
protected:
    HapticsPressTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The pointer is taken before the move, because the input system owns the source
        // afterwards.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        // Scripted for the coming frame, so the Frames(1) that ends this constructor puts the size
        // in force before a test taps.
        script->SetScreen(engine::Time::FrameCount() + 1, 1000, 2000, 0.0f);
        engine::Canvas* canvas =
            engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        MakeButton("Button", *canvas, {0, 0});
        MakeButton("Quiet", *canvas, {0, 400})->SetTag(HapticsManager::DONT_TRIGGER_HAPTIC_TAG);
        Frames(1);
    }

    static engine::GameObject* MakeButton(const std::string& name, engine::Canvas& canvas,
                                          engine::Vector2 position) {
        engine::GameObject* object = engine::GameObject::Create(name, canvas.GetTransform());
        engine::RectTransform& rect = object->AddComponent<engine::Image>()->GetRectTransform();
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition(position);
        object->AddComponent<engine::Button>();
        return object;
    }
    // A press and release of `pointerId` within the next frame.
    void Tap(engine::Vector2 at, int pointerId = 0) {
        const auto frame = engine::Time::FrameCount() + 1;
        script->Press(frame, pointerId, at).Release(frame, pointerId, at);
        Frames(1);
    }

    // Screen points, whereas MakeButton takes offsets from the centre: (0, 0) is (500, 1000) and
    // (0, 400) is (500, 1400). A button reaches 100 to each side, so (50, 50) lies outside both.
    static constexpr engine::Vector2 kButton{500, 1000};
    static constexpr engine::Vector2 kQuiet{500, 1400};
    static constexpr engine::Vector2 kBackground{50, 50};
    engine::ScriptedInputSource* script = nullptr;
};

TEST_F(HapticsPressTest, APressOnAControlGivesSelectionFeedbackOnThatFrame) {
    Tap(kButton);
    const std::vector<engine::HapticFeedbackRecord>& records = device.GetHaptics().Records();
    ASSERT_EQ(records.size(), 1u);
    // Tap has already run its frame and nothing has advanced since, so the current count is still
    // the frame of the press.
    EXPECT_EQ(records[0].frame, engine::Time::FrameCount());
    EXPECT_EQ(records[0].feedbackConstant, engine::android::kVirtualKey);
}

TEST_F(HapticsPressTest, NoFeedbackForATaggedControlTheBackgroundASecondFingerOrTheSwitchOff) {
    Tap(kQuiet);
    Tap(kBackground);
    // The same plain button, but touched by pointer 1 instead of 0.
    Tap(kButton, 1);
    manager->SetEnabled(false);
    Tap(kButton);
    EXPECT_EQ(Vibrations(), 0u);
    // The last tap repeats the one before it with the switch on, which shows that the zero above
    // did not come from missing the button.
    manager->SetEnabled(true);
    Tap(kButton);
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(HapticsPressTest, ADestroyedManagerStopsListeningToPresses) {
    // Compared as a difference, so the test does not depend on how many other listeners are
    // connected.
    const std::size_t listening = engine::EventSystem::SelectablePressed().SlotCount();
    // The manager pointer must not be used after this call.
    engine::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(engine::EventSystem::SelectablePressed().SlotCount(), listening - 1);
    Tap(kButton);
    EXPECT_EQ(Vibrations(), 0u);
}

TEST_F(HapticsManagerTest, StartUpPutsTheManagerOnAPersistentHapticsObject) {
    // Drops the fixture's registration, so the checks below can be met only by the manager that
    // Bootstrap creates.
    Umbrella::Reset();
    QvCore::ServiceFactories factories;
    factories.hapticsManager = &HapticsManager::AddTo;
    QvCore::Bootstrap::SetServiceFactories(std::move(factories));
    // Start-up has to finish while the component is being added, since no frame runs before the
    // checks.
    engine::GameObject::Create("Bootstrap")->AddComponent<QvCore::Bootstrap>();

    const std::vector<engine::GameObject*> persistent =
        GetEngine().GetPersistentScene().GetRootGameObjects();
    const auto haptics =
        std::find_if(persistent.begin(), persistent.end(),
                     [](engine::GameObject* root) { return root->GetName() == "Haptics"; });
    ASSERT_NE(haptics, persistent.end());
    EXPECT_NE((*haptics)->GetComponent<HapticsManager>(), nullptr);
    EXPECT_TRUE(Umbrella::Haptics().IsRegistered());
    EXPECT_TRUE(Umbrella::Haptics().GetSupported());
    Umbrella::Haptics().Trigger(HapticType::SUCCESS);
    EXPECT_EQ(Vibrations(), 1u);
}

}  // namespace
