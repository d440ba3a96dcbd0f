#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/routine/Routine.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerHost.h"
#include "game/manager/ContainerOrdering.h"
#include "game/shelf/Shelf.h"

class ItemData;
class LevelPositions;

// Brings the level's containers in one at a time at the level's set point, in the level's order
// (LevelManager::ContainerOrder, reordered in place) but passing over kinds the shelf has no room
// for, with the largest fitting kind of m_allContainers as the fallback. Keeps the active
// container (waiting at the set point to be filled and placed) and the containers put on the
// shelf, empties or lids the active one on request, and rates the level by its filled fill zones.
// Serves containers and the shelf as their ContainerHost and drives the game flow's container
// hooks while it lives. Main thread.
class ContainerManager final : public QvCore::Utils::MonoSingleton<ContainerManager>,
                               public ContainerHost {
    ENGINE_COMPONENT(ContainerManager, "ContainerManager")
public:
    static constexpr float INITIAL_MOVEMENT = 10.0f;            // x offset a container slides from
    static constexpr float INITIAL_MOVEMENT_DURATION = 0.7f;    // seconds
    static constexpr float CLEAR_VFX_TIME = 2.0f;               // seconds the clear effect shows
    static constexpr float DEFAULT_CONTAINER_CLAMP_X = -10.0f;  // until the carousel measures

    ContainerManager() = default;
    // A copy keeps the settings and starts with no containers.
    ContainerManager(const ContainerManager& other);

    static void Reflect(engine::TypeBuilder<ContainerManager>& t);

    // Raised by ClearActiveContainer once per item kind taken out of the active container, with
    // its count: the item manager takes the pieces back.
    static QvCore::Events::Event<const ItemData*, int>& ItemsReturned();

    // Brings the next container in; false (and nothing created) when none could come: the
    // order is used up, or neither an order entry nor a fallback kind fits the shelf.
    bool TriggerNextContainer();
    // Records a container put on the shelf (again, after a fall, it stays listed once).
    void ContainerPlaced(Container& container) override;
    // A container picked up from the shelf becomes the active one at the set point.
    void MoveContainerBackToActive(Container& container) override;
    // Shows the clear effect (replaying its particle burst when it has one), empties the active
    // container and raises ContainerCleared; nothing without an active container.
    void ClearActiveContainer();
    void TakeOffLidActiveContainer();
    void PutBackLidActiveContainer();
    // Filled fill zones over all fill zones of the containers on the shelf; 0 when either is 0.
    float CalculateRatingPercentage() const;
    // Every entry of the level's order has been brought in (fallbacks count too).
    bool UsedAllContainers();
    // Destroys every container of the level and starts the order again.
    void Reset();

    void RegisterShelf(Shelf& currentShelf) override;
    void SetupContainerSetTransform(engine::Transform* transform);
    void SetContainerClampX(float clampX) { m_containerClampX = clampX; }

    Shelf* CurrentShelf() override { return m_currentShelf.Get(); }
    Container* ActiveContainer() override { return m_activeContainer.Get(); }
    float ContainerClampX() override { return m_containerClampX; }
    engine::Transform* ContainerSetTransform() override { return m_containerSetTransform.Get(); }
    const std::vector<engine::Ref<Container>>& ContainersUsed() const { return m_containersUsed; }
    int CurrentContainerIndex() const { return m_currentContainerIndex; }

protected:
    void OnInstanceAwake() override;
    void OnDestroy() override;

private:
    void ConnectGameFlow();
    void DisconnectGameFlow();
    void OnLevelPositions(LevelPositions& positions);
    // The kind to bring in next, the order being arranged for it; null when none fits.
    std::shared_ptr<ContainerData> ChooseNextKind(ContainerOrder& order);
    std::shared_ptr<ContainerData> ChooseFallbackKind() const;
    bool Fits(const ContainerData& kind) const;
    Container* CreateContainer(const std::shared_ptr<ContainerData>& kind);
    engine::Vector3 SetPoint() const;
    engine::Routine HideClearVFXLater();

    engine::Ref<engine::GameObject> m_clearVFX;
    engine::RoutineHandle m_hideClearVFX;
    engine::Vector3 m_clearVFXMovement{};
    std::vector<engine::AssetRef<ContainerData>> m_allContainers;
    float m_containerClampX = DEFAULT_CONTAINER_CLAMP_X;

    std::vector<engine::Ref<Container>> m_containersUsed;
    engine::Ref<Container> m_activeContainer;
    engine::Ref<engine::Transform> m_containerSetTransform;
    engine::Ref<engine::Transform> m_lidRestPoint;
    engine::Ref<Shelf> m_currentShelf;
    int m_currentContainerIndex = 0;
    QvCore::Events::ScopedSubscription m_levelPositionsSubscription;
};
