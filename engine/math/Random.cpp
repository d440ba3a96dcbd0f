/*
 * Holds one process-wide xoshiro128** state and turns its 32-bit draws into floats, bounded ints,
 * points and rotations. Each seeded draw passes through NextUInt32, which seeds from the clock if
 * nothing has set the state yet and then advances it by one step. InitState and SetState both
 * overwrite the shared state and mark it seeded, so either must run before the first draw for a
 * sequence to be repeatable. NewGuid stands apart: it reads system entropy and leaves the shared
 * state untouched.
 */
#include "engine/math/Random.h"

#include <openssl/rand.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/math/Scalar.h"

namespace engine {

namespace {

Random::State g_state;
bool g_seeded = false;

// k must be 1 to 31: with k = 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances x by reference, so successive calls on the same variable give different outputs. Each
// mixing step is invertible, so distinct counters never collide.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Spreads 32 seed bits over 128 bits of state. The two outputs come from different counters and so
// differ, which means they cannot both be zero: no seed, 0 included, yields the all-zero state.
Random::State StateFromSeed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    return {{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
}

std::uint32_t ClockSeed() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the high half into the low half, so the slow-changing upper bits of the clock still
    // affect the seed.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void EnsureSeeded() {
    if (!g_seeded) {
        Random::InitState(ClockSeed());
    }
}

// One step of xoshiro128**.
std::uint32_t Step(Random::State& state) {
    auto& s = state.words;
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    // Must be read before s[1] is changed below; the xors that follow also depend on each other's
    // updated words, so their order is part of the algorithm.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

constexpr char kHexDigits[] = "0123456789abcdef";

// 16 bytes from OpenSSL's generator, or from std::random_device should it ever fail.
std::array<std::uint8_t, 16> EntropyBytes() {
    std::array<std::uint8_t, 16> bytes{};
    // RAND_bytes reports success with exactly 1; other results fall through to the byte-by-byte
    // fallback.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) {
        return bytes;
    }
    std::random_device device;
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(device());
    }
    return bytes;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    g_state = StateFromSeed(seed);
    g_seeded = true;
}

Random::State Random::GetState() {
    // Without this, a snapshot taken before the first draw would be all zeros and not the state
    // the next draw uses.
    EnsureSeeded();
    return g_state;
}

void Random::SetState(const State& state) {
    g_state = state == State{} ? StateFromSeed(0) : state;
    g_seeded = true;
}

std::uint32_t Random::NextUInt32() {
    EnsureSeeded();
    return Step(g_state);
}

std::uint64_t Random::NextUInt64() {
    // The high half is drawn in its own statement to fix the order; two calls inside one
    // expression could run in either order.
    const std::uint64_t high = NextUInt32();
    return (high << 32) | NextUInt32();
}

float Random::Value() {
    constexpr float kLargest24Bit = 16777215.0f;
    // The top 24 bits fit a float exactly. Dividing by 2^24 - 1 makes the largest draw give
    // exactly 1.
    return static_cast<float>(NextUInt32() >> 8) / kLargest24Bit;
}

float Random::Range(float min, float max) {
    const float value = LerpUnclamped(min, max, Value());
    // Rounding in the interpolation can land just past a bound, so the result is clamped to the
    // ordered pair.
    return Clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every span.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - min);
    // The high 32 bits of the product are the offset from min, the low 32 bits decide rejection.
    // For Range(10, 16), span is 6; a draw of 0x80000001 gives 3 * 2^32 + 6, so the offset is 3
    // and the result 13.
    std::uint64_t product = std::uint64_t{NextUInt32()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        // This is 2^32 mod span, which is below span, so the outer test skips the costly modulo
        // for most draws when span is small.
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{NextUInt32()} * span;
        }
    }
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(product >> 32));
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the density even; about 52% of tries succeed, so the
    // number of draws used varies per call.
    while (true) {
        const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z with a uniform longitude
    // covers the surface evenly.
    const float z = Range(-1.0f, 1.0f);
    const float longitude = 2.0f * kPi * Value();
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(longitude), radius * std::sin(longitude), z};
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value();
    const float angle2 = 2.0f * kPi * Value();
    const float angle3 = 2.0f * kPi * Value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return glm::normalize(Quaternion(b * std::cos(angle3), a * std::sin(angle2),
                                     a * std::cos(angle2), b * std::sin(angle3)));
}

std::string Random::NewGuid() {
    std::array<std::uint8_t, 16> bytes = EntropyBytes();
    // Sets the version digit to 4 and, on the next line, the top two variant bits to 10: 0xE7
    // becomes 0x47 and 0x32 becomes 0xB2.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
