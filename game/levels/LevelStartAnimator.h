#pragma once

#include <string>

#include "core/events/Event.h"
#include "core/ui/AnimatorHelper.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

// Plays the animation state `m_animation` through the AnimatorHelper on its object when play
// starts.
class LevelStartAnimator : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(LevelStartAnimator, "LevelStartAnimator")
public:
    LevelStartAnimator() = default;
    // A copy subscribes for itself once it wakes.
    LevelStartAnimator(const LevelStartAnimator& other)
        : BaseBehaviour(other), m_animation(other.m_animation) {}

    static void Reflect(engine::TypeBuilder<LevelStartAnimator>& t) {
        t.Field("m_animation", &LevelStartAnimator::m_animation);
    }

    std::string m_animation;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStarted();

    engine::Ref<AnimatorHelper> m_animatorHelper;
    QvCore::Events::Subscription m_gameStarted;
};
