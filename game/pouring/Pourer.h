#pragma once

#include <memory>

#include "core/ui/AnimatorHelper.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/ConfigParams.h"
#include "game/config/PourerControls.h"
#include "game/pouring/FixedStepPointer.h"

class ItemData;

// The box of a pouring mini-game: it slides in over the active container, opens its lid, and
// tilts while the player drags down (Coffee control) or follows a sideways drag (Move control);
// while it is tilted far enough and the finger is down it releases its item kind's pieces,
// faster the more it is tilted. Tilt and release run in physics steps, once the slide-in is
// over; a press that began during the slide-in is ignored until it is released. Drags are
// measured in scaled pointer units (ControlUtils::GetScaledMousePos), angles in degrees about
// the depth axis, times in seconds. Main thread.
class Pourer final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Pourer, "Game.Pourer")
public:
    using CONTROLS = PourerControls;

    static constexpr float START_Z_ANGLE = 30.0f;
    // A drag of this many scaled units gives full tilt.
    static constexpr float MAX_DRAG_PERCENT = 0.25f;
    // The tilt value from which pieces pour.
    static constexpr float POURING_START_PERCENT = 0.4f;
    static constexpr const char* ANIM_BOXLIDOPEN = "BoxLidOpen";
    static constexpr const char* ANIM_BOXLIDCLOSE = "BoxLidClose";
    // The slide-in starts this many world units to the right.
    static constexpr float MOVE_AMOUNT = 5.0f;
    static constexpr float MOVE_TIME = 0.4f;
    static constexpr float POURING_HAPTIC_INTERVAL = 0.5f;
    // Blend shape 0 of an open blend-shape lid.
    static constexpr float BLENDSHAPE_OPEN = 100.0f;

    Pourer() = default;
    // The template's settings; the copy has not arrived anywhere yet.
    Pourer(const Pourer& other);

    static void Reflect(engine::TypeBuilder<Pourer>& t);

    // Starts the box for itemData: under its parent at moveToPoint's world position (its local
    // origin when null), sliding in from the right with the lid opening.
    void InitializePourerPouring(std::shared_ptr<const ItemData> itemData,
                                 const engine::Transform* moveToPoint);
    // Plays the lid animator's open or close state, or tweens the blend-shape lid.
    void Animate(bool open);
    // The slide-in's end: physics-step work begins.
    void MovingInComplete();
    // For the end event of a move-out animation: the game flow ends the mini-game.
    void MoveOutTweenComplete();
    void UpdateOpenBlendshape(float value);

    // Pieces may be released now: the finger is down and the tilt value at least
    // POURING_START_PERCENT.
    bool IsPouring() const { return m_canPour; }
    bool IsMoving() const { return m_isMoving; }
    bool IsTouchDown() const { return m_touchDown; }
    bool CanShake() const { return m_canShake; }
    // The tilt value, 0 to 1.
    float GetTiltValue() const { return m_lerpRotationTimer; }
    float GetCurrentZAngle() const { return m_currentZAngle; }
    // Pieces this box has released.
    int GetItemIndex() const { return m_itemIndex; }
    const ItemData* GetItemData() const { return m_itemData.get(); }
    engine::Transform* GetItemSpawnPoint() const { return m_itemSpawnPoint.Get(); }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    const ConfigParams& Config() const;
    void SlideIn();
    void TriggerPouringHaptic();
    void PouringStep(float dt);
    void CalculateRotation(const FixedStepPointer::Step& step);
    void CalculateMovement(const FixedStepPointer::Step& step, float dt);
    void RotateBox(float t);
    void MoveBox(float t);
    void PlaceBox(const engine::Vector3& position);
    engine::Vector3 BoxPosition() const;
    void ReleaseItem();

    engine::Ref<engine::Transform> m_itemSpawnPoint;
    float m_maxZAngle = 120.0f;
    engine::Ref<engine::Transform> m_boxAnchor;
    engine::Ref<engine::SkinnedMeshRenderer> m_blendshapesRenderer;
    engine::Ref<AnimatorHelper> m_visualAnimator;

    std::shared_ptr<const ItemData> m_itemData;
    std::shared_ptr<const ConfigParams> m_config;
    engine::Vector3 m_startTouchPos{};
    engine::Vector3 m_currentTouchPos{};
    engine::Vector3 m_startPos{};
    engine::Vector3 m_currentPos{};
    float m_hapticTimer = 0.0f;
    float m_lerpRotationTimer = 0.0f;
    float m_releaseTimer = 0.0f;
    float m_startZAngle = START_Z_ANGLE;
    float m_currentZAngle = START_Z_ANGLE;
    float m_rotateSpeed = 1.0f;
    bool m_canPour = false;
    bool m_touchDown = false;
    bool m_canShake = false;
    int m_itemIndex = 0;
    engine::Vector3 m_currentMousePos{};
    float m_releaseRate = 0.1f;
    bool m_isMoving = false;
    engine::Ref<engine::Rigidbody> m_rigibody;
    engine::Vector3 m_currentVelocity{};

    FixedStepPointer m_pointer;
    bool m_ignoringPress = false;
    float m_blendshapeValue = 0.0f;
    engine::TweenHandle m_lidTween;
};
