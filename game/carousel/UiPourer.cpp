#include "game/carousel/UiPourer.h"

#include "game/items/ItemManager.h"

void UiPourer::Select() {
    if (!m_canSelect) {
        return;
    }
    if (ItemManager* items = ItemManager::Instance()) {
        items->SpawnPourerPouring(m_itemData);
    }
}
