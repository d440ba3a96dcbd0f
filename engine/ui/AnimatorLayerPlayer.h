#pragma once

#include <vector>

#include "engine/ui/AnimatorController.h"
#include "engine/ui/AnimatorParameters.h"

namespace engine {

// Where one state of a layer is: its index in the layer and its normalised time (passes
// played; it keeps growing past 1).
struct StatePlayback {
    int state = -1;
    float normalizedTime = 0.0f;
    bool started = false;  // advanced at least once since it was entered
};

// The running state of one layer: its current state, a cross-fade into the next one, and the
// transitions between them. The layer description must outlive it (the Animator keeps the
// controller). Main thread.
class AnimatorLayerPlayer {
public:
    explicit AnimatorLayerPlayer(const AnimatorLayer& layer);

    // The default state from its start, no cross-fade, the default weight.
    void Reset();
    // Index of the state with this name hash; -1 when none.
    int FindState(int nameHash) const;
    int StateHash(int state) const { return m_hashes[state]; }
    const AnimatorState& GetState(int state) const { return m_layer->states[state]; }

    void Play(int state, float normalizedTime);
    void CrossFade(int state, float seconds, float normalizedTime);

    // Moves time on by scaled seconds, collects the events passed (each at most once), then
    // takes the first transition that is due.
    void Advance(float seconds, AnimatorParameters& parameters,
                 std::vector<AnimationEvent>& events);

    const StatePlayback& Current() const { return m_current; }
    // The state being faded into; nullptr outside a cross-fade.
    const StatePlayback* Next() const { return m_inTransition ? &m_next : nullptr; }
    // The state the last Advance left at once (a transition without a fade), where it ended:
    // its last pose still counts for what the new state does not animate. nullptr otherwise.
    const StatePlayback* LeftInLastAdvance() const { return m_hasLeft ? &m_left : nullptr; }
    // How far the cross-fade is, 0 to 1.
    float TransitionWeight() const;

    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }

private:
    // Seconds of one pass of a state at speed 1.
    float Duration(int state) const;
    // Returns the normalised time before the advance.
    float AdvanceState(StatePlayback& playback, float seconds,
                       std::vector<AnimationEvent>& events) const;
    void TakeDueTransition(float previousTime, AnimatorParameters& parameters);
    bool IsDue(const AnimatorTransition& transition, float previousTime,
               const AnimatorParameters& parameters) const;

    const AnimatorLayer* m_layer;
    std::vector<int> m_hashes;
    StatePlayback m_current;
    StatePlayback m_next;
    StatePlayback m_left;
    bool m_hasLeft = false;
    bool m_inTransition = false;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_weight = 1.0f;
};

}  // namespace engine
