#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "game/containers/EventListeners.h"

class Container;

// Frames the shelf and the container in hand, on the object of a virtual camera: when a container
// is selected the object moves, in FRAMING_TIME seconds, to the height at which the container's
// top no longer hides the shelf behind it (HeightFor its height; x and z stay), and then, for a
// shelf wider than m_fullShelfWidth (its cells' span), back from the camera's look-at target in
// the ratio of the two widths, so that the whole shelf stays on the screen (ShelfDistanceFactor).
// A taller container needs a steeper view. Main thread.
class GameplayFraming final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(GameplayFraming, "GameplayFraming")
public:
    static constexpr float FRAMING_TIME = 0.4f;  // seconds

    GameplayFraming() = default;
    // A copy keeps the settings.
    GameplayFraming(const GameplayFraming& other)
        : BaseBehaviour(other),
          m_minHeight(other.m_minHeight),
          m_heightPerContainerHeight(other.m_heightPerContainerHeight),
          m_fullShelfWidth(other.m_fullShelfWidth) {}

    static void Reflect(engine::TypeBuilder<GameplayFraming>& t) {
        t.Field("m_minHeight", &GameplayFraming::m_minHeight)
            .Field("m_heightPerContainerHeight", &GameplayFraming::m_heightPerContainerHeight)
            .Field("m_fullShelfWidth", &GameplayFraming::m_fullShelfWidth);
    }

    // m_heightPerContainerHeight times the container's height, never below m_minHeight.
    float HeightFor(float containerHeight) const;
    // shelfWidth / m_fullShelfWidth, never below 1; 1 when m_fullShelfWidth is not above 0.
    float ShelfDistanceFactor(float shelfWidth) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Frame(const Container& container);

    float m_minHeight = 9.0f;
    float m_heightPerContainerHeight = 3.2f;
    float m_fullShelfWidth = 0.0f;
    engine::Vector3 m_authoredPosition{};
    engine::TweenHandle m_move;
    EventListeners m_listeners;
};
