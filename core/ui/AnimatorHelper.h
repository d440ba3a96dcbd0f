#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Animator.h"

// Drives several layers of a state machine (engine::Animator) by state name, each with its own
// pending callback run once its requested state has finished (as UIAnimator does for one layer),
// and forwards parameter changes to the state machine. Main thread.
class AnimatorHelper final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(AnimatorHelper, "AnimatorHelper")
public:
    struct AnimationHelperState {
        std::string animationName;
        int animationNameHash = 0;

        static AnimationHelperState Named(std::string name);
        static void Reflect(engine::TypeBuilder<AnimationHelperState>& t);
    };

    // What one layer is doing.
    struct LayerData {
        AnimationHelperState activeAnimationState;
        std::function<void()> animationCompleteCallback;
        float currentlClipTime = 0.0f;
        float startTime = 0.0f;
        AnimationHelperState nextAnimationState;  // requested, not yet entered
        bool animationFinished = true;
        bool animationStarted = false;
    };

    AnimatorHelper() = default;
    // The settings; the copy has no requests.
    AnimatorHelper(const AnimatorHelper& other);

    static void Reflect(engine::TypeBuilder<AnimatorHelper>& t);

    bool m_continueAnimationOnEnable = false;
    bool m_turnOnAnimatorOnEnable = true;
    engine::Ref<engine::Animator> m_animator;  // taken from this object when not set
    std::vector<AnimationHelperState> m_animStates;

    // As UIAnimator::PlayAnimation, on `layer`; the state machine must also have the state on
    // that layer. A request replaces the layer's previous one (its callback is dropped).
    bool Play(const std::string& animationName, std::function<void()> onFinished = {},
              float startTime = 0.0f, bool checkIsPlayingFirst = false, float crossFade = 0.0f,
              int layer = 0);
    void SetStates(const std::vector<std::string>& allStates);
    bool HasAnimationStateWithName(std::string_view stateName) const;
    // The layer's active state name; empty when it has none.
    std::string GetCurrentStateName(int layer) const;
    float GetCurrentStateNormalisedTime(int layer) const;

    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void SetAnimatorSpeed(float speed);
    void StopAnimator();
    // Empty without a state machine.
    std::vector<engine::AnimatorParameter> GetAnimatorParameters();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Animator* GetAnimator();
    const AnimationHelperState* FindState(std::string_view name) const;
    void UpdateLayer(int layer, LayerData& data);

    std::map<int, LayerData> m_animatorLayerDatas;
    std::vector<int> m_activeKeys;
};
