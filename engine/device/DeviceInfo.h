#pragma once

#include <string>

namespace engine {

// What the device says about itself. Values that the device does not report read as
// "n/a" (texts) or 0 (numbers).
struct DeviceInfo {
    static constexpr const char* kNotAvailable = "n/a";

    // Stable for this device and this program; "n/a" when the device has none to give.
    std::string uniqueIdentifier = kNotAvailable;
    std::string model = kNotAvailable;
    std::string operatingSystem = kNotAvailable;
    std::string processorType = kNotAvailable;
    int processorCount = 0;
    int systemMemorySize = 0;  // MB
};

// The desktop's answers: the machine id (turned into an id of this program's own), the DMI
// product name, the OS release, the CPU model, the core count and the physical memory.
DeviceInfo DetectDesktopDeviceInfo();

}  // namespace engine
