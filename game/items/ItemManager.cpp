/*
 * Tracks how many pieces of each item kind have been released and lets one pouring request through
 * at a time. Init subscribes to the level, mini-game and container events and installs two hooks
 * in the game flow; OnDestroy takes both away again. A tap enters at SpawnPourerPouring, which
 * raises m_selectedUiPourer, announces the kind and starts the mini-game; the flag falls when a
 * pouring mini-game completes or a level loads. Level loading gives the kinds their tally entries,
 * which the pourer then overwrites and returned pieces lower.
 */
#include "game/items/ItemManager.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameFlowParts.h"
#include "game/flow/GameManager.h"
#include "game/items/ItemData.h"
#include "game/levels/LevelManager.h"
#include "game/manager/ContainerManager.h"

ItemManager::ItemManager(const ItemManager& other)
    : MonoSingleton(other),
      m_pouringMiniGame(other.m_pouringMiniGame),
      m_tableItemParent(other.m_tableItemParent),
      m_pourerClampX(other.m_pourerClampX) {}

void ItemManager::Reflect(engine::TypeBuilder<ItemManager>& t) {
    t.Field("m_pouringMiniGame", &ItemManager::m_pouringMiniGame)
        .Field("m_tableItemParent", &ItemManager::m_tableItemParent)
        .Field("m_pourerClampX", &ItemManager::m_pourerClampX);
}

// The event is built on first use, so listeners can subscribe before a manager exists.
QvCore::Events::Event<const ItemData&>& ItemManager::PouringRequested() {
    static QvCore::Events::Event<const ItemData&> s_pouringRequested;
    return s_pouringRequested;
}

void ItemManager::Init() {
    m_listeners.Add(GameplayEvents::LevelLoaded(), [this] { OnLevelLoaded(); });
    m_listeners.Add(GameplayEvents::MiniGameCompleted(),
                    [this](MinigameType type) { OnMiniGameCompleted(type); });
    m_listeners.Add(ContainerManager::ItemsReturned(),
                    [this](const ItemData* itemData, int count) { ReturnItems(itemData, count); });
    ConnectGameFlow();
}

void ItemManager::OnDestroy() {
    m_listeners.Clear();
    DisconnectGameFlow();
    MonoSingleton::OnDestroy();
}

void ItemManager::ConnectGameFlow() {
    m_servesGameFlow = true;
    GameFlowParts& parts = GameManager::Parts();
    // The hooks capture nothing and look the manager up on each call, so a call made while none
    // exists does nothing or yields null.
    parts.resetItems = [] {
        if (ItemManager::Exist()) {
            ItemManager::Instance()->Reset();
        }
    };
    parts.activeItemData = []() -> const ItemData* {
        return ItemManager::Exist() ? ItemManager::Instance()->GetActiveItemData().get() : nullptr;
    };
}

void ItemManager::DisconnectGameFlow() {
    // Reading and clearing the flag in one step lets a manager that never connected, or has
    // already disconnected, leave the hooks alone.
    if (!std::exchange(m_servesGameFlow, false)) {
        return;
    }
    GameFlowParts& parts = GameManager::Parts();
    parts.resetItems = {};
    parts.activeItemData = {};
}

void ItemManager::SpawnPourerPouring(std::shared_ptr<const ItemData> itemData) {
    if (m_selectedUiPourer || !itemData) {
        return;
    }
    // The reference is typed as a plain data asset, so the cast checks it. This comes before any
    // state changes: a failure leaves the flag down and a later tap can try again.
    const auto* pouring = dynamic_cast<const IMinigameData*>(m_pouringMiniGame.Get());
    if (!pouring) {
        engine::Log::Error("ItemManager has no pouring mini-game data ('" +
                           m_pouringMiniGame.GetPath() + "'); the pourer starts nothing");
        return;
    }
    // The kind and the flag are set before the event, so listeners already see them. From here on
    // only m_activeItemData holds the kind, as the parameter has been moved from.
    m_activeItemData = std::move(itemData);
    m_selectedUiPourer = true;
    PouringRequested().Raise(*m_activeItemData);
    if (GameManager::Exist()) {
        GameManager::Instance()->StartMinigame(*pouring);
    }
}

void ItemManager::UpdateItemDictionary(const ItemData* itemData, int amountReleased) {
    // Sets the count instead of adding to it: reports of 5 and then 8 leave 8. A kind without an
    // entry gets one.
    m_itemDictionary[itemData] = amountReleased;
}

void ItemManager::ReturnItems(const ItemData* itemData, int amountToReturn) {
    if (auto tally = m_itemDictionary.find(itemData); tally != m_itemDictionary.end()) {
        tally->second -= amountToReturn;
    }
}

int ItemManager::GetItemReleased(const ItemData* itemData) const {
    const auto tally = m_itemDictionary.find(itemData);
    return tally == m_itemDictionary.end() ? 0 : tally->second;
}

void ItemManager::Reset() {
    m_itemDictionary.clear();
    engine::Transform* table = m_tableItemParent.Get();
    if (!table) {
        return;
    }
    // Walks from the last child down, so a child that leaves the table does not shift the ones
    // still to be visited.
    for (std::size_t i = table->GetChildCount(); i-- > 0;) {
        engine::Destroy(table->GetChild(i)->GetGameObject());
    }
}

void ItemManager::OnLevelLoaded() {
    // Cleared before the level data is checked, so a load without level data also frees the
    // pourers.
    m_selectedUiPourer = false;
    const LevelData* level =
        LevelManager::Exist() ? LevelManager::Instance()->CurrentLevelData() : nullptr;
    if (!level) {
        return;
    }
    for (const engine::AssetRef<engine::DataAsset>& kind : level->itemDataList) {
        if (const auto* itemData = dynamic_cast<const ItemData*>(kind.Get())) {
            // A kind that already has an entry keeps its count; Reset is what empties the tally.
            m_itemDictionary.try_emplace(itemData, 0);
        }
    }
}

void ItemManager::OnMiniGameCompleted(MinigameType type) {
    // Other mini-games leave the request standing. The active kind stays set after the flag falls.
    if (type == MinigameType::POURING) {
        m_selectedUiPourer = false;
    }
}
