/*
 * Gathers the desktop facts from text files under /etc, /sys and /proc and from the uname and
 * sysconf calls. Small helpers read a line or a keyed value, strip it and give an empty string on
 * failure. That emptiness becomes "n/a" only at the end of each text lookup, so a missing file
 * costs one field and not the whole detection.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <thread>

#include "engine/codec/Digest.h"

namespace engine {
namespace {

// Programs that read the machine id are asked to pass on a keyed hash of it instead.
constexpr std::string_view kIdentifierKey = "engine.device.unique-identifier";

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string Trimmed(std::string text) {
    // Quotes are stripped along with blanks, so a value written as "Some Linux 1" in quotes comes
    // out bare. Text with nothing but these characters gives npos here and reads as empty.
    const auto first = text.find_first_not_of(" \t\"");
    const auto last = text.find_last_not_of(" \t\"\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The value after "key=" or "key :" on the first line of the file that starts with the key.
std::string ValueOfLine(const char* path, std::string_view key, char separator) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // The first match wins, which matters for /proc/cpuinfo, where the same key can return for
        // each processor.
        if (line.starts_with(key)) {
            const auto at = line.find(separator);
            return at == std::string::npos ? std::string() : Trimmed(line.substr(at + 1));
        }
    }
    return {};
}

std::string OrNotAvailable(std::string text) {
    return text.empty() ? DeviceInfo::kNotAvailable : text;
}

std::string UniqueIdentifier() {
    const std::string machineId = Trimmed(FirstLine("/etc/machine-id"));
    if (machineId.empty()) {
        return DeviceInfo::kNotAvailable;
    }
    // The raw machine id never leaves this function. The 32-byte digest is cut to its first 16
    // bytes, which gives 32 hex digits.
    const Result<Sha256Digest> digest = HmacSha256(AsBytes(machineId), AsBytes(kIdentifierKey));
    return digest ? ToHex(ByteView(digest->data(), 16)) : DeviceInfo::kNotAvailable;
}

std::string OperatingSystem() {
    utsname names{};
    const std::string kernel =
        uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : std::string();
    const std::string distribution = ValueOfLine("/etc/os-release", "PRETTY_NAME=", '=');
    // With one part missing, the joined text is just the other part, without a stray comma; with
    // both missing it is "n/a".
    if (distribution.empty() || kernel.empty()) {
        return OrNotAvailable(distribution + kernel);
    }
    return distribution + ", " + kernel;
}

int SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Widened before multiplying, so the byte count fits even where long has 32 bits: 4194304
    // pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

DeviceInfo DetectDesktopDeviceInfo() {
    DeviceInfo info;
    info.uniqueIdentifier = UniqueIdentifier();
    info.model = OrNotAvailable(Trimmed(FirstLine("/sys/class/dmi/id/product_name")));
    info.operatingSystem = OperatingSystem();
    info.processorType = OrNotAvailable(ValueOfLine("/proc/cpuinfo", "model name", ':'));
    // The library returns 0 when the count is unknown, which is also this field's value for "not
    // reported".
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.systemMemorySize = SystemMemoryMegabytes();
    return info;
}

}  // namespace engine
