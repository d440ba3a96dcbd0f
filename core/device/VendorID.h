#pragma once

#include <string>

namespace QvCore::Device {

// The install's vendor id, kept in the save values (through the facade) under "vendor_id".
// Main thread only.
class VendorID {
public:
    static constexpr const char* SAVE_KEY = "vendor_id";
    static constexpr const char* RANDOM_PREFIX = "com.marrowfold.stowzing:";

    // The saved id; on first use made and saved: the MD5 of the device's unique identifier (32
    // upper-case hexadecimal digits), or a random id when the device reports "n/a" or the digest
    // fails (the identifier itself is never stored).
    static std::string Get();
    // RANDOM_PREFIX and the MD5 of the epoch milliseconds followed by a random number in [0, 1]
    // (32 random hexadecimal digits when the digest fails).
    static std::string GetRandomVendorID();
};

}  // namespace QvCore::Device
