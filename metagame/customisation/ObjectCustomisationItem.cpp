/*
 * Keeps in-world objects in step with the shop by switching each on or off according to whether
 * its item's id is in the manager's equipped list. The controller finds the items below it in
 * Awake and configures them, which subscribes each to the equip event and shows the current state
 * at once. On teardown both classes drop the subscriptions, because the handlers capture the
 * item's raw pointer.
 */
#include "metagame/customisation/ObjectCustomisationItem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "metagame/customisation/ObjectCustomisationEvents.h"
#include "metagame/customisation/ObjectCustomisationManager.h"

namespace QvGameplay {

void ObjectCustomisationItem::Reflect(engine::TypeBuilder<ObjectCustomisationItem>& t) {
    t.Field("m_data", &ObjectCustomisationItem::m_data)
        .Field("m_automaticallyUpdate", &ObjectCustomisationItem::m_automaticallyUpdate);
}

// Dropping the old subscription first keeps repeated calls from leaving two handlers on one item.
void ObjectCustomisationItem::Configure() {
    Unsubscribe();
    m_equipped = ObjectCustomisationEvents::ItemEquipped().Subscribe(
        [this](const ObjectCustomisationItemData&) { UpdateItem(); });
    UpdateItem();
}

// Resetting the handle leaves no stale subscription behind, as both the controller and the item's
// own OnDestroy may call this.
void ObjectCustomisationItem::Unsubscribe() {
    ObjectCustomisationEvents::ItemEquipped().Unsubscribe(m_equipped);
    m_equipped = {};
}

void ObjectCustomisationItem::UpdateItem() {
    if (!m_automaticallyUpdate || !m_data) {
        return;
    }
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (!manager) {
        return;
    }
    const std::vector<std::string>& equipped = manager->GetEquippedItemsClientIDs();
    ManuallyUpdate(std::find(equipped.begin(), equipped.end(), m_data->clientID) != equipped.end());
}

void ObjectCustomisationItem::ManuallyUpdate(bool enable) {
    if (GetGameObject()->IsActiveSelf() != enable) {
        GetGameObject()->SetActive(enable);
    }
}

void ObjectCustomisationItem::OnDestroy() {
    Unsubscribe();
    BaseBehaviour::OnDestroy();
}

void ObjectCustomisationController::Awake() {
    for (ObjectCustomisationItem* item :
         GetGameObject()->GetComponentsInChildren<ObjectCustomisationItem>(true)) {
        // Stored as a Ref, since an item can be destroyed before the controller; later loops test
        // it before use.
        m_cosmetics.emplace_back(item);
        if (item->m_data) {
            m_sortedCosmetics[item->m_data->clientID].emplace_back(item);
        }
        item->Configure();
    }
}

engine::GameObject* ObjectCustomisationController::GetCurrentCustomization() const {
    for (const engine::Ref<ObjectCustomisationItem>& item : m_cosmetics) {
        if (item && item->GetGameObject()->IsActiveSelf()) {
            return item->GetGameObject();
        }
    }
    return nullptr;
}

void ObjectCustomisationController::OnDestroy() {
    for (const engine::Ref<ObjectCustomisationItem>& item : m_cosmetics) {
        if (item) {
            item->Unsubscribe();
        }
    }
    BaseBehaviour::OnDestroy();
}

}  // namespace QvGameplay
