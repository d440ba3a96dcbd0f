#include "core/device/VendorID.h"

#include <charconv>

#include "core/facade/Umbrella.h"
#include "engine/codec/Digest.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/WallClock.h"

namespace QvCore::Device {
namespace {

std::string UpperMd5(const std::string& text) {
    engine::Result<std::string> digest =
        engine::Md5Hex(engine::AsBytes(text), engine::HexCase::Upper);
    if (!digest) {
        engine::Log::Error("VendorID: no MD5: " + digest.ErrorText());
        return text;
    }
    return std::move(*digest);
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
    id = deviceId == engine::DeviceInfo::kNotAvailable ? GetRandomVendorID() : UpperMd5(deviceId);
    Umbrella::Core().SetString(SAVE_KEY, id);
    return id;
}

std::string VendorID::GetRandomVendorID() {
    const float random = engine::Random::Value();
    const std::string seed =
        std::to_string(engine::WallClock::NowMilliseconds()) + FloatText(random);
    return RANDOM_PREFIX + UpperMd5(seed);
}

}  // namespace QvCore::Device
