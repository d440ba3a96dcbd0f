#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/AnimatorController.h"

namespace engine {

// The live values of a state machine's parameters, one float each (ints are whole numbers,
// bools and triggers 0 or 1). Owned by its Animator.
class AnimatorParameters {
public:
    void Reset(const std::vector<AnimatorParameter>& definitions);

    // Index of the parameter; -1 when there is none of that name.
    int Find(std::string_view name) const;
    const AnimatorParameter& Definition(int index) const { return (*m_definitions)[index]; }
    float Get(int index) const { return m_values[index]; }
    void Set(int index, float value) { m_values[index] = value; }

    bool Holds(const AnimatorCondition& condition) const;
    // Unsets the triggers the transition's conditions read.
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    const std::vector<AnimatorParameter>* m_definitions = nullptr;
    std::vector<float> m_values;
};

}  // namespace engine
