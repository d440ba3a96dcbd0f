#pragma once

#include <memory>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/containers/ContainerItem.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"
#include "game/shelf/CellWindow.h"

class ContainerData;
class ContainerFillTrigger;
class ItemData;
class Shelf;

// The box the player fills with items and stores on the shelf. A press held for SELECTION_TIMER
// starts a drag towards the shelf (the shelf offers the window and places it on release); a
// press on it while it stands on the shelf brings it back as the active container. Its lid flies
// off for pouring and back on afterwards; its fill zones tell how full it is. Talks to the
// container manager through ContainerHost and to the tutorial through ContainerTutorial.
// Main thread.
class Container final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Container, "Game.Container")
public:
    static constexpr float MAX_RAY_DIST = 1000.0f;
    static constexpr float LID_OFF_TIME = 0.6f;          // seconds
    static constexpr float MOVEMENT_LERP_SPEED = 10.0f;  // per second
    static constexpr float VERTICAL_PICK_UP_MOVEMENT = 0.5f;
    static constexpr float MAX_SHELF_HEIGHT = 8.0f;
    static constexpr float FLIP_Y_MOVEMENT = 5.0f;
    static constexpr float PUNCH_DOWN_AMOUNT = 0.2f;
    static constexpr float PUNCH_DURATION = 0.35f;  // seconds
    static constexpr float PUNCH_X_AMOUNT = 0.1f;
    static constexpr float PUNCH_Y_AMOUNT = -0.1f;
    static constexpr float PUNCH_Z_AMOUNT = 0.1f;
    static constexpr int PUNCH_VIBRATO = 1;
    static constexpr float SELECT_DELAY_AFTER_POURING = 1.0f;  // seconds
    static constexpr float SELECTION_TIMER = 0.2f;             // seconds

    // The parts a template wires up, for containers built in code.
    struct Parts {
        engine::Collider* collider = nullptr;
        engine::GameObject* lid = nullptr;
        engine::Transform* itemParent = nullptr;
        engine::Transform* pourerSpawnPoint = nullptr;
        std::vector<ContainerFillTrigger*> fillTriggers;
    };

    // One item kind taken out of the container by Clear, and how many pieces of it.
    struct ItemCount {
        const ItemData* itemData = nullptr;
        int count = 0;
    };

    Container() = default;
    Container(const Container& other);

    void SetParts(const Parts& parts);

    // Brought in by the container manager: remembers the lid's place, keeps the kind, shows the
    // lid.
    void InitializeContainerCounter(std::shared_ptr<ContainerData> containerData);
    // Slides in from setPoint + offset to setPoint over duration seconds; arriving until then.
    void ArriveAt(const engine::Vector3& setPoint, const engine::Vector3& offset, float duration);
    // Still sliding in: nothing may be poured into it yet.
    bool IsArriving() const { return m_arrival.IsActive(); }
    // A display copy in the container carousel (which can never be picked up).
    void InitializeContainerSelection(std::shared_ptr<ContainerData> containerData,
                                      engine::Behaviour* containerScroll);

    // Punches the container and throws the lid along an arc to lidRestPoint.
    void TakeOffLid(const engine::Transform& lidRestPoint);
    // Flies the lid back along an arc to its place, then punches the container down.
    void PutBackLid();

    // Occupies newCells (emptying the cells it held before) and reports the placement.
    void PutOnShelf(const CellWindow& newCells);
    // Lists a piece parented to the container, once.
    void AddItemToContainer(IContainerItem& item);
    // Destroys the listed pieces that still exist and empties the list; returns how many of each
    // kind went, for the item manager.
    std::vector<ItemCount> Clear();

    // Fill zones holding at least one piece at rest.
    int GetCollidersFilled() const;
    int GetTotalColliders() const;
    // Filled zones / all zones; 0 without zones.
    float GetPercentageFilled() const;

    engine::Transform* GetItemParent() const { return m_itemParent.Get(); }
    engine::Transform* GetPourerSpawnPoint() const { return m_pourerSpawnPoint.Get(); }
    const ContainerData* Data() const { return m_containerData.get(); }
    const std::vector<engine::Ref<IContainerItem>>& ItemsInContainer() const {
        return m_itemsInContainer;
    }
    engine::Collider* GetCollider() const { return m_collider.Get(); }
    engine::GameObject* GetLid() const { return m_lidGO.Get(); }
    bool HasEnteredPouring() const { return m_hasEnteredPouring; }
    bool IsDragging() const { return m_isDragging; }
    bool IsOnShelf() const { return m_isOnShelf; }
    bool CanDragContainer() const { return m_canDragContainer; }
    bool CanSelect() const { return m_canSelect; }
    const CellWindow& GetPreviousCells() const { return m_previousCells; }
    // The shelf of the last drag.
    Shelf* GetCurrentShelf() const;

    static void Reflect(engine::TypeBuilder<Container>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMiniGameStarted(MinigameType type);
    void OnMiniGameCompleted(MinigameType type);
    engine::Routine AllowSelectionLater();

    bool IsCarouselCopy() const { return m_containerScroll.Key() != nullptr; }
    bool IsClickingOnContainer() const;
    void HandleMovement();
    void BeginSelection();
    void TrackSelection();
    void LeaveShelf();
    void StartMovement();
    void UpdateMovement();
    void FinishMovement();
    void ReturnToSetPoint();
    engine::Vector3 DragTarget(const engine::Vector3& shelfPoint) const;
    Shelf* ShelfInUse() const;

    void UpdateMoveTween(bool movingOn);
    void PunchContainer(const engine::Vector3& position, const engine::Vector3& scale);

    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::GameObject> m_lidGO;
    engine::Ref<engine::Transform> m_itemParent;
    engine::Ref<engine::Transform> m_pourerSpawnPoint;
    std::vector<engine::Ref<ContainerFillTrigger>> m_fillTriggers;

    std::vector<engine::Ref<IContainerItem>> m_itemsInContainer;
    engine::Ref<engine::Behaviour> m_containerScroll;
    std::shared_ptr<ContainerData> m_containerData;
    engine::Vector3 m_originalLidPos{};
    bool m_isDragging = false;
    bool m_canDragContainer = true;
    CellWindow m_previousCells;
    engine::Ref<Shelf> m_currentShelf;
    float m_distToContainer = 0.0f;
    bool m_isOnShelf = false;
    engine::Vector3 m_lidOnRot{};
    engine::Vector3 m_lidOffRot{};
    engine::TweenHandle m_flipTween;
    engine::TweenHandle m_arrival;
    bool m_canSelect = true;
    bool m_hasStartedSelection = false;
    float m_selectingTimer = 0.0f;
    bool m_hasEnteredPouring = false;
    // Where the last press found it: the way back when the level gives no set point.
    engine::Vector3 m_dragStartPosition{};
    EventListeners m_listeners;
};
