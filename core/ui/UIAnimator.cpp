/*
 * Plays named states on an engine animator and follows them frame by frame. PlayAnimation stores a
 * request as the incoming state; LateUpdate makes it active once the layer reports it as current,
 * later detects its end and runs the callback. Separately, the animator's pose signal calls
 * AdjustAnimatedPosition, which corrects the local position the clip has just written, using the
 * start position and flags saved with the request. The signal is connected only while this
 * component is enabled.
 */
#include "core/ui/UIAnimator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace QvCore::UI {

int UIAnimator::UIAnimState::GetNameHash() const {
    // -1 marks a hash not computed yet. Once it is cached, a rename has to go through SetName, or
    // the old name's hash stays in use.
    if (m_animationNameHash == -1) {
        m_animationNameHash = engine::AnimatorNameHash(animationName);
    }
    return m_animationNameHash;
}

void UIAnimator::UIAnimState::SetName(std::string name) {
    animationName = std::move(name);
    m_animationNameHash = -1;
}

void UIAnimator::UIAnimState::Reflect(engine::TypeBuilder<UIAnimState>& t) {
    t.Field("animationName", &UIAnimState::animationName)
        .Field("isPositionRelative", &UIAnimState::isPositionRelative)
        .Field("overrideFirstPosition", &UIAnimState::overrideFirstPosition);
}

// Request state and the pose connection keep their defaults, so the copy cannot disconnect the
// original's handler and makes its own in OnEnable.
UIAnimator::UIAnimator(const UIAnimator& other)
    : Utils::BaseBehaviour(other),
      m_animStates(other.m_animStates),
      m_animator(other.m_animator),
      m_useFirstFrameHack(other.m_useFirstFrameHack),
      m_continueAnimationOnEnable(other.m_continueAnimationOnEnable),
      m_turnOnAnimatorOnEnable(other.m_turnOnAnimatorOnEnable) {}

void UIAnimator::Reflect(engine::TypeBuilder<UIAnimator>& t) {
    t.Field("m_animStates", &UIAnimator::m_animStates)
        .Field("m_animator", &UIAnimator::m_animator)
        .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
        .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable);
}

engine::Animator* UIAnimator::GetAnimator() {
    if (!m_animator) {
        m_animator = GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

void UIAnimator::SetAnimator(engine::Animator* animator) {
    // The old animator is disconnected before the reference changes. While this component is
    // inactive, connecting is left to OnEnable.
    DisconnectPose();
    m_animator = animator;
    if (IsActiveAndEnabled()) {
        ConnectPose();
    }
}

void UIAnimator::Awake() {
    GetAnimator();
}

void UIAnimator::Start() {
    engine::Animator* animator = GetAnimator();
    if (m_useFirstFrameHack && animator) {
        // A zero step evaluates the animator without advancing its time.
        animator->Update(0.0f);
    }
}

void UIAnimator::OnEnable() {
    engine::Animator* animator = GetAnimator();
    if (!animator) {
        return;
    }
    // With the setting off, the animator is switched off here, and PlayAnimation refuses requests
    // until something enables it.
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    ConnectPose();
    if (m_continueAnimationOnEnable && m_activeUIAnimState.IsSet()) {
        // The active state and its clip time survive OnDisable, so a state left at 0.4 resumes at
        // 0.4.
        animator->Play(m_activeUIAnimState.GetNameHash(), m_layer, m_currentClipTime);
    }
}

void UIAnimator::OnDisable() {
    DisconnectPose();
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(false);
    }
}

void UIAnimator::ConnectPose() {
    engine::Animator* animator = m_animator.Get();
    // Connecting twice to the same animator would run the handler twice per pose and apply a
    // relative offset two times.
    if (!animator || m_poseSource.Get() == animator) {
        return;
    }
    m_poseSource = animator;
    // The handler captures this, so the connection must not outlive the component; OnDisable drops
    // it.
    m_poseConnection = animator->PoseWritten().Connect([this] { AdjustAnimatedPosition(); });
}

void UIAnimator::DisconnectPose() {
    // Uses the remembered source, not m_animator, because that public field may have been
    // reassigned since connecting. If the source is gone, only the bookkeeping is cleared.
    if (engine::Animator* source = m_poseSource.Get()) {
        source->PoseWritten().Disconnect(m_poseConnection);
    }
    m_poseSource = nullptr;
    m_poseConnection = 0;
}

// Returns the first match as a pointer into m_animStates, valid only until the vector is changed.
const UIAnimator::UIAnimState* UIAnimator::FindState(std::string_view name) const {
    const auto found =
        std::find_if(m_animStates.begin(), m_animStates.end(),
                     [name](const UIAnimState& s) { return s.animationName == name; });
    return found == m_animStates.end() ? nullptr : &*found;
}

const UIAnimator::UIAnimState* UIAnimator::FindStateByHash(int nameHash) const {
    const auto found =
        std::find_if(m_animStates.begin(), m_animStates.end(),
                     [nameHash](const UIAnimState& s) { return s.GetNameHash() == nameHash; });
    return found == m_animStates.end() ? nullptr : &*found;
}

bool UIAnimator::HasAnimationStateWithName(std::string_view stateName) const {
    return FindState(stateName) != nullptr;
}

// All refusals come before the first member is written, so a refused call leaves the running
// request and its callback intact. An accepted one replaces a pending callback without running it.
bool UIAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onFinished,
                               float startTime, bool checkIsPlayingFirst, float crossFade,
                               int layer) {
    engine::Animator* animator = GetAnimator();
    if (!animator || !animator->IsEnabled()) {
        return false;
    }
    if (checkIsPlayingFirst && animator->GetCurrentStateInfo(layer).IsName(animationName)) {
        return false;
    }
    const UIAnimState* state = FindState(animationName);
    if (!GetGameObject()->IsActiveInHierarchy() || !state ||
        !animator->HasState(layer, state->GetNameHash())) {
        return false;
    }
    m_incomingUIAnimState = *state;
    m_animFinishedCallback = std::move(onFinished);
    // Taken before the new state writes a pose, so it is where the object stood at the time of the
    // request.
    m_startPosition = GetTransform()->GetLocalPosition();
    m_isRelativePosition = state->isPositionRelative;
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_layer = layer;
    // startTime is used only without a cross-fade.
    if (crossFade > 0.0f) {
        animator->CrossFade(state->GetNameHash(), crossFade, layer);
    } else {
        animator->Play(state->GetNameHash(), layer, startTime);
    }
    m_currentClipTime = 0.0f;
    m_animStarted = false;
    return true;
}

// Clearing the finished flag lets LateUpdate detect the end of this state once.
void UIAnimator::Activate(const UIAnimState& state) {
    m_activeUIAnimState = state;
    m_animStarted = true;
    m_activeAnimHasFinished = false;
}

bool UIAnimator::IsActiveStateFinished(const engine::AnimatorStateInfo& current) const {
    // A length of zero, or below the smallest normal float, counts as empty. m_animator is not
    // checked here; LateUpdate has done so.
    const bool emptyClip =
        m_animator->GetCurrentClipLength(m_layer) <= std::numeric_limits<float>::min();
    return emptyClip || current.normalizedTime >= 1.0f ||
           current.shortNameHash != m_activeUIAnimState.GetNameHash();
}

void UIAnimator::LateUpdate() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) {
        return;
    }
    const engine::AnimatorStateInfo current = animator->GetCurrentStateInfo(m_layer);
    m_currentClipTime = current.normalizedTime;
    if (m_incomingUIAnimState.IsSet() &&
        current.shortNameHash == m_incomingUIAnimState.GetNameHash()) {
        Activate(m_incomingUIAnimState);
        m_incomingUIAnimState = {};
        // Returning here puts off the end check to a later frame, so even an empty clip is active
        // for one LateUpdate before it finishes.
        return;
    }
    if (!m_activeAnimHasFinished && IsActiveStateFinished(current)) {
        // Set before the callback runs, so the callback sees HasActiveAnimFinished as true and the
        // end is not reported again.
        m_activeAnimHasFinished = true;
        AnimationFinished();
    }
    // The controller may move on by itself: if "Open" leads to "Idle", "Open" finishes above and
    // "Idle", when listed in m_animStates, becomes the active state. An unlisted state leaves the
    // old one active.
    if (current.shortNameHash != m_activeUIAnimState.GetNameHash()) {
        if (const UIAnimState* known = FindStateByHash(current.shortNameHash)) {
            Activate(*known);
        }
    }
}

void UIAnimator::AnimationFinished() {
    // The member is emptied before the call, so a callback may request another animation with a
    // new callback without losing it.
    std::function<void()> callback = std::exchange(m_animFinishedCallback, {});
    if (callback) {
        callback();
    }
}

std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState.animationName;
}

void UIAnimator::AddState(const std::string& name) {
    if (!HasAnimationStateWithName(name)) {
        UIAnimState state;
        // SetName also resets the hash; both position flags stay false.
        state.SetName(name);
        m_animStates.push_back(std::move(state));
    }
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    if (index >= 0 && index < static_cast<int>(m_animStates.size())) {
        // Position flags are kept, and an index out of range is ignored. The active and incoming
        // states are copies, so they keep the old name.
        m_animStates[static_cast<std::size_t>(index)].SetName(animationName);
    }
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetSpeed(speed);
    }
}

void UIAnimator::StopAnimator() {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetEnabled(false);
    }
}

const UIAnimator::UIAnimState& UIAnimator::RequestedState() const {
    return m_incomingUIAnimState.IsSet() ? m_incomingUIAnimState : m_activeUIAnimState;
}

// Guards the position correction. If the clip did not rewrite the position each time, a relative
// offset would pile up: with a start of 100, the object would go to 200, then 300.
bool UIAnimator::RequestedStateMovesObject() const {
    const engine::Animator* animator = m_animator.Get();
    if (!animator || !animator->HasController()) {
        return false;
    }
    const auto& layers = animator->GetController()->layers;
    if (m_layer < 0 || m_layer >= static_cast<int>(layers.size())) {
        return false;
    }
    for (const engine::AnimatorState& state : layers[static_cast<std::size_t>(m_layer)].states) {
        if (state.name == RequestedState().animationName && state.clip) {
            return std::any_of(state.clip->tracks.begin(), state.clip->tracks.end(),
                               [](const engine::AnimationTrack& track) {
                                   // An empty path denotes the object itself rather than a child.
                                   return track.path.empty() &&
                                          track.property == engine::AnimatedProperty::LocalPosition;
                               });
        }
    }
    return false;
}

void UIAnimator::AdjustAnimatedPosition() {
    if (!(m_isRelativePosition || m_isOverrideFirstPosition) || !RequestedStateMovesObject()) {
        return;
    }
    engine::Transform* transform = GetTransform();
    const engine::Vector3 animated = transform->GetLocalPosition();
    // Relative mode wins when both flags are set: a start x of 100 and an animated x of 20 give
    // 120.
    if (m_isRelativePosition) {
        transform->SetLocalPosition(animated + m_startPosition);
        return;
    }
    const engine::AnimatorStateInfo current = m_animator->GetCurrentStateInfo(m_layer);
    const bool playing = current.shortNameHash == RequestedState().GetNameHash();
    // Until the requested state is current, played is 0 and the object is held at its start
    // position. The clamp stops it from overshooting once the time passes 1.
    const float played = playing ? std::clamp(current.normalizedTime, 0.0f, 1.0f) : 0.0f;
    // Blends from start to clip. With start x 100, animated x 20 and played 0.25, the result is 20
    // + 80 * 0.75 = 80; at 1 it is 20.
    transform->SetLocalPosition(animated + (m_startPosition - animated) * (1.0f - played));
}

}  // namespace QvCore::UI
