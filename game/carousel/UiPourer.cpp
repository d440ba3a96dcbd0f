/*
 * A tap is dropped silently unless the button is enabled, a container rests and an item manager
 * exists.
 */
#include "game/carousel/UiPourer.h"

#include "game/containers/ContainerHost.h"
#include "game/items/ItemManager.h"

void UiPourer::Select() {
    if (!m_canSelect || !ContainerHost::ActiveContainerAtRest()) {
        return;
    }
    if (ItemManager* items = ItemManager::Instance()) {
        items->SpawnPourerPouring(m_itemData);
    }
}
