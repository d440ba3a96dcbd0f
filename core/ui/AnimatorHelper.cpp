/*
 * Play records a request per layer in m_animatorLayerDatas and starts the state on the Animator.
 * LateUpdate then compares each requested layer with what the Animator reports: the request
 * becomes the active state once entered, and its callback runs once when that state ends or is
 * left. m_activeKeys lists the layers that have had a request, so other layers are not polled.
 * States are matched by name hash, which reflection does not load, so Awake has to fill it in
 * before loaded states can be played.
 */
#include "core/ui/AnimatorHelper.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/object/GameObject.h"

// The hash is taken before the name is moved; the other order would hash a moved-from string.
AnimatorHelper::AnimationHelperState AnimatorHelper::AnimationHelperState::Named(std::string name) {
    AnimationHelperState state;
    state.animationNameHash = engine::AnimatorNameHash(name);
    state.animationName = std::move(name);
    return state;
}

void AnimatorHelper::AnimationHelperState::Reflect(engine::TypeBuilder<AnimationHelperState>& t) {
    t.Field("animationName", &AnimationHelperState::animationName);
}

// Layer data and active keys are left out, so a callback waiting in the original cannot also run
// from the copy.
AnimatorHelper::AnimatorHelper(const AnimatorHelper& other)
    : QvCore::Utils::BaseBehaviour(other),
      m_continueAnimationOnEnable(other.m_continueAnimationOnEnable),
      m_turnOnAnimatorOnEnable(other.m_turnOnAnimatorOnEnable),
      m_animator(other.m_animator),
      m_animStates(other.m_animStates) {}

void AnimatorHelper::Reflect(engine::TypeBuilder<AnimatorHelper>& t) {
    t.Field("m_continueAnimationOnEnable", &AnimatorHelper::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &AnimatorHelper::m_turnOnAnimatorOnEnable)
        .Field("m_animator", &AnimatorHelper::m_animator)
        .Field("m_animStates", &AnimatorHelper::m_animStates);
}

// The lookup is lazy and its result is kept; while the reference is empty, every call searches
// this object again.
engine::Animator* AnimatorHelper::GetAnimator() {
    if (!m_animator) {
        m_animator = GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

void AnimatorHelper::Awake() {
    for (AnimationHelperState& state : m_animStates) {
        state.animationNameHash = engine::AnimatorNameHash(state.animationName);
    }
    GetAnimator();
}

void AnimatorHelper::OnEnable() {
    engine::Animator* animator = GetAnimator();
    if (!animator) {
        return;
    }
    // This also switches the Animator off when the setting is false, and Play then refuses
    // requests until something enables it.
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (!m_continueAnimationOnEnable) {
        return;
    }
    // Resumes each layer at the time last sampled by UpdateLayer: a state last seen at 0.4
    // restarts at 0.4. A layer whose request was not entered yet has an empty active name and is
    // skipped.
    for (const int layer : m_activeKeys) {
        const LayerData& data = m_animatorLayerDatas[layer];
        if (!data.activeAnimationState.animationName.empty()) {
            animator->Play(data.activeAnimationState.animationNameHash, layer,
                           data.currentlClipTime);
        }
    }
}

void AnimatorHelper::OnDisable() {
    // Reads the reference directly, so disabling never triggers a component search.
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(false);
    }
}

const AnimatorHelper::AnimationHelperState* AnimatorHelper::FindState(std::string_view name) const {
    const auto found =
        std::find_if(m_animStates.begin(), m_animStates.end(),
                     [name](const AnimationHelperState& s) { return s.animationName == name; });
    return found == m_animStates.end() ? nullptr : &*found;
}

bool AnimatorHelper::HasAnimationStateWithName(std::string_view stateName) const {
    return FindState(stateName) != nullptr;
}

void AnimatorHelper::SetStates(const std::vector<std::string>& allStates) {
    m_animStates.clear();
    for (const std::string& name : allStates) {
        m_animStates.push_back(AnimationHelperState::Named(name));
    }
}

bool AnimatorHelper::Play(const std::string& animationName, std::function<void()> onFinished,
                          float startTime, bool checkIsPlayingFirst, float crossFade, int layer) {
    engine::Animator* animator = GetAnimator();
    if (!animator || !animator->IsEnabled()) {
        return false;
    }
    // Returning here drops onFinished but leaves the layer's earlier request and its callback in
    // place.
    if (checkIsPlayingFirst && animator->GetCurrentStateInfo(layer).IsName(animationName)) {
        return false;
    }
    const AnimationHelperState* state = FindState(animationName);
    if (!GetGameObject()->IsActiveInHierarchy() || !state ||
        !animator->HasState(layer, state->animationNameHash)) {
        return false;
    }
    // A fresh record has animationFinished true, which keeps UpdateLayer from running the new
    // callback while the Animator is still in the old state, as during a cross-fade. The active
    // name stays empty until the requested state is seen.
    LayerData data;
    data.nextAnimationState = *state;
    data.animationCompleteCallback = std::move(onFinished);
    data.startTime = startTime;
    m_animatorLayerDatas[layer] = std::move(data);
    if (std::find(m_activeKeys.begin(), m_activeKeys.end(), layer) == m_activeKeys.end()) {
        m_activeKeys.push_back(layer);
    }
    // startTime applies only to the direct Play; a cross-fade does not use it.
    if (crossFade > 0.0f) {
        animator->CrossFade(state->animationNameHash, crossFade, layer);
    } else {
        animator->Play(state->animationNameHash, layer, startTime);
    }
    return true;
}

void AnimatorHelper::LateUpdate() {
    if (!m_animator) {
        return;
    }
    // Iterates over a copy because a completion callback may call Play, which can append to
    // m_activeKeys and invalidate its iterators. The LayerData reference stays valid, since
    // inserting into a std::map does not move existing entries.
    for (const int layer : std::vector<int>(m_activeKeys)) {
        UpdateLayer(layer, m_animatorLayerDatas[layer]);
    }
}

void AnimatorHelper::UpdateLayer(int layer, LayerData& data) {
    engine::Animator* animator = m_animator.Get();
    const engine::AnimatorStateInfo current = animator->GetCurrentStateInfo(layer);
    data.currentlClipTime = current.normalizedTime;
    // The requested state has been entered. The exchange empties the request, so this branch runs
    // once per Play, and the early return puts the end check off until the next update at the
    // earliest.
    if (!data.nextAnimationState.animationName.empty() &&
        current.shortNameHash == data.nextAnimationState.animationNameHash) {
        data.activeAnimationState = std::exchange(data.nextAnimationState, {});
        data.animationStarted = true;
        data.animationFinished = false;
        return;
    }
    // A clip of zero length counts as ended at once, without waiting for its normalized time to
    // reach 1.
    const bool emptyClip =
        animator->GetCurrentClipLength(layer) <= std::numeric_limits<float>::min();
    // Three things end a state: an empty clip, a full pass, or the Animator having moved to
    // another state. At 0.97 nothing happens; at 1.02 on the next update the callback runs. A
    // looping state therefore completes after its first pass.
    if (!data.animationFinished &&
        (emptyClip || current.normalizedTime >= 1.0f ||
         current.shortNameHash != data.activeAnimationState.animationNameHash)) {
        // The flag is set and the callback taken out before the call, so a callback that plays
        // another state on this layer does not have its new request overwritten afterwards.
        data.animationFinished = true;
        if (std::function<void()> callback = std::exchange(data.animationCompleteCallback, {})) {
            callback();
        }
    }
}

// Uses find rather than operator[], so asking about an unused layer adds no entry. After Play the
// name stays empty until LateUpdate sees the state entered.
std::string AnimatorHelper::GetCurrentStateName(int layer) const {
    const auto found = m_animatorLayerDatas.find(layer);
    return found == m_animatorLayerDatas.end() ? std::string()
                                               : found->second.activeAnimationState.animationName;
}

float AnimatorHelper::GetCurrentStateNormalisedTime(int layer) const {
    const auto found = m_animatorLayerDatas.find(layer);
    return found == m_animatorLayerDatas.end() ? 0.0f : found->second.currentlClipTime;
}

void AnimatorHelper::SetBool(std::string_view name, bool value) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetBool(name, value);
    }
}

void AnimatorHelper::SetInt(std::string_view name, int value) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetInteger(name, value);
    }
}

void AnimatorHelper::SetFloat(std::string_view name, float value) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetFloat(name, value);
    }
}

void AnimatorHelper::SetTrigger(std::string_view name) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetTrigger(name);
    }
}

void AnimatorHelper::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetSpeed(speed);
    }
}

void AnimatorHelper::StopAnimator() {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetEnabled(false);
    }
}

std::vector<engine::AnimatorParameter> AnimatorHelper::GetAnimatorParameters() {
    engine::Animator* animator = GetAnimator();
    return animator ? animator->GetParameters() : std::vector<engine::AnimatorParameter>{};
}
