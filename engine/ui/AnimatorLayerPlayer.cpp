/*
 * Plays one animator layer as a state machine whose time is counted in passes, so 1.5 is halfway
 * through the second pass. Each advance moves the current state and, during a fade, the one being
 * entered, gathers the clip events they cross, and then either carries the fade on or looks for a
 * due transition. Transitions start through the same CrossFade and Play that callers use. States
 * are addressed by index, with -1 for nothing to play.
 */
#include "engine/ui/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEmptyStateSeconds = 1.0f;
constexpr float kShortestClip = 1e-6f;

// Whether normalised time `mark` (wrapped each pass when looping) lies in (from, to], or in
// [from, to] when the start counts too.
bool Passes(float from, float to, float mark, bool looping, bool includeStart) {
    // Time that ran backwards passes no mark, so a state playing at negative speed raises no
    // events.
    if (to < from) {
        return false;
    }
    if (!looping) {
        return (includeStart ? from <= mark : from < mark) && mark <= to;
    }
    const float startPass = from - mark;
    if (includeStart && startPass == std::floor(startPass)) {
        return true;
    }
    // The mark is crossed when the number of whole passes since it goes up: from 0.8 to 1.3 with
    // the mark at 0.25, the floors go from 0 to 1. Several passes in one step still give a single
    // true.
    return std::floor(to - mark) > std::floor(startPass);
}

}  // namespace

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorLayer& layer) : m_layer(&layer) {
    // Hashes keep the order of the states, so a position in m_hashes is a state index.
    for (const AnimatorState& state : layer.states) {
        m_hashes.push_back(AnimatorNameHash(state.name));
    }
    Reset();
}

void AnimatorLayerPlayer::Reset() {
    // An unknown default name falls back to the first state; a layer without states gets -1, which
    // makes Advance return early.
    int initial = m_layer->states.empty() ? -1 : 0;
    if (!m_layer->defaultState.empty()) {
        const int named = FindState(AnimatorNameHash(m_layer->defaultState));
        initial = named >= 0 ? named : initial;
    }
    m_current = {initial, 0.0f, false};
    m_inTransition = false;
    m_weight = m_layer->defaultWeight;
}

int AnimatorLayerPlayer::FindState(int nameHash) const {
    const auto found = std::find(m_hashes.begin(), m_hashes.end(), nameHash);
    return found == m_hashes.end() ? -1 : static_cast<int>(found - m_hashes.begin());
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    m_hasLeft = false;
    m_current = {state, normalizedTime, false};
    m_inTransition = false;
}

void AnimatorLayerPlayer::CrossFade(int state, float seconds, float normalizedTime) {
    // A fade needs a state to leave and a positive length, because TransitionWeight divides by
    // that length.
    if (seconds <= 0.0f || m_current.state < 0) {
        Play(state, normalizedTime);
        return;
    }
    // During a running fade this replaces the state being entered and restarts the fade from the
    // same current state.
    m_next = {state, normalizedTime, false};
    m_inTransition = true;
    m_elapsed = 0.0f;
    m_duration = seconds;
}

void AnimatorLayerPlayer::Advance(float seconds, AnimatorParameters& parameters,
                                  std::vector<AnimationEvent>& events) {
    m_hasLeft = false;
    if (m_current.state < 0) {
        return;
    }
    const float previousTime = AdvanceState(m_current, seconds, events);
    // No transition is tested while fading, not even in the advance that ends the fade. The fade
    // runs on the plain seconds, unaffected by either state's speed.
    if (m_inTransition) {
        AdvanceState(m_next, seconds, events);
        m_elapsed += seconds;
        if (m_elapsed >= m_duration) {
            // The copy carries the started flag along, so events at the entry time do not fire a
            // second time.
            m_current = m_next;
            m_inTransition = false;
        }
        return;
    }
    TakeDueTransition(previousTime, parameters);
}

float AnimatorLayerPlayer::TransitionWeight() const {
    if (!m_inTransition) {
        return 0.0f;
    }
    return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

float AnimatorLayerPlayer::Duration(int state) const {
    const AnimationClipPtr& clip = m_layer->states[state].clip;
    // AdvanceState divides by this, so a missing or nearly empty clip counts as one second.
    return clip && clip->length > kShortestClip ? clip->length : kEmptyStateSeconds;
}

float AnimatorLayerPlayer::AdvanceState(StatePlayback& playback, float seconds,
                                        std::vector<AnimationEvent>& events) const {
    const AnimatorState& state = m_layer->states[playback.state];
    const float previous = playback.normalizedTime;
    // Half a second at speed 2 in a four-second clip adds 0.5 * 2 / 4 = 0.25.
    playback.normalizedTime += seconds * state.speed / Duration(playback.state);
    // Without the start, the first advance would miss an event at 0; counting it later would
    // report an event twice when one step ends on it and the next begins there.
    const bool includeStart = !playback.started;
    playback.started = true;
    if (state.clip) {
        for (const AnimationEvent& event : state.clip->events) {
            if (Passes(previous, playback.normalizedTime, event.normalizedTime, state.clip->loop,
                       includeStart)) {
                events.push_back(event);
            }
        }
    }
    return previous;
}

void AnimatorLayerPlayer::TakeDueTransition(float previousTime, AnimatorParameters& parameters) {
    const auto firstDue = [&](const std::vector<AnimatorTransition>& transitions, bool fromAny) {
        for (const AnimatorTransition& transition : transitions) {
            const int destination = FindState(AnimatorNameHash(transition.destination));
            // An any-state transition never re-enters the current state, since a condition that
            // stays true would restart it again and again. A state's own transitions may lead back
            // to it.
            if (destination >= 0 && !(fromAny && destination == m_current.state) &&
                IsDue(transition, previousTime, parameters)) {
                return &transition;
            }
        }
        return static_cast<const AnimatorTransition*>(nullptr);
    };
    const AnimatorTransition* due = firstDue(m_layer->anyStateTransitions, true);
    if (!due) {
        due = firstDue(m_layer->states[m_current.state].transitions, false);
    }
    if (!due) {
        return;
    }
    parameters.ConsumeTriggers(*due);
    // Copied before CrossFade, which can overwrite m_current; m_hasLeft is set after it because
    // Play clears that flag.
    const StatePlayback leaving = m_current;
    CrossFade(FindState(AnimatorNameHash(due->destination)), due->duration, due->offset);
    m_left = leaving;
    m_hasLeft = due->duration <= 0.0f;
}

bool AnimatorLayerPlayer::IsDue(const AnimatorTransition& transition, float previousTime,
                                const AnimatorParameters& parameters) const {
    // With nothing to wait for, the transition would otherwise be due at once.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!parameters.Holds(condition)) {
            return false;
        }
    }
    if (!transition.hasExitTime) {
        return true;
    }
    const AnimationClipPtr& clip = m_layer->states[m_current.state].clip;
    // In a looping clip an exit time below 1 comes round in every pass: at 0.75, the step from 1.7
    // to 1.8 is due, and the conditions must hold in that very step. In the other cases the exit
    // stays due once it is reached.
    const bool looping = clip && clip->loop && transition.exitTime < 1.0f;
    const float now = m_current.normalizedTime;
    return looping ? Passes(previousTime, now, transition.exitTime, true, false)
                   : now >= transition.exitTime;
}

}  // namespace engine
