// The serialised fields of animation clips and animator controllers, as content names them.

#include "engine/reflect/Codecs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/SharedResourceCodec.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/CallArgumentCodec.h"

namespace engine {

// The JSON type picks the alternative, and null gives the empty argument. Arrays and objects fail
// with a message naming what was found, and value then keeps what it held before. No branch
// produces an object reference.
bool Codec<CallArgument>::Read(const JsonTree& json, CallArgument& value, ReadContext& context) {
    if (json.is_null()) {
        value = std::monostate{};
    } else if (json.is_boolean()) {
        value = json.get<bool>();
    } else if (json.is_number_integer()) {
        // Integers are caught before the general number test, which they would also pass, so 3 is
        // stored as an int and 2.5 as a float. Codec<int> does the conversion, and if it refuses,
        // value stays untouched.
        int number = 0;
        if (!Codec<int>::Read(json, number, context)) {
            return false;
        }
        value = number;
    } else if (json.is_number()) {
        value = json.get<float>();
    } else if (json.is_string()) {
        value = json.get<std::string>();
    } else {
        return context.Fail("expected a bool, number, string or null, got " +
                            detail::DescribeJson(json));
    }
    return true;
}

JsonTree Codec<CallArgument>::Write(const CallArgument& value) {
    // The lambda is instantiated once per alternative. decay_t strips the const reference so the
    // type comparisons can match, and if constexpr drops the codec call for the two alternatives
    // written as null.
    return std::visit(
        [](const auto& argument) -> JsonTree {
            using A = std::decay_t<decltype(argument)>;
            // An object reference is written like the empty argument, so it does not survive a
            // round trip: reading the null back gives std::monostate.
            if constexpr (std::is_same_v<A, std::monostate> || std::is_same_v<A, Ref<Object>>) {
                return nullptr;
            } else {
                return Codec<A>::Write(argument);
            }
        },
        value);
}

// The strings are the keys content uses and the member pointers say where the values go. A member
// can be renamed freely, but changing a string breaks the match with authored content.
void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& t) {
    t.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("channels", &AnimationTrack::channels);
}

// normalizedTime is bound as it stands; this registration does no conversion with a clip's length.
void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
    t.Field("normalizedTime", &AnimationEvent::normalizedTime)
        .Field("function", &AnimationEvent::function)
        .Field("argument", &AnimationEvent::argument);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}

// defaultValue is registered whatever type says, just as a condition's threshold below is
// registered whatever its mode.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultValue", &AnimatorParameter::defaultValue);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

// exitTime is a field of its own, bound even when hasExitTime is false, so switching the flag off
// in content need not lose the number.
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("destination", &AnimatorTransition::destination)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("defaultWeight", &AnimatorLayer::defaultWeight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

// Like the other types here, this registers fields only, with no AfterRead hook; Animator, which
// refers to a controller, registers Rebind as its own hook.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

}  // namespace engine
