#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/splines/DirectionVector.h"
#include "toolkit/splines/Spline.h"

namespace QvGameplay {

// Animates one object's rotation, scale, local position or path along a spline from m_initial
// to m_end over m_duration seconds, eased by m_curve, with further passes (m_loops, negative
// for ever), ping-pong and a phase offset. Finishing calls the callback with the time that ran
// past the end. A zero-length movement applies its end and finishes. Main thread.
class PatternMovement final : public engine::Behaviour {
    ENGINE_COMPONENT(PatternMovement, "QvGameplay.PatternMovement")
public:
    enum class TYPE { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    using Callback = std::function<void(float overshoot)>;

    void Play(Callback callback, float timeOffset, float speedMultiplier);
    void PlayBackwards(Callback callback, float timeOffset, float speedMultiplier);
    // Stops and rewinds; with reset the start values are applied too.
    void Stop(bool reset);
    void Pause() { m_active = false; }
    void SetLoops(int loops) { m_loops = loops; }
    void SetMovementTarget(engine::Transform* trans) { m_MovementTransform = trans; }
    void SetEditorValues(const engine::Color& directionColour) {
        m_directionColour = directionColour;
    }
    const engine::Color& GetSplineDirectionColour() const { return m_directionColour; }

    int Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    const engine::Vector3& Initial() const { return m_initial; }
    const engine::Vector3& GetStart() const { return m_initial; }
    const engine::Vector3& End() const { return m_end; }
    const engine::Vector3& GetEnd() const { return m_end; }
    bool IsActive() const { return m_active; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    // The animated object: m_MovementTransform, or this component's own.
    engine::Transform& MovementTransform() const;

    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(const engine::Vector3& pos) { m_initial = pos; }
    void SetPositionEnd(const engine::Vector3& pos) { m_end = pos; }
    void ApplyOffset(const engine::Vector3& offset);

    // The spline's point, curve count and unit direction; the object's own position, 0 and zero
    // without a spline.
    engine::Vector3 GetSplinePoint(float t) const;
    int GetSplineCount() const;
    engine::Vector3 GetSplineDirection(float t) const;

    // The blend of the start and end values at the pass's progress.
    engine::Vector3 GetValue(float ratio) const;
    // Faces the animated object along the spline at d, its up the chosen axis.
    void SplineRotation(float distanceAlongSpline);

    static void Reflect(engine::TypeBuilder<PatternMovement>& t);

    TYPE m_type = TYPE::DELAY;
    engine::Vector3 m_initial{};
    engine::Vector3 m_end{1.0f, 1.0f, 1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 1.0f;
    int m_loops = 0;
    engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_initialTime = 0.0f;
    float m_timeOffset = 0.0f;
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    engine::Color m_directionColour = engine::Color::Green;
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1.0f;
    engine::Ref<engine::Transform> m_MovementTransform;

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};

    void Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    // The end of a pass: another one, or the finish and the callback.
    void EndPass();

    std::uint64_t m_skipFrame = kNoFrame;
};

constexpr auto ReflectEnum(PatternMovement::TYPE) {
    using Type = PatternMovement::TYPE;
    return std::array{engine::EnumName<Type>{"DELAY", Type::DELAY},
                      engine::EnumName<Type>{"ROTATION", Type::ROTATION},
                      engine::EnumName<Type>{"SCALE", Type::SCALE},
                      engine::EnumName<Type>{"POSITION", Type::POSITION},
                      engine::EnumName<Type>{"SPLINE", Type::SPLINE}};
}

}  // namespace QvGameplay
