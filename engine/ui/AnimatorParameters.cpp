/*
 * Stores the current parameter values and tests transition conditions against them. A value sits
 * at the same index as its definition, so Reset has to run before anything is read by index.
 * Testing a condition changes nothing; triggers are cleared separately, once a transition is
 * taken.
 */
#include "engine/ui/AnimatorParameters.h"

namespace engine {

void AnimatorParameters::Reset(const std::vector<AnimatorParameter>& definitions) {
    // Only the address is kept, so the definitions must stay alive and in the same order while
    // these values are used.
    m_definitions = &definitions;
    m_values.clear();
    for (const AnimatorParameter& parameter : definitions) {
        m_values.push_back(parameter.defaultValue);
    }
}

int AnimatorParameters::Find(std::string_view name) const {
    // Before the first Reset there are no definitions and every name gives -1; of duplicate names
    // the first wins.
    for (std::size_t i = 0; m_definitions && i < m_definitions->size(); ++i) {
        if ((*m_definitions)[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const int index = Find(condition.parameter);
    // An unknown parameter fails even the negated modes, IfNot and NotEqual.
    if (index < 0) {
        return false;
    }
    const float value = m_values[index];
    switch (condition.mode) {
        case ConditionMode::If:
            return value != 0.0f;
        case ConditionMode::IfNot:
            return value == 0.0f;
        case ConditionMode::Greater:
            return value > condition.threshold;
        case ConditionMode::Less:
            return value < condition.threshold;
        case ConditionMode::Equals:
            return value == condition.threshold;
        case ConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = Find(condition.parameter);
        // A bool read by the same transition keeps its value.
        if (index >= 0 && Definition(index).type == AnimatorParameterType::Trigger) {
            m_values[index] = 0.0f;
        }
    }
}

}  // namespace engine
