#pragma once

#include <memory>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/carousel/ISelectable.h"

class ItemData;

// One button of the pourer carousel, on the root of an item kind's uiPourerPrefab (its
// colliders on the "Pourer" layer): tapping it asks the item manager for the pouring mini-game
// of its kind while it may be selected and a container waits at rest to be filled. Main thread.
class UiPourer final : public QvCore::Utils::BaseBehaviour, public ISelectable {
    ENGINE_COMPONENT(UiPourer, "Game.UiPourer")
public:
    UiPourer() = default;
    UiPourer(const UiPourer& other)
        : BaseBehaviour(other), m_itemData(other.m_itemData), m_canSelect(other.m_canSelect) {}

    static void Reflect(engine::TypeBuilder<UiPourer>& t) {
        t.Field("m_canSelect", &UiPourer::m_canSelect);
    }

    // While it may be selected and the active container stands at rest:
    // ItemManager::SpawnPourerPouring with its kind.
    void Select() override;
    void ToggleSelection(bool canSelect) { m_canSelect = canSelect; }
    void InitializePourerSelection(std::shared_ptr<const ItemData> itemData) {
        m_itemData = std::move(itemData);
    }

    const std::shared_ptr<const ItemData>& GetItemData() const { return m_itemData; }
    bool CanSelect() const { return m_canSelect; }

private:
    std::shared_ptr<const ItemData> m_itemData;
    bool m_canSelect = true;
};
