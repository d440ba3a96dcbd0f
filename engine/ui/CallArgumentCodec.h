#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

// The fixed argument of an animation event, which names a method but no component: absent or
// null for none, or a bool, a whole number (int), another number (float) or a string. Object
// arguments are set in code only and written as null.
template <>
struct Codec<CallArgument> {
    static constexpr ValueKind kKind = ValueKind::Call;
    static bool Read(const JsonTree& json, CallArgument& value, ReadContext& context);
    static JsonTree Write(const CallArgument& value);
};

}  // namespace engine
