#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Result.h"
#include "engine/math/Vector.h"
#include "engine/reflect/TypeBuilder.h"

// The records of a recorded run and their file form: one JSON object whose vectors are objects of
// their components ({"x":..,"y":..,"z":..}, rotations with "w" last).
namespace QvGameplay::Replays {

// A vector as its file form names the components.
struct RecordedVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    RecordedVector() = default;
    RecordedVector(const engine::Vector3& value) : x(value.x), y(value.y), z(value.z) {}
    operator engine::Vector3() const { return {x, y, z}; }
    static void Reflect(engine::TypeBuilder<RecordedVector>& t);
};

// A rotation as its file form names the components; identity by default.
struct RecordedRotation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    RecordedRotation() = default;
    RecordedRotation(const engine::Quaternion& value)
        : x(value.x), y(value.y), z(value.z), w(value.w) {}
    operator engine::Quaternion() const { return engine::Quaternion(w, x, y, z); }
    static void Reflect(engine::TypeBuilder<RecordedRotation>& t);
};

// One value attached to a frame under a game-chosen key; made with one kind of value (the
// others zero) or with all four.
struct Metadata {
    int key = 0;
    RecordedVector vector3Value;
    int integerValue = 0;
    float floatValue = 0.0f;

    Metadata() = default;
    Metadata(int key, const engine::Vector3& value) : key(key), vector3Value(value) {}
    Metadata(int key, int value) : key(key), integerValue(value) {}
    Metadata(int key, float value) : key(key), floatValue(value) {}
    Metadata(int key, const engine::Vector3& vector, int integer, float number)
        : key(key), vector3Value(vector), integerValue(integer), floatValue(number) {}
    static void Reflect(engine::TypeBuilder<Metadata>& t);
};

// The events of one frame: bit n set for event n. Written as a signed 32-bit integer (bit 31
// negative); read back from that form or from the unsigned one.
struct EventSet {
    std::uint32_t bits = 0;
    friend bool operator==(const EventSet&, const EventSet&) = default;
};

// One recorded frame: the pose, the events since the previous frame and the data attached
// since then.
struct Frame {
    RecordedVector position;
    RecordedRotation rotation;
    EventSet events;
    std::vector<Metadata> metadata;
    static void Reflect(engine::TypeBuilder<Frame>& t);
};

// One recording.
struct GhostData {
    std::string m_fileName;
    float m_recordingTime = 0.0f;
    float m_frameRate = 0.0f;
    std::vector<Frame> m_frames;
    static void Reflect(engine::TypeBuilder<GhostData>& t);
};

// The recording's file text.
std::string WriteGhostData(const GhostData& data);
// A recording from its file text, or why it does not parse.
engine::Result<GhostData> ReadGhostData(std::string_view text);

}  // namespace QvGameplay::Replays

template <>
struct engine::Codec<QvGameplay::Replays::EventSet> {
    static constexpr ValueKind kKind = ValueKind::Integer;
    static bool Read(const JsonTree& json, QvGameplay::Replays::EventSet& value,
                     ReadContext& context);
    static JsonTree Write(const QvGameplay::Replays::EventSet& value);
};
