#include "game/levels/LevelStartAnimator.h"

#include "engine/object/GameObject.h"
#include "game/events/GameplayEvents.h"

void LevelStartAnimator::Awake() {
    m_animator = GetComponent<engine::Animator>();
    m_gameStarted = GameplayEvents::SubscribeGameStarted([this] { OnGameStarted(); });
}

void LevelStartAnimator::OnDestroy() {
    GameplayEvents::UnsubscribeGameStarted(m_gameStarted);
    BaseBehaviour::OnDestroy();
}

void LevelStartAnimator::OnGameStarted() {
    if (m_animator) {
        m_animator->Play(m_animation);
    }
}
