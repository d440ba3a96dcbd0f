#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

class AudioMixerGroup;

// A mixer group in content: "<mixer name>/<group path>" ("Main/Master/Music"), looked up in the
// current engine's AudioSystem when read (the mixer must exist by then), or null.
template <>
struct Codec<Ref<AudioMixerGroup>> {
    static constexpr ValueKind kKind = ValueKind::ObjectRef;
    static bool Read(const JsonTree& json, Ref<AudioMixerGroup>& value, ReadContext& context);
    static JsonTree Write(const Ref<AudioMixerGroup>& value);
};

}  // namespace engine
