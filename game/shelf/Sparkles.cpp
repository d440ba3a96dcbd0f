/*
 * Plays or stops the particle systems under this object depending on whether the current shelf is
 * full. Awake collects the effects once and ties Refresh to gameplay events; each Refresh asks the
 * shelf anew, so no result is stored between events.
 */
#include "game/shelf/Sparkles.h"

#include "game/containers/ContainerHost.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/Shelf.h"

void Sparkles::Awake() {
    for (engine::ParticleSystem* effect :
         GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        m_sparkles.emplace_back(effect);
    }
    m_listeners.Add(GameplayEvents::ContainerPlaced(), [this](Container&) { Refresh(); });
    m_listeners.Add(GameplayEvents::ContainerSelected(), [this](Container&) { Refresh(); });
    m_listeners.Add(GameplayEvents::SubscribeLevelComplete,
                    GameplayEvents::UnsubscribeLevelComplete, [this] { Refresh(); });
}

void Sparkles::OnDestroy() {
    // The listeners capture this, so they must go before the object does.
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void Sparkles::Refresh() {
    ContainerHost* host = ContainerHost::Current();
    const Shelf* shelf = host ? host->CurrentShelf() : nullptr;
    // With no host or no current shelf this is false, and the effects stop.
    const bool full = shelf && shelf->CheckShelfFull();
    for (const engine::Ref<engine::ParticleSystem>& effect : m_sparkles) {
        if (!effect) {
            continue;
        }
        if (full) {
            effect->Play(true);
        } else {
            effect->Stop(true);
        }
    }
}
