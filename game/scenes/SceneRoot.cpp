/*
 * Places a scene's root so that its start point meets the handler's current chain position, then
 * passes its own end on through RegisterRoot. The point getters turn the stored vectors by the
 * root's rotation, whereas the editor accessors convert by position alone.
 */
#include "game/scenes/SceneRoot.h"

#include "engine/math/VectorMath.h"
#include "engine/object/Transform.h"
#include "game/scenes/SceneHandler.h"

engine::Vector3 SceneRoot::StartPoint() const {
    return GetTransform()->GetRotation() * m_startPosition;
}

engine::Vector3 SceneRoot::EndPoint() const {
    return GetTransform()->GetRotation() * m_endPosition;
}

engine::Vector3 SceneRoot::EndPointForward() const {
    return GetTransform()->GetRotation() * m_endPointForward;
}

engine::Vector3 SceneRoot::GetEndPointEditor() const {
    return GetTransform()->GetPosition() + m_endPosition;
}

void SceneRoot::SetEndPointEditor(const engine::Vector3& worldPoint) {
    m_endPosition = worldPoint - GetTransform()->GetPosition();
}

engine::Vector3 SceneRoot::GetStartPointEditor() const {
    return GetTransform()->GetPosition() + m_startPosition;
}

void SceneRoot::SetStartPointEditor(const engine::Vector3& worldPoint) {
    m_startPosition = worldPoint - GetTransform()->GetPosition();
}

void SceneRoot::Awake() {
    if (!SceneHandler::Exist()) {
        return;
    }
    SceneHandler& handler = *SceneHandler::Instance();
    engine::Transform& root = *GetTransform();
    const engine::Vector3 forward = handler.OrientationForNextRoot();
    // A zero direction (the first root after a scenario load) keeps the root's own rotation.
    if (handler.IsUsingOrientation() && engine::SqrMagnitude(forward) > 0.0f) {
        root.SetForward(forward);
    }
    // The rotation is set first because StartPoint depends on it. With a chain position of z = 10
    // and a turned start offset of -5, the root goes to 15 and its start point lands at 10.
    root.SetPosition(handler.PositionForNextRoot() - StartPoint());
    // Registering comes last because the handler derives the next position from this final
    // transform.
    handler.RegisterRoot(*this);
}
