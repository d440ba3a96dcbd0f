/*
 * Drives the box that items are poured from: it slides in with its lid opening, then tilts while
 * touched and drops items. FixedUpdate takes the pointer's step, filters out touches that began
 * before the box was ready, and lets PouringStep advance m_lerpRotationTimer. That value, kept
 * between 0 and 1, is the shared tilt: it sets the angle, the release pace and, under rotation
 * control, how far the box has gone back to its start. InitializePourerPouring has to run first,
 * as it sets the start position, rotation speed and item data.
 */
#include "game/pouring/Pourer.h"

#include <algorithm>

#include "core/facade/Vorlane.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"

namespace {

constexpr int kLidBlendShape = 0;
// Seconds: sums of float steps fall short of the decimal they add up to (five 0.02 s steps make
// 0.0999999978 s), which would put off a release by a whole step.
constexpr float kReleaseTimeTolerance = 1e-5f;

}  // namespace

Pourer::Pourer(const Pourer& other)
    : BaseBehaviour(other),
      m_itemSpawnPoint(other.m_itemSpawnPoint),
      m_maxZAngle(other.m_maxZAngle),
      m_boxAnchor(other.m_boxAnchor),
      m_blendshapesRenderer(other.m_blendshapesRenderer),
      m_visualAnimator(other.m_visualAnimator) {}

void Pourer::Reflect(engine::TypeBuilder<Pourer>& t) {
    t.Field("m_itemSpawnPoint", &Pourer::m_itemSpawnPoint)
        .Field("m_maxZAngle", &Pourer::m_maxZAngle)
        .Field("m_boxAnchor", &Pourer::m_boxAnchor)
        .Field("m_blendshapesRenderer", &Pourer::m_blendshapesRenderer)
        .Field("m_visualAnimator", &Pourer::m_visualAnimator)
        .Method("MovingInComplete", &Pourer::MovingInComplete)
        .Method("MoveOutTweenComplete", &Pourer::MoveOutTweenComplete)
        .Method("UpdateOpenBlendshape", &Pourer::UpdateOpenBlendshape);
}

// Built-in defaults stand in until a config is set, or when there is none, so callers can use the
// result without a null check.
const ConfigParams& Pourer::Config() const {
    static const ConfigParams s_defaults;
    return m_config ? *m_config : s_defaults;
}

void Pourer::InitializePourerPouring(std::shared_ptr<const ItemData> itemData,
                                     const engine::Transform* moveToPoint) {
    m_itemData = std::move(itemData);
    m_config = ConfigParams::Instance();
    engine::Transform& box = *GetTransform();
    box.SetLocalPosition(engine::vec3::zero);
    if (moveToPoint) {
        box.SetPosition(moveToPoint->GetPosition());
    }
    m_rigibody = GetComponent<engine::Rigidbody>();
    // The resting position is recorded after the box is placed and before SlideIn shifts it, since
    // the slide has to end here.
    m_startPos = box.GetPosition();
    m_currentPos = m_startPos;
    SlideIn();
    Animate(true);
    m_isMoving = true;
    // A finger already down when the box appears must not start pouring; it is ignored until a new
    // press.
    m_ignoringPress = engine::Input::GetMouseButton(0);
    m_startZAngle = START_Z_ANGLE;
    // Needs m_startZAngle from the line above, as the angle is blended from it; 0 puts the box
    // upright at its start angle.
    RotateBox(0.0f);
    // Turned into a rate per second: a rotateTime of 2 gives 0.5, so a held touch takes 2 seconds
    // to reach full tilt.
    m_rotateSpeed = 1.0f / Config().pouring.rotateTime;
    // Without item data the previous rate stays.
    m_releaseRate = m_itemData ? m_itemData->releaseRate : m_releaseRate;
}

void Pourer::SlideIn() {
    engine::Transform* box = GetTransform();
    // The box jumps aside by MOVE_AMOUNT along x and is tweened back. FixedUpdate acts on no touch
    // until MovingInComplete clears m_isMoving.
    box->SetPosition(m_startPos + engine::Vector3(MOVE_AMOUNT, 0.0f, 0.0f));
    engine::Tweens::MoveTo(box, m_startPos, MOVE_TIME)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this] { MovingInComplete(); });
}

void Pourer::MovingInComplete() {
    m_isMoving = false;
}

void Pourer::MoveOutTweenComplete() {
    if (GameManager::Exist()) {
        GameManager::Instance()->MinigameComplete();
    }
}

// The animator is preferred; the blend shape tween is the fallback, and with neither the lid does
// not move. The tween lasts MOVE_TIME, as long as the slide.
void Pourer::Animate(bool open) {
    if (AnimatorHelper* animator = m_visualAnimator.Get()) {
        animator->Play(open ? ANIM_BOXLIDOPEN : ANIM_BOXLIDCLOSE);
        return;
    }
    if (!m_blendshapesRenderer) {
        return;
    }
    // An unfinished tween would keep writing m_blendshapeValue against the new one.
    m_lidTween.Kill();
    m_blendshapeValue = open ? 0.0f : BLENDSHAPE_OPEN;
    m_lidTween = engine::Tweens::To<float>(
        this, [this] { return m_blendshapeValue; },
        [this](const float& value) {
            m_blendshapeValue = value;
            UpdateOpenBlendshape(value);
        },
        open ? BLENDSHAPE_OPEN : 0.0f, MOVE_TIME);
}

void Pourer::UpdateOpenBlendshape(float value) {
    if (engine::SkinnedMeshRenderer* lid = m_blendshapesRenderer.Get()) {
        lid->SetBlendShapeWeight(kLidBlendShape, value);
    }
}

void Pourer::Update() {
    // Latching each frame keeps presses from frames that run no physics step.
    m_pointer.Latch();
    TriggerPouringHaptic();
}

void Pourer::TriggerPouringHaptic() {
    // The timer is not reset when pouring stops, so the next pour goes on from the time already
    // counted.
    if (!m_canPour) {
        return;
    }
    m_hapticTimer += engine::Time::DeltaTime();
    if (m_hapticTimer >= POURING_HAPTIC_INTERVAL) {
        m_hapticTimer = 0.0f;
        Vorlane::TriggerHaptics(QvCore::Services::HapticType::LIGHT);
    }
}

void Pourer::FixedUpdate() {
    FixedStepPointer::Step step = m_pointer.Take();
    if (m_isMoving) {
        // A press made during the slide is ignored as well, but only while it is held: letting go
        // before the slide ends clears the flag.
        m_ignoringPress = (m_ignoringPress || step.down) && step.held;
        return;
    }
    if (m_ignoringPress) {
        // A new press means the ignored one ended; until then the box sees no finger.
        const bool pressedAgain = step.down && step.held;
        // A finger still held keeps the flag. Its release clears it, yet that step is blanked
        // below too, so the controls never see the end of a press they did not see begin.
        m_ignoringPress = !pressedAgain && step.held && !step.up;
        if (!pressedAgain) {
            step = FixedStepPointer::Step{false, false, false, step.position, step.pressPosition};
        }
    }
    const float dt = engine::Time::FixedDeltaTime();
    PouringStep(dt);
    // Under Move control, CalculateMovement does the rest and the return to the start below is
    // skipped.
    if (Config().pouring.controlType == CONTROLS::Move) {
        CalculateMovement(step, dt);
        return;
    }
    CalculateRotation(step);
    // Once the touch ends, the falling tilt value also brings the box back: at 1 it is at
    // m_currentPos, at 0 at m_startPos.
    if (!m_touchDown) {
        RotateBox(m_lerpRotationTimer);
        MoveBox(m_lerpRotationTimer);
    }
}

void Pourer::PouringStep(float dt) {
    if (m_touchDown) {
        m_lerpRotationTimer += dt * m_rotateSpeed;
    } else {
        m_lerpRotationTimer -= dt * Config().pouring.lerpBackSpeed;
    }
    // Clamped before use, so a long hold stores no extra tilt that would delay the way back.
    m_lerpRotationTimer = engine::Clamp01(m_lerpRotationTimer);
    if (m_lerpRotationTimer >= POURING_START_PERCENT) {
        m_canPour = m_touchDown;
        if (m_touchDown) {
            m_releaseTimer += dt;
            // The wait shrinks as the tilt grows: with a release rate of 0.1, half tilt drops
            // items every 0.2 s and full tilt every 0.1 s. The tolerance lets the fifth 0.02 s
            // step count as 0.1 s.
            if (m_releaseTimer + kReleaseTimeTolerance >= m_releaseRate / m_lerpRotationTimer) {
                m_releaseTimer = 0.0f;
                ReleaseItem();
            }
        }
    } else {
        m_canPour = false;
    }
    RotateBox(m_lerpRotationTimer);
}

void Pourer::RotateBox(float t) {
    t = engine::Clamp01(t);
    m_canShake = t > Config().pourerShakeyPercent;
    m_currentZAngle = engine::Lerp(m_startZAngle, m_maxZAngle, t);
    if (engine::Transform* anchor = m_boxAnchor.Get()) {
        // Only z is replaced; the anchor keeps its own x and y angles.
        engine::Vector3 angles = anchor->GetLocalEulerAngles();
        angles.z = m_currentZAngle;
        anchor->SetLocalEulerAngles(angles);
    }
}

void Pourer::MoveBox(float t) {
    PlaceBox(engine::Lerp(m_startPos, m_currentPos, engine::Clamp01(t)));
}

engine::Vector3 Pourer::BoxPosition() const {
    return GetTransform()->GetPosition();
}

void Pourer::PlaceBox(const engine::Vector3& position) {
    // A box with a rigidbody is moved through the body; one without is placed directly.
    if (engine::Rigidbody* body = m_rigibody.Get()) {
        body->MovePosition(position);
    } else {
        GetTransform()->SetPosition(position);
    }
}

void Pourer::ReleaseItem() {
    engine::Transform* spawnPoint = m_itemSpawnPoint.Get();
    if (!m_itemData || !spawnPoint) {
        return;
    }
    ItemManager* items = ItemManager::Instance();
    for (int i = 0; i < m_itemData->amountToSpawnPerRelease; ++i) {
        if (!Item::SpawnFrom(m_itemData, *spawnPoint)) {
            // A failed spawn ends the whole batch. m_itemIndex grows only after a success, so the
            // indexes given to the item manager have no gaps.
            return;
        }
        if (items) {
            items->UpdateItemDictionary(m_itemData.get(), m_itemIndex);
        }
        ++m_itemIndex;
    }
}
