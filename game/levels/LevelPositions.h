#pragma once

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"

// The level scene's reference points: where containers are brought in, where the clean-up brush
// starts and the range it keeps to, and where thrown lids rest. On its first frame it announces
// itself through Registered(): the game flow keeps it and the container manager takes its
// container spawn point. Main thread.
class LevelPositions : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(LevelPositions, "LevelPositions")
public:
    LevelPositions() = default;

    // Raised with each level scene's positions on their first frame.
    static QvCore::Events::Event<LevelPositions&>& Registered();

    engine::Transform* ContainerSpawnPoint() const { return m_containerSpawnPoint.Get(); }
    engine::Transform* BrushSpawnPoint() const { return m_brushSpawnPoint.Get(); }
    engine::Transform* LidCounterTransform() const { return m_lidCounterTransform.Get(); }
    engine::Transform* BinLookAtPos() const { return m_binLookAtPos.Get(); }
    // The brush keeps x within [-limitX, limitX] and z within [limitZBin, -limitZShelf].
    float GetLimitX() const { return limitX; }
    float GetLimitZShelf() const { return limitZShelf; }
    float GetLimitZBin() const { return limitZBin; }

    static void Reflect(engine::TypeBuilder<LevelPositions>& t) {
        t.Field("m_containerSpawnPoint", &LevelPositions::m_containerSpawnPoint)
            .Field("m_brushSpawnPoint", &LevelPositions::m_brushSpawnPoint)
            .Field("m_lidCounterTransform", &LevelPositions::m_lidCounterTransform)
            .Field("limitX", &LevelPositions::limitX)
            .Field("limitZShelf", &LevelPositions::limitZShelf)
            .Field("limitZBin", &LevelPositions::limitZBin)
            .Field("m_binLookAtPos", &LevelPositions::m_binLookAtPos);
    }

    engine::Ref<engine::Transform> m_containerSpawnPoint;
    engine::Ref<engine::Transform> m_brushSpawnPoint;
    engine::Ref<engine::Transform> m_lidCounterTransform;
    float limitX = 6.0f;
    float limitZShelf = 2.5f;
    float limitZBin = -3.0f;
    engine::Ref<engine::Transform> m_binLookAtPos;

protected:
    void Start() override;
};
