#pragma once

#include <cstddef>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/reflect/ValueCodec.h"

// JSON forms of the maths types: vectors as [x, y, z], rotations as [x, y, z, w], rectangles as
// [x, y, width, height], colours as
// [r, g, b] / [r, g, b, a] / "#RRGGBB" / "#RRGGBBAA", curves as
// {"keys": [[time, value], [time, value, inTangent, outTangent]], "preWrapMode": "Clamp",
//  "postWrapMode": "Loop"} (an infinite tangent is written "Infinity" or "-Infinity").
namespace engine {

namespace detail {
bool ReadFloats(const JsonTree& json, float* out, std::size_t count, ReadContext& context);
bool ReadInts(const JsonTree& json, int* out, std::size_t count, ReadContext& context);
JsonTree WriteFloats(const float* values, std::size_t count);
}  // namespace detail

template <glm::length_t L, class S, glm::qualifier Q>
requires(std::same_as<S, float> || std::same_as<S, int>) struct Codec<glm::vec<L, S, Q>> {
    static constexpr ValueKind kKind = ValueKind::Vector;
    static bool Read(const JsonTree& json, glm::vec<L, S, Q>& value, ReadContext& context) {
        S read[L];
        bool ok = false;
        if constexpr (std::same_as<S, float>) {
            ok = detail::ReadFloats(json, read, L, context);
        } else {
            ok = detail::ReadInts(json, read, L, context);
        }
        if (ok) {
            for (glm::length_t i = 0; i < L; ++i) {
                value[i] = read[i];
            }
        }
        return ok;
    }
    static JsonTree Write(const glm::vec<L, S, Q>& value) {
        if constexpr (std::same_as<S, float>) {
            return detail::WriteFloats(&value[0], L);
        } else {
            JsonTree list = JsonTree::array();
            for (glm::length_t i = 0; i < L; ++i) {
                list.push_back(value[i]);
            }
            return list;
        }
    }
};

template <>
struct Codec<Quaternion> {
    static constexpr ValueKind kKind = ValueKind::Vector;
    static bool Read(const JsonTree& json, Quaternion& value, ReadContext& context);
    static JsonTree Write(const Quaternion& value);
};

template <>
struct Codec<Rect> {
    static constexpr ValueKind kKind = ValueKind::Vector;
    static bool Read(const JsonTree& json, Rect& value, ReadContext& context);
    static JsonTree Write(const Rect& value);
};

template <>
struct Codec<Color> {
    static constexpr ValueKind kKind = ValueKind::Color;
    static bool Read(const JsonTree& json, Color& value, ReadContext& context);
    static JsonTree Write(const Color& value);
};

template <>
struct Codec<AnimationCurve> {
    static constexpr ValueKind kKind = ValueKind::Curve;
    static bool Read(const JsonTree& json, AnimationCurve& value, ReadContext& context);
    static JsonTree Write(const AnimationCurve& value);
};

}  // namespace engine
