/*
 * Each getter returns one field of the DeviceInfo that Info() picks at that moment, so answers can
 * change when a DeviceSystem becomes current.
 */
#include "engine/device/SystemInfo.h"

#include "engine/device/DeviceSystem.h"

namespace engine {
namespace {

const DeviceInfo& Info() {
    if (const DeviceSystem* device = DeviceSystem::Current()) {
        return device->GetInfo();
    }
    // Detected at the first call made without a device; being static, it outlives the returned
    // reference.
    static const DeviceInfo s_desktop = DetectDesktopDeviceInfo();
    return s_desktop;
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    return Info().uniqueIdentifier;
}
std::string SystemInfo::DeviceModel() {
    return Info().model;
}
std::string SystemInfo::OperatingSystem() {
    return Info().operatingSystem;
}
std::string SystemInfo::ProcessorType() {
    return Info().processorType;
}
int SystemInfo::ProcessorCount() {
    return Info().processorCount;
}
int SystemInfo::SystemMemorySize() {
    return Info().systemMemorySize;
}

}  // namespace engine
