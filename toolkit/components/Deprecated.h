#pragma once

#include "core/utils/MonoSingleton.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// Components kept so that old scenes still load.
namespace QvGameplayDeprecated {

class ScenarioManager final : public QvCore::Utils::MonoSingleton<ScenarioManager> {
    ENGINE_COMPONENT(ScenarioManager, "QvGameplayDeprecated.ScenarioManager")
public:
    static void Reflect(engine::TypeBuilder<ScenarioManager>&) {}
};

// A piece of a level with an exit: its end point and exit direction in its own axes.
class Chunk final : public engine::Behaviour {
    ENGINE_COMPONENT(Chunk, "QvGameplayDeprecated.Chunk")
public:
    // The stored vectors turned by the object's rotation.
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;
    void SetEndPoint(const engine::Vector3& endPoint) { m_endPoint = endPoint; }
    // Destroys its own object.
    void HandleCleanChunks();

    static void Reflect(engine::TypeBuilder<Chunk>& t) {
        t.Field("m_endPoint", &Chunk::m_endPoint)
            .Field("m_endPointForward", &Chunk::m_endPointForward)
            .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
            .Field("m_drawGizmos", &Chunk::m_drawGizmos);
    }

    engine::Vector3 m_endPoint{};
    engine::Vector3 m_endPointForward = engine::vec3::forward;
    engine::Vector3 m_helperLinesOffset{};
    bool m_drawGizmos = true;
};

}  // namespace QvGameplayDeprecated
