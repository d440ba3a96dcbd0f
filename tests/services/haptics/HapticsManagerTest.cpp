#include "services/haptics/HapticsManager.h"

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "engine/device/AndroidStandIns.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/scene/Scene.h"

namespace {

using QvCore::Umbrella;
using QvHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

constexpr HapticType kEveryType[] = {
    HapticType::SELECTION,    HapticType::LIGHT,   HapticType::MEDIUM,  HapticType::HEAVY,
    HapticType::NOTIFICATION, HapticType::SUCCESS, HapticType::WARNING, HapticType::FAIL,
};

// A device of `memoryMb` and the save values in memory behind the facade.
class HapticsManagerTest : public core_test::CoreTest {
protected:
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
        Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
        engine::Ref<QvCore::Services::IHapticsManager> added =
            HapticsManager::AddTo(*engine::GameObject::Create("Haptics"));
        Umbrella::InitialiseHapticsUmbrella(added);
        manager = dynamic_cast<HapticsManager*>(added.Get());
    }
    std::size_t Vibrations() const { return device.GetHaptics().Records().size(); }

    engine::DeviceSystem& device;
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
        Frames(1);
        Vorlane::TriggerHaptics(type);
    }
    const std::vector<engine::HapticFeedbackRecord>& records = device.GetHaptics().Records();
    ASSERT_EQ(records.size(), std::size(kEveryType));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].feedbackConstant, engine::android::kVirtualKey);
        EXPECT_EQ(records[i].frame, i + 1);
    }
}

TEST_F(HapticsManagerTest, SwitchedOffNothingVibratesAndTheSwitchLastsAcrossRuns) {
    Umbrella::Haptics().SetEnabled(false);
    EXPECT_EQ(saveData->values.at("haptic_enabled"), false);
    for (HapticType type : kEveryType) {
        manager->Trigger(type);
    }
    EXPECT_EQ(Vibrations(), 0u);

    StartRun();
    EXPECT_FALSE(Umbrella::Haptics().GetEnabled());
    manager->Trigger(HapticType::HEAVY);
    EXPECT_EQ(Vibrations(), 0u);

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
    EXPECT_EQ(Vibrations(), 1u);
    Frames(100);  // one second: more than three waits of at most 0.2 s
    EXPECT_EQ(completed, 1);

    const std::vector<engine::HapticFeedbackRecord>& records = device.GetHaptics().Records();
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_LE(records[i].realtime - records[i - 1].realtime, 0.2 + 0.01 + 1e-9);
    }
}

TEST_F(HapticsManagerTest, BurstsSwitchedOffStillWaitAndComplete) {
    manager->SetEnabled(false);
    int completed = 0;
    manager->TriggerBurst(4, 0.0f, HapticType::MEDIUM, true, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Frames(3);
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Vibrations(), 0u);

    manager->TriggerBurst(0, 0.2f, HapticType::MEDIUM, false, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(HapticsManagerTest, PressingAControlGivesSelectionFeedbackUnlessTaggedOrSwitchedOff) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    engine::GameObject* quiet = engine::GameObject::Create("Quiet");
    quiet->SetTag(HapticsManager::DONT_TRIGGER_HAPTIC_TAG);

    manager->OnSelectablePressed(*button);
    EXPECT_EQ(Vibrations(), 1u);
    manager->OnSelectablePressed(*quiet);
    EXPECT_EQ(Vibrations(), 1u);
    manager->SetEnabled(false);
    manager->OnSelectablePressed(*button);
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(HapticsManagerTest, StartUpPutsTheManagerOnAPersistentHapticsObject) {
    Umbrella::Reset();
    QvCore::ServiceFactories factories;
    factories.hapticsManager = &HapticsManager::AddTo;
    QvCore::Bootstrap::SetServiceFactories(std::move(factories));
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
