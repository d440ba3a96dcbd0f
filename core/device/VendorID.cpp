#include "core/device/VendorID.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/facade/Umbrella.h"
#include "engine/codec/Digest.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/WallClock.h"

namespace QvCore::Device {
namespace {

std::optional<std::string> UpperMd5(const std::string& text) {
    engine::Result<std::string> digest =
        engine::Md5Hex(engine::AsBytes(text), engine::HexCase::Upper);
    if (!digest) {
        engine::Log::Error("VendorID: no MD5: " + digest.ErrorText());
        return std::nullopt;
    }
    return std::move(*digest);
}

// 32 upper-case hexadecimal digits drawn from the random source, in place of a digest.
std::string RandomHexDigits() {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits(32, '0');
    for (char& digit : digits) {
        digit = kDigits[static_cast<std::size_t>(engine::Random::Range(0, 16))];
    }
    return digits;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

std::string VendorID::Get() {
    std::string id = Umbrella::Core().GetString(SAVE_KEY);
    if (!id.empty()) {
        return id;
    }
    const std::string deviceId = engine::SystemInfo::DeviceUniqueIdentifier();
    // Without a digest the device's identifier is never kept itself: the random form stands in.
    std::optional<std::string> digest;
    if (deviceId != engine::DeviceInfo::kNotAvailable) {
        digest = UpperMd5(deviceId);
    }
    id = digest ? std::move(*digest) : GetRandomVendorID();
    Umbrella::Core().SetString(SAVE_KEY, id);
    return id;
}

std::string VendorID::GetRandomVendorID() {
    const float random = engine::Random::Value();
    const std::string seed =
        std::to_string(engine::WallClock::NowMilliseconds()) + FloatText(random);
    const std::optional<std::string> hash = UpperMd5(seed);
    return RANDOM_PREFIX + (hash ? *hash : RandomHexDigits());
}

}  // namespace QvCore::Device
