/*
 * Collects item pieces that enter the trigger while it is switched on, and holds them as Refs
 * until ClearBin destroys their objects.
 */
#include "game/brushing/BinSucker.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "game/items/Item.h"

std::vector<Item*> BinSucker::GetDisposedItems() const {
    std::vector<Item*> items;
    for (const engine::Ref<Item>& item : m_disposedItems) {
        if (Item* alive = item.Get()) {
            items.push_back(alive);
        }
    }
    return items;
}

void BinSucker::ClearBin() {
    for (const engine::Ref<Item>& item : m_disposedItems) {
        // A piece may have been destroyed elsewhere since it was swallowed; its Ref is then null
        // and is skipped.
        if (Item* alive = item.Get()) {
            engine::Destroy(alive->GetGameObject());
        }
    }
    m_disposedItems.clear();
}

void BinSucker::OnTriggerEnter(engine::Collider& other) {
    if (!m_enableBinSucker) {
        return;
    }
    Item* item = other.GetComponentInParent<Item>();
    if (!item) {
        return;
    }
    engine::Transform* parent = m_itemsStickParent ? m_itemsStickParent.Get() : GetTransform();
    item->MoveToBin(parent);
    // A piece with several colliders can enter more than once. It is moved each time but listed
    // only the first time.
    const bool listed = std::any_of(m_disposedItems.begin(), m_disposedItems.end(),
                                    [item](const engine::Ref<Item>& kept) { return kept == item; });
    if (!listed) {
        m_disposedItems.emplace_back(item);
    }
}
