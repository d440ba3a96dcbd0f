#pragma once

#include "engine/reflect/ValueCodec.h"
#include "engine/ui/MethodCall.h"

namespace engine {

// The fixed argument of a call by method name (animation events): absent or null for none, or
// a bool, a whole number (int), another number (float) or a string. Object arguments are set
// in code only and written as null.
template <>
struct Codec<MethodArgument> {
    static constexpr ValueKind kKind = ValueKind::Call;
    static bool Read(const JsonTree& json, MethodArgument& value, ReadContext& context);
    static JsonTree Write(const MethodArgument& value);
};

}  // namespace engine
