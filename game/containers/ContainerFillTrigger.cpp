/*
 * Follows item pieces through trigger callbacks, with FindContainerItem mapping each collider to
 * its piece; colliders without one are ignored. The fill zone keeps a list of references and works
 * its counts out from it on every call, so a piece that settles or starts moving needs no notice.
 * The gate keeps no list: it looks its container up in Awake and uses that result for later
 * entries.
 */
#include "game/containers/ContainerFillTrigger.h"

#include <algorithm>

#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"

IContainerItem* FindContainerItem(engine::Collider& collider) {
    return collider.GetGameObject()->GetComponentInParent<IContainerItem>(true);
}

bool ContainerFillTrigger::IsFilled() const {
    return ItemsAtRest() > 0;
}

int ContainerFillTrigger::ItemsAtRest() const {
    return static_cast<int>(
        std::count_if(m_itemsInCollider.begin(), m_itemsInCollider.end(),
                      [](const auto& item) { return item.IsSet() && item->IsAtRest(); }));
}

int ContainerFillTrigger::ItemCount() const {
    return static_cast<int>(std::count_if(m_itemsInCollider.begin(), m_itemsInCollider.end(),
                                          [](const auto& item) { return item.IsSet(); }));
}

void ContainerFillTrigger::OnTriggerEnter(engine::Collider& other) {
    IContainerItem* item = FindContainerItem(other);
    if (!item) {
        return;
    }
    // Entries whose piece has been destroyed are dropped here; until the next entry the counts
    // skip them through IsSet.
    std::erase_if(m_itemsInCollider, [](const auto& listed) { return !listed.IsSet(); });
    // A piece with two colliders enters twice but gets one entry, so ItemCount gives 1, not 2.
    if (std::find(m_itemsInCollider.begin(), m_itemsInCollider.end(), item) ==
        m_itemsInCollider.end()) {
        m_itemsInCollider.emplace_back(item);
    }
}

void ContainerFillTrigger::OnTriggerExit(engine::Collider& other) {
    if (IContainerItem* item = FindContainerItem(other)) {
        std::erase(m_itemsInCollider, engine::Ref<IContainerItem>(item));
    }
}

void ContainerItemTrigger::Awake() {
    m_parentContainer = GetGameObject()->GetComponentInParent<Container>(true);
}

void ContainerItemTrigger::OnTriggerEnter(engine::Collider& other) {
    IContainerItem* item = FindContainerItem(other);
    if (!item) {
        return;
    }
    Container* container = GetParentContainer();
    // With no parent container the piece is destroyed too. IContainerItem is not itself a
    // component, so the cast crosses over to the one implementing it; if there is none, nothing
    // happens.
    if (container && container->HasEnteredPouring()) {
        item->InContainer(container);
    } else if (auto* component = dynamic_cast<engine::Component*>(item)) {
        engine::Destroy(component->GetGameObject());
    }
}

void ContainerItemTrigger::OnTriggerExit(engine::Collider& other) {
    if (IContainerItem* item = FindContainerItem(other)) {
        item->InContainer(nullptr);
    }
}
