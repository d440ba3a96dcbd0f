#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/reflect/TypeBuilder.h"

// The marker at the root of a scene that the scene handler chains: the scene's start and end
// points and the direction at its end, stored relative to the root (in the root's rotation).
// When it wakes while a scene handler exists it moves its object so that its start point lands
// where the previous root ended, and registers with the handler. Main thread.
class SceneRoot : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(SceneRoot, "SceneRoot")
public:
    SceneRoot() = default;

    // World-axis offsets from the root's position: the stored vectors turned by the root.
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;

    // Editor accessors: world points (root position + stored vector) read and written.
    engine::Vector3 GetEndPointEditor() const;
    void SetEndPointEditor(const engine::Vector3& worldPoint);
    engine::Vector3 GetStartPointEditor() const;
    void SetStartPointEditor(const engine::Vector3& worldPoint);
    const engine::Vector3& GetEndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const engine::Vector3& forward) { m_endPointForward = forward; }

    void SetEndPoint(const engine::Vector3& endPosition) { m_endPosition = endPosition; }
    void SetStartPoint(const engine::Vector3& startPosition) { m_startPosition = startPosition; }
    void SetEndPointForward(const engine::Vector3& forward) { m_endPointForward = forward; }

    static void Reflect(engine::TypeBuilder<SceneRoot>& t) {
        t.Field("m_endPosition", &SceneRoot::m_endPosition)
            .Field("m_startPosition", &SceneRoot::m_startPosition)
            .Field("m_endPointForward", &SceneRoot::m_endPointForward);
    }

protected:
    void Awake() override;

private:
    engine::Vector3 m_endPosition{};
    engine::Vector3 m_startPosition{};
    engine::Vector3 m_endPointForward{0.0f, 0.0f, 1.0f};
};

// Marks the top of a scene's object hierarchy; carries no behaviour.
class SceneRootHierarchy : public engine::Behaviour {
    ENGINE_COMPONENT(SceneRootHierarchy, "SceneRootHierarchy")
public:
    SceneRootHierarchy() = default;
};
