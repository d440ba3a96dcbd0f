/*
 * Defines how a recording turns into JSON text and back. The records list their fields by name
 * through Reflect, and the generic JSON conversion walks them from the recording down to each
 * frame's vectors and metadata. Only the event bits need a codec of their own, because their file
 * form is a signed number while the program holds an unsigned one.
 */
#include "metagame/replays/GhostData.h"

#include <limits>

#include "engine/reflect/JsonConvert.h"

namespace QvGameplay::Replays {

void RecordedVector::Reflect(engine::TypeBuilder<RecordedVector>& t) {
    t.Field("x", &RecordedVector::x).Field("y", &RecordedVector::y).Field("z", &RecordedVector::z);
}

void RecordedRotation::Reflect(engine::TypeBuilder<RecordedRotation>& t) {
    t.Field("x", &RecordedRotation::x)
        .Field("y", &RecordedRotation::y)
        .Field("z", &RecordedRotation::z)
        .Field("w", &RecordedRotation::w);
}

void Metadata::Reflect(engine::TypeBuilder<Metadata>& t) {
    t.Field("key", &Metadata::key)
        .Field("vector3Value", &Metadata::vector3Value)
        .Field("integerValue", &Metadata::integerValue)
        .Field("floatValue", &Metadata::floatValue);
}

void Frame::Reflect(engine::TypeBuilder<Frame>& t) {
    t.Field("position", &Frame::position)
        .Field("rotation", &Frame::rotation)
        .Field("events", &Frame::events)
        .Field("metadata", &Frame::metadata);
}

// These strings are the keys in the file, so renaming one changes the format and existing
// recordings no longer match it.
void GhostData::Reflect(engine::TypeBuilder<GhostData>& t) {
    t.Field("m_fileName", &GhostData::m_fileName)
        .Field("m_recordingTime", &GhostData::m_recordingTime)
        .Field("m_frameRate", &GhostData::m_frameRate)
        .Field("m_frames", &GhostData::m_frames);
}

std::string WriteGhostData(const GhostData& data) {
    return engine::ToJson(data);
}

engine::Result<GhostData> ReadGhostData(std::string_view text) {
    return engine::FromJson<GhostData>(text);
}

}  // namespace QvGameplay::Replays

namespace engine {

bool Codec<QvGameplay::Replays::EventSet>::Read(const JsonTree& json,
                                                QvGameplay::Replays::EventSet& value,
                                                ReadContext& context) {
    std::int64_t read = 0;
    // The range joins both accepted forms: -2147483648 and 2147483648 each give bit 31 alone. On
    // failure the value is left untouched.
    if (!detail::ReadInteger(json, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::uint32_t>::max(), read, context)) {
        return false;
    }
    // The conversion works modulo 2^32, so -1 becomes all 32 bits set.
    value.bits = static_cast<std::uint32_t>(read);
    return true;
}

JsonTree Codec<QvGameplay::Replays::EventSet>::Write(const QvGameplay::Replays::EventSet& value) {
    // The same bits read as signed: events 0 and 31 together are written as -2147483647.
    return static_cast<std::int32_t>(value.bits);
}

}  // namespace engine
