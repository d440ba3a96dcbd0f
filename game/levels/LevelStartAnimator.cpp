/*
 * Awake looks up the helper and subscribes; the game start event then plays the animation, or does
 * nothing when the object has no helper.
 */
#include "game/levels/LevelStartAnimator.h"

#include "engine/object/GameObject.h"
#include "game/events/GameplayEvents.h"

void LevelStartAnimator::Awake() {
    m_animatorHelper = GetComponent<AnimatorHelper>();
    m_gameStarted = GameplayEvents::SubscribeGameStarted([this] { OnGameStarted(); });
}

void LevelStartAnimator::OnDestroy() {
    GameplayEvents::UnsubscribeGameStarted(m_gameStarted);
    BaseBehaviour::OnDestroy();
}

void LevelStartAnimator::OnGameStarted() {
    if (m_animatorHelper) {
        m_animatorHelper->Play(m_animation);
    }
}
