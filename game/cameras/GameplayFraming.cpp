#include "game/cameras/GameplayFraming.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/events/GameplayEvents.h"

float GameplayFraming::HeightFor(float containerHeight) const {
    return std::max(m_minHeight, m_heightPerContainerHeight * containerHeight);
}

void GameplayFraming::Awake() {
    m_listeners.Add(GameplayEvents::ContainerSelected(),
                    [this](Container& container) { Frame(container); });
}

void GameplayFraming::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void GameplayFraming::Frame(const Container& container) {
    const ContainerData* kind = container.Data();
    if (!kind) {
        return;
    }
    engine::Transform* transform = GetTransform();
    engine::Vector3 framed = transform->GetPosition();
    framed.y = HeightFor(kind->containerDimensions.y);
    m_move.Kill();
    m_move = engine::Tweens::MoveTo(transform, framed, FRAMING_TIME);
}
