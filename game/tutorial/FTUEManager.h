#pragma once

#include "core/utils/MonoSingleton.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/containers/ContainerHost.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"
#include "game/tutorial/TutorialOverlayMount.h"

class Container;
class ItemData;

namespace engine {
class Transform;
}

// The first-level tutorial's state. The tutorial runs while the progress record's level index
// is 0; Config reads it again at every start of play. While it runs, each container that comes
// in waits for a tap (sticker area of its item lit), the tap brings the pourer carousel in with
// only the item's pourer lit, and the container cannot be pressed until a pouring mini-game has
// ended. In every level a starting pouring mini-game cancels the shelf's placement. Puts the
// tutorial overlay on the pages that carry it while the tutorial runs. Serves containers and the
// shelf as their ContainerTutorial. Lives for the whole application. Main thread.
//
// The tutorial guides the container of entry ItemUsedIndex of the level's container order; when
// more containers have been placed than the order holds (or the entry names no item), it gives
// no further hints: a tap still brings the carousel in, with every pourer lit.
class FTUEManager final : public QvCore::Utils::MonoSingleton<FTUEManager>,
                          public ContainerTutorial {
    ENGINE_COMPONENT(FTUEManager, "FTUEManager")
public:
    FTUEManager() = default;
    FTUEManager(const FTUEManager& other) : MonoSingleton(other) {}

    // Decides from the progress record (through the facade) whether the tutorial runs.
    void Config();
    // A container came in: wait for the tap that shows the carousel; the container cannot be
    // pressed until a pouring mini-game has ended; its item's sticker area is lit.
    void WaitForClick();

    bool IsShowingFTUE() const { return m_isShowingFTUE; }
    bool IsWaitingToShowItems() const { return m_waitingToShowItems; }
    bool CanClickContainer() const { return m_canClickContainer; }
    bool IsUiPourerTutorial() const { return m_uiPourerTutorial; }
    // A pouring mini-game is running (in any level).
    bool IsPourerTutorial() const { return m_pouringTutorial; }
    // Containers placed so far (in every level).
    int ItemUsedIndex() const { return m_itemsUsed; }
    // The item of entry ItemUsedIndex of the level's container order; nullptr when the order
    // has no such entry or the entry names no item.
    const ItemData* GuidedItem() const;
    // The tutorial runs and guides the current container (GuidedItem is known).
    bool IsGuidingContainer() const;

    // ContainerTutorial.
    bool IsShowingFTUE() override { return m_isShowingFTUE; }
    bool CanClickContainer() override { return m_canClickContainer; }

protected:
    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnMiniGameStarted(MinigameType type);
    void OnMiniGameCompleted(MinigameType type);
    void OnContainerSelected(Container& container);
    void OnContainerPlaced(Container& container);
    void OnTutorialOverUIPourer(engine::Transform& pourer);
    void ShowItemsOnTap();
    // The tutorial runs and the progress record still reads the first level.
    bool MayMountOverlay() const;

    bool m_isShowingFTUE = false;
    bool m_waitingToShowItems = false;
    bool m_canClickContainer = false;
    bool m_uiPourerTutorial = false;
    bool m_pouringTutorial = false;
    int m_itemsUsed = 0;
    TutorialOverlayMount m_overlayMount;
    EventListeners m_listeners;
};
