#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

// The engine's one random generator (xoshiro128**), shared by all code. The same seed gives the
// same sequence on every platform. Seeded from the wall clock at first use unless InitState ran
// first. Main thread only: it holds unguarded global state.
class Random {
public:
    // The generator's whole state; save it and set it back to replay a sequence.
    struct State {
        std::array<std::uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(std::uint32_t seed);
    static State GetState();
    // An all-zero state (which would only ever give zeros) is replaced by the state of seed 0.
    static void SetState(const State& state);

    static std::uint32_t NextUInt32();
    static std::uint64_t NextUInt64();

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included (the order of the bounds does not matter).
    static float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);

    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion RotationUniform();

    // A fresh version-4 GUID as 36 lower-case characters, e.g.
    // "3f2b8c1e-9a4d-4e7f-b2c6-0d1e2f3a4b5c". Drawn from OpenSSL's secure generator, not from
    // the seeded sequence, so seeding never repeats identifiers and drawing one never shifts the
    // game's sequence.
    static std::string NewGuid();
};

}  // namespace engine
