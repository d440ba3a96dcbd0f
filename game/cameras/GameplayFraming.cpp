/*
 * Listens for container selection and moves its object to a position worked out afresh from the
 * one recorded in Awake. The container's height sets y, then the shelf's width scales the distance
 * from the look-at target.
 */
#include "game/cameras/GameplayFraming.h"

#include <algorithm>

#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerHost.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/Shelf.h"

float GameplayFraming::HeightFor(float containerHeight) const {
    // With the default settings a height of 4 gives 12.8, while a height of 2 gives 6.4 and is
    // raised to 9.
    return std::max(m_minHeight, m_heightPerContainerHeight * containerHeight);
}

float GameplayFraming::ShelfDistanceFactor(float shelfWidth) const {
    return m_fullShelfWidth > 0.0f ? std::max(1.0f, shelfWidth / m_fullShelfWidth) : 1.0f;
}

void GameplayFraming::Awake() {
    m_authoredPosition = GetTransform()->GetPosition();
    m_listeners.Add(GameplayEvents::ContainerSelected(),
                    [this](Container& container) { Frame(container); });
}

void GameplayFraming::OnDestroy() {
    // The listener captures this object, so it must be removed before the object goes.
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void GameplayFraming::Frame(const Container& container) {
    const ContainerData* kind = container.Data();
    if (!kind) {
        return;
    }
    engine::Transform* transform = GetTransform();
    // Starting from the recorded position keeps successive selections from adding up.
    engine::Vector3 framed = m_authoredPosition;
    framed.y = HeightFor(kind->containerDimensions.y);
    ContainerHost* host = ContainerHost::Current();
    const Shelf* shelf = host ? host->CurrentShelf() : nullptr;
    const auto* camera = GetComponent<engine::VirtualCamera>();
    const engine::Transform* target = camera ? camera->GetLookAt() : nullptr;
    if (shelf && target) {
        const engine::Vector3 aim = target->GetPosition();
        // Scaling the whole offset keeps the viewing direction. It also scales the height above
        // the target, so the height has to be set first.
        framed = aim + (framed - aim) * ShelfDistanceFactor(shelf->CellSpanWidth());
    }
    // Ends the previous move so that two tweens never drive the position together.
    m_move.Kill();
    m_move = engine::Tweens::MoveTo(transform, framed, FRAMING_TIME);
}
