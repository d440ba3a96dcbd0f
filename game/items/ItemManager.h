#pragma once

#include <map>
#include <memory>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"

class ItemData;

// The items of the level: the item kind chosen on the pourer carousel, the request of its
// pouring mini-game, the parent of loose pieces, and a tally of released pieces per item kind
// of the level (pieces a cleared container gives back, ContainerManager::ItemsReturned, are
// subtracted). While it lives it serves the game flow's item hooks (reset, active item kind).
// Main thread.
class ItemManager final : public QvCore::Utils::MonoSingleton<ItemManager> {
    ENGINE_COMPONENT(ItemManager, "Game.ItemManager")
public:
    // The pourer's drag bound until the carousel measures the shelf.
    static constexpr float DEFAULT_POURER_CLAMP_X = -10.0f;

    ItemManager() = default;
    // A copy keeps the settings and starts with no tally and nothing chosen.
    ItemManager(const ItemManager& other);

    static void Reflect(engine::TypeBuilder<ItemManager>& t);

    // Raised by SpawnPourerPouring when it requests the pouring mini-game, with the chosen kind
    // (already the active item data).
    static QvCore::Events::Event<const ItemData&>& PouringRequested();

    // A carousel pourer was tapped: unless a pouring mini-game is already requested, itemData
    // becomes the active kind and the game flow loads the pouring mini-game. Nothing for a null
    // kind; without pouring mini-game data an error is logged and nothing is requested.
    void SpawnPourerPouring(std::shared_ptr<const ItemData> itemData);
    // The pourer's count of pieces released of the kind.
    void UpdateItemDictionary(const ItemData* itemData, int amountReleased);
    // Pieces of the kind taken out of a container; kinds outside the tally are ignored.
    void ReturnItems(const ItemData* itemData, int amountToReturn);
    // The kind's tally; 0 for a kind outside it.
    int GetItemReleased(const ItemData* itemData) const;
    // Whether the kind is in the tally.
    bool Tallies(const ItemData* itemData) const { return m_itemDictionary.contains(itemData); }
    // Empties the tally and destroys every loose piece (the children of the table parent).
    void Reset();

    const std::shared_ptr<const ItemData>& GetActiveItemData() const { return m_activeItemData; }
    // A pouring mini-game has been requested and has not finished.
    bool IsPouringRequested() const { return m_selectedUiPourer; }
    float PourerClampX() const { return m_pourerClampX; }
    void SetPourerClampX(float clampX) { m_pourerClampX = clampX; }
    // The pourer of the running pouring mini-game, stored by that mini-game.
    engine::Behaviour* ActivePourer() const { return m_activePourer.Get(); }
    void SetActivePourer(engine::Behaviour* pourer) { m_activePourer = pourer; }
    // Where loose pieces go; nullptr puts them at their scene's root.
    engine::Transform* TableItemParent() const { return m_tableItemParent.Get(); }
    void SetTableItemParent(engine::Transform* parent) { m_tableItemParent = parent; }
    void SetPouringMiniGame(engine::AssetRef<engine::DataAsset> minigameData) {
        m_pouringMiniGame = std::move(minigameData);
    }

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void ConnectGameFlow();
    void DisconnectGameFlow();
    // Adds every item kind of the current level with 0 (a kind listed twice counts once).
    void OnLevelLoaded();
    void OnMiniGameCompleted(MinigameType type);

    // A mini-game data asset that is an IMinigameData.
    engine::AssetRef<engine::DataAsset> m_pouringMiniGame;
    engine::Ref<engine::Transform> m_tableItemParent;
    std::map<const ItemData*, int> m_itemDictionary;
    std::shared_ptr<const ItemData> m_activeItemData;
    float m_pourerClampX = DEFAULT_POURER_CLAMP_X;
    bool m_selectedUiPourer = false;
    engine::Ref<engine::Behaviour> m_activePourer;
    bool m_servesGameFlow = false;
    EventListeners m_listeners;
};
