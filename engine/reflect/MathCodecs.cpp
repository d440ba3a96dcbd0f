/*
 * Converts rotations, rectangles, colours and animation curves between JSON and their C++ types,
 * and supplies the float and int list helpers that the vector codec in the header uses. Fixed-size
 * values pass through a local array: its length is checked, its elements are read one by one, and
 * the value is built only when all succeeded. Curves go one level deeper, from ReadKeys to ReadKey
 * to ReadTangent, with the wrap modes handled by name. Floats are written through FloatToJson.
 */
#include "engine/reflect/MathCodecs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/reflect/Codecs.h"

namespace engine {
namespace detail {
namespace {

// Both bounds are inclusive. Only the list's length is checked here; whether the elements are
// numbers shows when the caller reads them.
bool ExpectList(const JsonTree& json, std::size_t minimum, std::size_t maximum,
                ReadContext& context) {
    if (json.is_array() && json.size() >= minimum && json.size() <= maximum) {
        return true;
    }
    const std::string count = minimum == maximum
                                  ? std::to_string(minimum)
                                  : std::to_string(minimum) + " to " + std::to_string(maximum);
    return context.Fail("expected a list of " + count + " numbers, got " + DescribeJson(json));
}

}  // namespace

// `out` must have room for `count` floats, and the list must have exactly that many. A bad element
// leaves the earlier ones already written, which is why the codecs pass a local array and copy it
// on success.
bool ReadFloats(const JsonTree& json, float* out, std::size_t count, ReadContext& context) {
    if (!ExpectList(json, count, count, context)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto step = context.EnterIndex(i);
        if (!Codec<float>::Read(json[i], out[i], context)) {
            return false;
        }
    }
    return true;
}

bool ReadInts(const JsonTree& json, int* out, std::size_t count, ReadContext& context) {
    if (!ExpectList(json, count, count, context)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto step = context.EnterIndex(i);
        if (!Codec<int>::Read(json[i], out[i], context)) {
            return false;
        }
    }
    return true;
}

JsonTree WriteFloats(const float* values, std::size_t count) {
    JsonTree list = JsonTree::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(FloatToJson(values[i]));
    }
    return list;
}

}  // namespace detail

namespace {

// The position of a name is the numeric value of its WrapMode: reading casts the index to the enum
// and writing indexes with the enum. The order here must therefore match the enum's, and a new
// mode needs a name here.
constexpr std::array<std::string_view, 3> kWrapModeNames{"Clamp", "Loop", "PingPong"};

bool ReadHexColor(const std::string& text, Color& value, ReadContext& context) {
    // The caller has seen a leading '#', so the text has at least one character and the
    // subtraction cannot wrap round.
    const std::size_t digits = text.size() - 1;
    std::uint32_t packed = 0;
    const char* begin = text.data() + 1;
    const auto parsed = std::from_chars(begin, text.data() + text.size(), packed, 16);
    // from_chars stops at the first character that is not a hex digit, so the end pointer must be
    // checked too: "#12345G" has six characters after the '#' but parses only five.
    if ((digits != 6 && digits != 8) || parsed.ec != std::errc{} ||
        parsed.ptr != text.data() + text.size()) {
        return context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    }
    // Six digits carry no alpha, so the colour moves up one byte and gets full alpha: "#FF8000" is
    // 0xFF8000 and becomes 0xFF8000FF, which gives red FF, green 80, blue 00 and alpha FF.
    if (digits == 6) {
        packed = (packed << 8) | 0xFFu;
    }
    value = Color::FromBytes(
        static_cast<std::uint8_t>(packed >> 24), static_cast<std::uint8_t>(packed >> 16),
        static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed));
    return true;
}

bool ReadTangent(const JsonTree& json, float& out, ReadContext& context) {
    // Infinite tangents travel as strings because JSON has no number for them. Any other value,
    // other strings included, goes to the float codec, which reports what is not a number.
    if (json == "Infinity" || json == "-Infinity") {
        out = (json == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        return true;
    }
    return Codec<float>::Read(json, out, context);
}

JsonTree WriteTangent(float tangent) {
    // Must come before FloatToJson, which would turn an infinity into null and lose its sign.
    if (std::isinf(tangent)) {
        return tangent > 0.0f ? "Infinity" : "-Infinity";
    }
    return detail::FloatToJson(tangent);
}

bool ReadKey(const JsonTree& json, Keyframe& key, ReadContext& context) {
    // Tangents come as a pair or not at all, so three elements are refused. With two, the key
    // keeps the tangents it came with, which are the Keyframe defaults set by ReadKeys.
    if (!json.is_array() || (json.size() != 2 && json.size() != 4)) {
        return context.Fail("expected a key [time, value] or [time, value, in, out], got " +
                            detail::DescribeJson(json));
    }
    // The order of these pointers is the order of the elements in the JSON list. Only the last
    // two, the tangents, may be infinite.
    float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto step = context.EnterIndex(i);
        const bool ok = i < 2 ? Codec<float>::Read(json[i], *parts[i], context)
                              : ReadTangent(json[i], *parts[i], context);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool ReadWrapMode(const JsonTree& json, WrapMode& mode, ReadContext& context) {
    for (std::size_t i = 0; i < kWrapModeNames.size(); ++i) {
        // The match is exact and case-sensitive, and a value that is not a string equals none of
        // the names.
        if (json == kWrapModeNames[i]) {
            mode = static_cast<WrapMode>(i);
            return true;
        }
    }
    return context.Fail("expected \"Clamp\", \"Loop\" or \"PingPong\", got " +
                        detail::DescribeJson(json));
}

bool ReadKeys(const JsonTree& json, std::vector<Keyframe>& keys, ReadContext& context) {
    if (!json.is_array()) {
        return context.Fail("expected a list of keys, got " + detail::DescribeJson(json));
    }
    // Every key starts from the defaults, so a short key picks up nothing from earlier contents of
    // the vector.
    keys.assign(json.size(), Keyframe{});
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto step = context.EnterIndex(i);
        if (!ReadKey(json[i], keys[i], context)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Codec<Quaternion>::Read(const JsonTree& json, Quaternion& value, ReadContext& context) {
    float parts[4];
    if (!detail::ReadFloats(json, parts, 4, context)) {
        return false;
    }
    // The constructor takes w first while the JSON list has it last: [0, 0, 0, 1] becomes
    // Quaternion(1, 0, 0, 0). Write puts w back at the end, and the two must stay in step.
    value = Quaternion(parts[3], parts[0], parts[1], parts[2]);
    return true;
}

JsonTree Codec<Quaternion>::Write(const Quaternion& value) {
    const float parts[4] = {value.x, value.y, value.z, value.w};
    return detail::WriteFloats(parts, 4);
}

bool Codec<Rect>::Read(const JsonTree& json, Rect& value, ReadContext& context) {
    float parts[4] = {};
    if (!detail::ReadFloats(json, parts, 4, context)) {
        return false;
    }
    value = Rect{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

JsonTree Codec<Rect>::Write(const Rect& value) {
    const float parts[4] = {value.x, value.y, value.width, value.height};
    return detail::WriteFloats(parts, 4);
}

bool Codec<Color>::Read(const JsonTree& json, Color& value, ReadContext& context) {
    // A string without the leading '#' falls through to the list check and is refused there.
    if (json.is_string() && json.get_ref<const std::string&>().starts_with('#')) {
        return ReadHexColor(json.get_ref<const std::string&>(), value, context);
    }
    if (!detail::ExpectList(json, 3, 4, context)) {
        return false;
    }
    // The fourth element starts at 1, so [r, g, b] gives an opaque colour.
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto step = context.EnterIndex(i);
        if (!Codec<float>::Read(json[i], parts[i], context)) {
            return false;
        }
    }
    value = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

JsonTree Codec<Color>::Write(const Color& value) {
    // The result has four numbers whichever form the colour was read from; the hex form is only
    // for reading.
    const float parts[4] = {value.r, value.g, value.b, value.a};
    return detail::WriteFloats(parts, 4);
}

bool Codec<AnimationCurve>::Read(const JsonTree& json, AnimationCurve& value,
                                 ReadContext& context) {
    std::vector<Keyframe> keys;
    // The short form, a bare list of keys, leaves the wrap modes as the AnimationCurve constructor
    // sets them.
    if (json.is_array()) {
        if (!ReadKeys(json, keys, context)) {
            return false;
        }
        value = AnimationCurve(std::move(keys));
        return true;
    }
    if (!json.is_object()) {
        return context.Fail("expected a curve, got " + detail::DescribeJson(json));
    }
    // The curve is built aside and moved into `value` at the end, so a failure in any member
    // leaves `value` as it was.
    AnimationCurve curve;
    WrapMode mode = WrapMode::Clamp;
    for (const auto& [key, member] : json.items()) {
        const auto step = context.EnterField(key);
        if (key == "keys") {
            if (!ReadKeys(member, keys, context)) {
                return false;
            }
        } else if (key == "preWrapMode" || key == "postWrapMode") {
            if (!ReadWrapMode(member, mode, context)) {
                return false;
            }
            // `mode` is shared scratch space, used right after a successful read, so one member's
            // mode does not leak into the other.
            if (key == "preWrapMode") {
                curve.SetPreWrapMode(mode);
            } else {
                curve.SetPostWrapMode(mode);
            }
        } else {
            // Unknown members are refused whatever the read options say, so a misspelt member does
            // not pass unnoticed.
            return context.Fail("unknown curve member");
        }
    }
    // Set after the loop, so the members may come in any order; without "keys" the curve gets an
    // empty list.
    curve.SetKeys(std::move(keys));
    value = std::move(curve);
    return true;
}

JsonTree Codec<AnimationCurve>::Write(const AnimationCurve& value) {
    JsonTree keys = JsonTree::array();
    for (const Keyframe& key : value.keys()) {
        // Keys are written in the four-element form, including those read from two elements.
        keys.push_back({detail::FloatToJson(key.time), detail::FloatToJson(key.value),
                        WriteTangent(key.inTangent), WriteTangent(key.outTangent)});
    }
    JsonTree curve = JsonTree::object();
    curve["keys"] = std::move(keys);
    curve["preWrapMode"] = kWrapModeNames[static_cast<std::size_t>(value.preWrapMode())];
    curve["postWrapMode"] = kWrapModeNames[static_cast<std::size_t>(value.postWrapMode())];
    return curve;
}

}  // namespace engine
