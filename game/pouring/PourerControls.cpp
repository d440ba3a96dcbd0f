/*
 * Turns each pointer step into either a tilt or a sideways shift of the box. Both paths share
 * m_touchDown: a press sets it and stores a reference point, held steps work from that point, and
 * the release clears it together with m_canPour.
 */
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/items/ItemManager.h"
#include "game/pouring/Pourer.h"

// The two ways the box follows the finger, run in physics steps after the pouring step.

void Pourer::CalculateRotation(const FixedStepPointer::Step& step) {
    if (step.down) {
        m_startTouchPos = step.pressPosition;
        m_touchDown = true;
    }
    if (step.held && m_touchDown) {
        m_currentTouchPos = m_startTouchPos - step.position;
        // A downward drag makes y positive: 0.1 units give 0.1 / 0.25 = 0.4, where pouring may
        // begin, while 0.25 or more gives 1 and an upward drag gives 0.
        m_lerpRotationTimer = engine::Clamp01(m_currentTouchPos.y / MAX_DRAG_PERCENT);
        RotateBox(m_lerpRotationTimer);
    }
    if (step.up) {
        m_touchDown = false;
        m_canPour = false;
    }
}

void Pourer::CalculateMovement(const FixedStepPointer::Step& step, float dt) {
    if (step.held && step.down) {
        m_currentMousePos = step.pressPosition;
        m_startPos = BoxPosition();
        m_touchDown = true;
        return;
    }
    if (step.held && m_touchDown) {
        const ConfigParams& config = Config();
        const ItemManager* items = ItemManager::Instance();
        const float clampX = items ? items->PourerClampX() : ItemManager::DEFAULT_POURER_CLAMP_X;
        const engine::Vector3 box = BoxPosition();
        engine::Vector3 target = box;
        target.x =
            box.x + (step.position.x - m_currentMousePos.x) * dt * config.pouring.movementSpeed;
        if (m_canShake) {
            const float shake = config.pourerShakeyAmplitude *
                                std::sin(engine::Time::ScaledTime() * config.pourerShakeySpeed);
            target.x += shake;
            target.y += shake;
        }
        // The configured value is the lower bound and its negation the upper one, so it must not
        // be positive. Clamping after the shake keeps the swaying target within the same limits.
        target.x = engine::Clamp(target.x, clampX, -clampX);
        const engine::Vector3 moved =
            engine::SmoothDamp(box, target, m_currentVelocity, config.pouring.dampTime, dt);
        PlaceBox(moved);
        m_currentPos = moved;
        // Moving the reference along makes the next step count only the finger's travel since this
        // one.
        m_currentMousePos = step.position;
        return;
    }
    if (m_touchDown) {
        m_currentPos = BoxPosition();
        m_touchDown = false;
        m_canPour = false;
        // Speed left over from this drag would otherwise carry into the next.
        m_currentVelocity = engine::vec3::zero;
    }
}
