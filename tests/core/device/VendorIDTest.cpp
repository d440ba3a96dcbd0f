/*
 * Checks how the vendor id is made, saved and kept. The first fixture hands the facade an
 * in-memory save store and replaces the wall clock; a further StartRun resets the facade while the
 * same store lives on, which imitates a later start of the game. The second fixture boots and
 * quits the engine itself, so there the id has to survive a real shutdown.
 */
#include "core/device/VendorID.h"

#include <regex>

#include "core/device/DeviceServicesFixture.h"
#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataFixtures.h"
#include "engine/time/WallClock.h"

namespace {

using QvCore::Umbrella;
using QvCore::Device::VendorID;

class VendorIDTest : public core_test::DeviceServicesTest {
protected:
    VendorIDTest() { StartRun(); }
    // The clock source is global, so the lambda installed by StartRun has to be taken out again
    // when the test ends.
    ~VendorIDTest() override { engine::WallClock::SetSource({}); }

    // A run of the game over the same save data: a new facade, the clock at `epochMs`.
    void StartRun(std::int64_t epochMs = 1700000000000) {
        // The reset must come before the registration, so that the save data is registered on a
        // new facade and not on the one of the earlier run.
        Umbrella::Reset();
        Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
        engine::WallClock::SetSource([epochMs] { return epochMs; });
    }
    void SetDeviceIdentifier(const std::string& identifier) {
        // Copies the whole device info and changes one field, which leaves the rest of the test
        // device as it was.
        engine::DeviceInfo info = device.GetInfo();
        info.uniqueIdentifier = identifier;
        device.SetInfo(info);
    }

    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
};

TEST_F(VendorIDTest, WithoutADeviceIdentifierTheIdIsRandomAndTheSameAtEveryLaterStart) {
    SetDeviceIdentifier("n/a");
    const std::string id = VendorID::Get();
    EXPECT_TRUE(std::regex_match(id, std::regex("com\\.marrowfold\\.stowzing:[0-9A-F]{32}"))) << id;
    EXPECT_EQ(saveData->values.at("vendor_id"), id);

    // One start is 5 seconds later and one 100 million seconds later, so an id that depended on
    // the clock would differ.
    for (std::int64_t later : {1700000005000, 1800000000000}) {
        StartRun(later);
        EXPECT_EQ(VendorID::Get(), id);
    }
}

TEST_F(VendorIDTest, ADeviceIdentifierGivesItsUpperCaseMd5) {
    SetDeviceIdentifier("abc");
    EXPECT_EQ(VendorID::Get(), "900150983CD24FB0D6963F7D28E17F72");
    // The digest of "abc" is still expected: once an id exists, a changed device identifier does
    // not replace it.
    SetDeviceIdentifier("changed");
    EXPECT_EQ(VendorID::Get(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(VendorIDTest, ASavedIdIsKept) {
    saveData->values["vendor_id"] = "saved-before";
    EXPECT_EQ(VendorID::Get(), "saved-before");
}

TEST_F(VendorIDTest, RandomIdsDifferFromDrawToDraw) {
    const std::string first = VendorID::GetRandomVendorID();
    const std::string second = VendorID::GetRandomVendorID();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with(VendorID::RANDOM_PREFIX));
}

// Boots of the whole program over one data folder, on a device with the given identifier.
class VendorIDRestartTest : public core_test::RestartTest {
protected:
    void BootOnDevice(const std::string& identifier) {
        Boot();
        engine::DeviceInfo info = device_test::TestDeviceInfo();
        info.uniqueIdentifier = identifier;
        m_engine->AddSystem<engine::DeviceSystem>(info);
    }
};

TEST_F(VendorIDRestartTest, TheVendorIdOfTheFirstBootIsTheOneOfTheNext) {
    // "n/a" leads to a random id and "abc" to a digest, so both kinds are carried over a restart.
    for (const char* identifier : {"n/a", "abc"}) {
        BootOnDevice(identifier);
        const std::string id = VendorID::Get();
        Quit();

        SetNow(m_now + 86400000);
        BootOnDevice("another-device");
        EXPECT_EQ(VendorID::Get(), id) << identifier;
        // Without this the second round would find the id saved in the first one and never make
        // its own from "abc".
        Core().DeleteKey(VendorID::SAVE_KEY);
        Quit();
    }
}

}  // namespace
