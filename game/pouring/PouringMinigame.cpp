/*
 * Brings the item's box into play and prepares the scene for pouring. StartStep lets the base
 * class go first, then SpawnPourer copies the box, publishes it as the active pourer and hands it
 * the item data and a target point. StartMinigame separately sets up the camera, the container's
 * lid and scrolling.
 */
#include "game/pouring/PouringMinigame.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "game/cameras/CameraManager.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerHost.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/manager/ContainerManager.h"
#include "game/pouring/Pourer.h"

void PouringMinigame::StartStep() {
    Minigame::StartStep();
    SpawnPourer();
}

void PouringMinigame::StartMinigame() {
    Minigame::StartMinigame();
    // Either manager may be absent; the rest of the setup still runs.
    if (CameraManager::Exist()) {
        CameraManager::Instance()->EnableCamera(CameraManager::Cameras::POURING);
    }
    if (ContainerManager::Exist()) {
        ContainerManager::Instance()->TakeOffLidActiveContainer();
    }
    GameplayEvents::ToggleScrolling().Raise(false);
}

void PouringMinigame::SpawnPourer() {
    const ItemManager* items = ItemManager::Instance();
    const std::shared_ptr<const ItemData> itemData = items ? items->GetActiveItemData() : nullptr;
    if (!itemData) {
        engine::Log::Warning("The pouring mini-game has no active item kind; no box comes in");
        return;
    }
    const engine::GameObject* prefab = itemData->pourerPrefab.Get();
    Pourer* model = prefab ? prefab->GetComponent<Pourer>() : nullptr;
    if (!model) {
        engine::Log::Error("Item kind '" + itemData->itemName + "' has no box with a Pourer ('" +
                           itemData->pourerPrefab.GetPath() + "')");
        return;
    }
    // The prefab's component serves only as the template; everything below acts on the copy.
    Pourer* pourer = engine::Instantiate(*model, m_pourerSpawnPoint.Get());
    m_pourer = pourer;
    ItemManager::Instance()->SetActivePourer(pourer);
    ContainerHost* host = ContainerHost::Current();
    const Container* container = host ? host->ActiveContainer() : nullptr;
    // Without a host or an active container the target is null, and the box then slides to its
    // parent's origin.
    pourer->InitializePourerPouring(itemData,
                                    container ? container->GetPourerSpawnPoint() : nullptr);
}
