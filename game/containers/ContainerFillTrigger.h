#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerItem.h"

// One fill zone inside a container, on the object of a trigger collider: it lists the pieces
// inside it, each once however many of its colliders enter. Filled while a listed piece lies at
// rest in it (a piece passing through or bouncing about fills nothing), so whatever shows a
// container full and its rating agree. Main thread.
class ContainerFillTrigger final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ContainerFillTrigger, "Game.ContainerFillTrigger")
public:
    ContainerFillTrigger() = default;
    ContainerFillTrigger(const ContainerFillTrigger& other) : BaseBehaviour(other) {}

    bool IsFilled() const;
    // The listed pieces that still exist, moving or not.
    int ItemCount() const;
    // The listed pieces that lie at rest.
    int ItemsAtRest() const;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    std::vector<engine::Ref<IContainerItem>> m_itemsInCollider;
};

// The gate at a container's mouth, on the object of a trigger collider: a piece that falls in
// belongs to the container only after a pouring mini-game has run on it; otherwise the piece is
// destroyed. A piece that leaves is told it is in no container. Main thread.
class ContainerItemTrigger final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ContainerItemTrigger, "Game.ContainerItemTrigger")
public:
    ContainerItemTrigger() = default;
    ContainerItemTrigger(const ContainerItemTrigger& other) : BaseBehaviour(other) {}

    Container* GetParentContainer() const { return m_parentContainer.Get(); }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<Container> m_parentContainer;
};

// The piece on a collider's object or on the nearest parent that has one (switched on or not);
// nullptr when none.
IContainerItem* FindContainerItem(engine::Collider& collider);
