#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/containers/EventListeners.h"

// The sparkle effects over the shelf (its particle systems, found when created): playing while
// the container manager's current shelf is full, looked at whenever a container is placed or
// selected and when the level completes. Main thread.
class Sparkles final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Sparkles, "Game.Sparkles")
public:
    Sparkles() = default;
    Sparkles(const Sparkles& other) : BaseBehaviour(other) {}

    // Plays or stops the effects for the current shelf.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_sparkles;
    EventListeners m_listeners;
};
