#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Animator.h"

namespace QvCore::UI {

// Drives the state machine (engine::Animator) of a pop-up or widget by state name and calls back
// once the requested state has finished: it finishes when its normalised time reaches 1, when its
// clip is empty, or when the layer has moved on to another state. Main thread.
class UIAnimator : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(UIAnimator, "QvCore.UI.UIAnimator")
public:
    // A state this animator knows, with how the object's position is handled while it plays.
    struct UIAnimState {
        std::string animationName;
        // The animated local position is an offset from where the object was when requested.
        bool isPositionRelative = false;
        // The object starts where it was and reaches the animated position by the state's end.
        bool overrideFirstPosition = false;

        // The state machine's hash of the name, computed on first use.
        int GetNameHash() const;
        void SetName(std::string name);
        bool IsSet() const { return !animationName.empty(); }

        static void Reflect(engine::TypeBuilder<UIAnimState>& t);

    private:
        mutable int m_animationNameHash = -1;
    };

    UIAnimator() = default;
    // The settings; the copy has no request of its own.
    UIAnimator(const UIAnimator& other);

    static void Reflect(engine::TypeBuilder<UIAnimator>& t);

    // Settings.
    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator;  // taken from this object when not set
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = false;
    bool m_turnOnAnimatorOnEnable = true;

    // Requests a known state; onFinished runs once when it has finished. Refused (false, and
    // onFinished never runs) when the state machine is missing or switched off, when the object
    // is inactive, when the name is not a known state or not a state of the layer, or with
    // checkIsPlayingFirst when the layer already plays it. crossFade in seconds (0: play at
    // startTime, a normalised time).
    bool PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {},
                       float startTime = 0.0f, bool checkIsPlayingFirst = false,
                       float crossFade = 0.0f, int layer = 0);
    bool HasAnimationStateWithName(std::string_view stateName) const;
    // The active state's name, or empty.
    std::string GetCurrentAnim() const;
    // Adds a state of that name unless one exists.
    void AddState(const std::string& name);
    void ChangeAnimaState(int index, const std::string& animationName);
    void SetAnimator(engine::Animator* animator);
    engine::Animator* GetAnimator();
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    // Runs and clears the pending callback.
    void AnimationFinished();
    void SetAnimatorSpeed(float speed);
    // Switches the state machine off.
    void StopAnimator();

    float GetCurrentClipTime() const { return m_currentClipTime; }
    bool HasActiveAnimFinished() const { return m_activeAnimHasFinished; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const UIAnimState* FindState(std::string_view name) const;
    const UIAnimState* FindStateByHash(int nameHash) const;
    void Activate(const UIAnimState& state);
    bool IsActiveStateFinished(const engine::AnimatorStateInfo& current) const;
    void ConnectPose();
    void DisconnectPose();
    void AdjustAnimatedPosition();
    // The state asked for last: the incoming one until it is entered, then the active one.
    const UIAnimState& RequestedState() const;
    // Whether its clip animates this object's own local position.
    bool RequestedStateMovesObject() const;

    engine::Vector3 m_startPosition{};
    bool m_animStarted = false;
    bool m_activeAnimHasFinished = true;
    std::function<void()> m_animFinishedCallback;
    UIAnimState m_activeUIAnimState;
    UIAnimState m_incomingUIAnimState;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int m_layer = 0;
    engine::Ref<engine::Animator> m_poseSource;
    engine::Signal<>::Connection m_poseConnection = 0;
};

}  // namespace QvCore::UI
