#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/AnimationClip.h"

// The authored description of a state machine: parameters, layers of named states with their
// clips, and transitions between them. Built in C++ or by the content loader; shared, never
// changed once built. In content a controller is a "X.controller.json" file of these records'
// fields (an Animator's "m_controller" names it by path), and a state's "clip" is either the
// path of a "X.anim.json" file or the clip's fields in place.
namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

constexpr auto ReflectEnum(AnimatorParameterType) {
    return std::array{EnumName<AnimatorParameterType>{"Float", AnimatorParameterType::Float},
                      EnumName<AnimatorParameterType>{"Int", AnimatorParameterType::Int},
                      EnumName<AnimatorParameterType>{"Bool", AnimatorParameterType::Bool},
                      EnumName<AnimatorParameterType>{"Trigger", AnimatorParameterType::Trigger}};
}

struct AnimatorParameter {
    static void Reflect(TypeBuilder<AnimatorParameter>& t);

    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;  // bool and trigger: non-zero is set
};

enum class ConditionMode {
    If,        // bool or trigger set
    IfNot,     // bool not set
    Greater,   // float or int above the threshold
    Less,      // float or int below it
    Equals,    // int equal to it
    NotEqual,  // int different from it
};

constexpr auto ReflectEnum(ConditionMode) {
    return std::array{EnumName<ConditionMode>{"If", ConditionMode::If},
                      EnumName<ConditionMode>{"IfNot", ConditionMode::IfNot},
                      EnumName<ConditionMode>{"Greater", ConditionMode::Greater},
                      EnumName<ConditionMode>{"Less", ConditionMode::Less},
                      EnumName<ConditionMode>{"Equals", ConditionMode::Equals},
                      EnumName<ConditionMode>{"NotEqual", ConditionMode::NotEqual}};
}

struct AnimatorCondition {
    static void Reflect(TypeBuilder<AnimatorCondition>& t);

    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// Taken when every condition holds and, with an exit time, once the source state's normalised
// time reaches it (looping states: each pass, for exit times below 1). A transition with
// neither conditions nor an exit time is never taken. Triggers it reads are consumed.
struct AnimatorTransition {
    static void Reflect(TypeBuilder<AnimatorTransition>& t);

    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // seconds of cross-fade
    float offset = 0.0f;    // normalised time the destination starts at
};

struct AnimatorState {
    static void Reflect(TypeBuilder<AnimatorState>& t);

    std::string name;
    AnimationClipPtr clip;  // none: an empty state one second long
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    static void Reflect(TypeBuilder<AnimatorLayer>& t);

    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    // Checked before the current state's own, from any state except the destination itself.
    std::vector<AnimatorTransition> anyStateTransitions;
};

struct AnimatorController {
    static void Reflect(TypeBuilder<AnimatorController>& t);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// The hash states and parameters are known by: the CRC-32 of the name, as a signed int.
int AnimatorNameHash(std::string_view name);

}  // namespace engine
