#pragma once

#include <string>

namespace engine {

// Static access to the device's information, as game code reads it: the current engine's
// DeviceSystem, or the desktop's own answers (read once) when it has none. The screen's size
// and dpi are Screen's. Main thread only.
class SystemInfo {
public:
    // "n/a" when the device has none.
    static std::string DeviceUniqueIdentifier();
    static std::string DeviceModel();
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static int ProcessorCount();
    // MB.
    static int SystemMemorySize();
};

}  // namespace engine
