/*
 * Asks the static facades for device facts, reachability and permissions, both with and without a
 * device system. DeviceFacadesTest has a device of fixed values, which its tests change through
 * the inherited device member; NoDeviceTest runs on a plain engine and pins down the fallback
 * answers. The facades are given no device, so a change made to the engine's device must show in
 * their next answer.
 */
#include <cctype>

#include "engine/device/DeviceTestSupport.h"
#include "engine/device/Permissions.h"
#include "engine/device/Reachability.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"

namespace {

using engine::NetworkReachability;
using engine::Reachability;
using engine::SystemInfo;

constexpr const char* kCamera = "android.permission.CAMERA";

using DeviceFacadesTest = device_test::DeviceTest;
using NoDeviceTest = testing_support::EngineTest;

TEST_F(DeviceFacadesTest, SystemInfoAnswersTheDevicesValues) {
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "test-device");
    EXPECT_EQ(SystemInfo::DeviceModel(), "Test Phone");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Test OS 1");
    EXPECT_EQ(SystemInfo::ProcessorType(), "Test CPU");
    EXPECT_EQ(SystemInfo::ProcessorCount(), 4);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 2048);

    engine::DeviceInfo noIdentifier = device_test::TestDeviceInfo();
    noIdentifier.uniqueIdentifier = engine::DeviceInfo::kNotAvailable;
    // The values have been read before this point, so the check that follows also shows that the
    // facade does not hold on to an old identifier.
    device.SetInfo(noIdentifier);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "n/a");
}

TEST_F(NoDeviceTest, SystemInfoFallsBackToTheDesktopsOwnAnswers) {
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    // The answer depends on the host, so the test checks its form alone: either "n/a" or 32
    // hexadecimal digits. The cast to unsigned char is needed because std::isxdigit is undefined
    // for negative values.
    const bool hexadecimal = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                                 return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                             });
    EXPECT_TRUE(id == "n/a" || hexadecimal) << id;
    // Asking twice must give the same identifier.
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
    EXPECT_GT(SystemInfo::ProcessorCount(), 0);
    EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
}

TEST_F(DeviceFacadesTest, ReachabilityComesFromTheDevicesSource) {
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::ReachableViaLocalAreaNetwork);

    bool probeAnswer = false;
    // The lambda captures probeAnswer by reference, so setting the flag later changes the answer
    // of a source already in place. A successful probe is reported as a local area network.
    device.SetReachability(
        std::make_unique<engine::DesktopReachability>([&probeAnswer] { return probeAnswer; }));
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::NotReachable);
    probeAnswer = true;
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::ReachableViaLocalAreaNetwork);

    auto scripted = std::make_unique<engine::ScriptedReachability>(
        NetworkReachability::ReachableViaCarrierDataNetwork);
    // The reference is taken before the move. The device then owns the object, but its address
    // does not change, so the test can still steer it for as long as the device keeps that source.
    engine::ScriptedReachability& script = *scripted;
    device.SetReachability(std::move(scripted));
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::ReachableViaCarrierDataNetwork);
    script.Set(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::NotReachable);
}

TEST_F(NoDeviceTest, WithoutADeviceTheInternetIsReachableAndNoPermissionIsGranted) {
    EXPECT_EQ(Reachability::Internet(), NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::ScopedLogCapture capture;
    // Without a device the request logs an error and leaves the permission missing.
    engine::Permission::RequestUserPermission(kCamera);
    EXPECT_FALSE(engine::Permission::HasUserAuthorizedPermission(kCamera));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no device to ask for"));
}

TEST_F(DeviceFacadesTest, APermissionIsMissingUntilARequestGrantsIt) {
    EXPECT_FALSE(engine::Permission::HasUserAuthorizedPermission(kCamera));
    engine::Permission::RequestUserPermission(kCamera);
    EXPECT_TRUE(engine::Permission::HasUserAuthorizedPermission(kCamera));
    // Two permission queries have been made by now as well, yet just the request counts. Counts
    // are kept per permission name.
    EXPECT_EQ(device.GetPermissions().RequestCount(kCamera), 1);
    EXPECT_EQ(device.GetPermissions().RequestCount("android.permission.OTHER"), 0);
}

}  // namespace
