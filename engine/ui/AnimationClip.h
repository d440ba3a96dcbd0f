#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// What a track animates on its object. Values travel as Vector4: positions, scales and Euler
// angles (degrees) in x, y, z; the anchored position in x, y; alpha in x (the object's
// CanvasGroup, else its Graphic's colour); colour as r, g, b, a (its Graphic); active in x
// (above 0.5: active).
enum class AnimatedProperty {
    LocalPosition,
    AnchoredPosition,
    LocalScale,
    LocalEulerAngles,
    Alpha,
    Color,
    Active,
};

constexpr auto ReflectEnum(AnimatedProperty) {
    return std::array{
        EnumName<AnimatedProperty>{"LocalPosition", AnimatedProperty::LocalPosition},
        EnumName<AnimatedProperty>{"AnchoredPosition", AnimatedProperty::AnchoredPosition},
        EnumName<AnimatedProperty>{"LocalScale", AnimatedProperty::LocalScale},
        EnumName<AnimatedProperty>{"LocalEulerAngles", AnimatedProperty::LocalEulerAngles},
        EnumName<AnimatedProperty>{"Alpha", AnimatedProperty::Alpha},
        EnumName<AnimatedProperty>{"Color", AnimatedProperty::Color},
        EnumName<AnimatedProperty>{"Active", AnimatedProperty::Active}};
}

int ChannelCount(AnimatedProperty property);

enum class KeyInterpolation { Linear, Constant };

// One animated property of one object: the object by its path below the animator's object
// ("" for that object itself, "Panel/Title" as Transform::Find reads it), one curve per channel
// over the clip's seconds.
struct AnimationTrack {
    static void Reflect(TypeBuilder<AnimationTrack>& t);

    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::array<AnimationCurve, 4> channels;

    // Through keys (seconds, value), straight between them or holding each key's value.
    static AnimationTrack FromKeys(std::string path, AnimatedProperty property,
                                   const std::vector<std::pair<float, Vector4>>& keys,
                                   KeyInterpolation interpolation = KeyInterpolation::Linear);
    Vector4 Evaluate(float seconds) const;
};

// A call at a point of the clip: a callback registered on the animator under `function`, else
// the registered method of that name on the animator's object (PersistentCall::ToEach).
struct AnimationEvent {
    static void Reflect(TypeBuilder<AnimationEvent>& t);

    float normalizedTime = 0.0f;
    std::string function;
    CallArgument argument;
};

// An authored animation: its length, whether it loops, its tracks and events. Shared, never
// changed once built.
struct AnimationClip {
    static void Reflect(TypeBuilder<AnimationClip>& t);

    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Seconds into the clip at a state's normalised time (looping clips wrap, others clamp).
    float SecondsAt(float normalizedTime) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
