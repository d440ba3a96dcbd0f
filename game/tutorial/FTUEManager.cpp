/*
 * Tracks the first-level tutorial as a few flags moved by gameplay events. A selected container
 * leads to WaitForClick, the next press seen in Update leads to ShowItemsOnTap, and the end of a
 * pouring mini-game allows the container to be pressed again. Each placed container advances the
 * index from which GuidedItem finds the item to hint at. LateUpdate separately puts the overlay on
 * new pages.
 */
#include "game/tutorial/FTUEManager.h"

#include <cstddef>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/input/Input.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/levels/LevelManager.h"
#include "game/screens/ScreenManager.h"
#include "game/shelf/Shelf.h"

namespace {

int CurrentLevelIndex() {
    return QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel();
}

QvUserInterface::Screen* CurrentPage() {
    using QvUserInterface::ScreenManager;
    return ScreenManager::Exist() ? ScreenManager::Instance()->GetCurrentScreen() : nullptr;
}

}  // namespace

// The listeners capture this and stay until OnDestroy clears them; they run in all levels, so a
// handler meant for the tutorial alone has to test m_isShowingFTUE itself.
void FTUEManager::Init() {
    m_listeners.Add(GameplayEvents::MiniGameStarted(),
                    [this](MinigameType type) { OnMiniGameStarted(type); });
    m_listeners.Add(GameplayEvents::MiniGameCompleted(),
                    [this](MinigameType type) { OnMiniGameCompleted(type); });
    m_listeners.Add(GameplayEvents::ContainerPlaced(),
                    [this](Container& container) { OnContainerPlaced(container); });
    m_listeners.Add(GameplayEvents::ContainerSelected(),
                    [this](Container& container) { OnContainerSelected(container); });
    m_listeners.Add(GameplayEvents::TutorialOverUIPourer(),
                    [this](engine::Transform& pourer) { OnTutorialOverUIPourer(pourer); });
    ContainerTutorial::Register(this);
}

void FTUEManager::OnDestroy() {
    m_listeners.Clear();
    MonoSingleton::OnDestroy();
}

// Takes a snapshot that holds until the next Config, even if the progress record moves on
// meanwhile.
void FTUEManager::Config() {
    m_isShowingFTUE = CurrentLevelIndex() == 0;
}

// With three entries in the order, counts 0 to 2 find an entry and 3 gives nullptr. The count
// starts at 0 and only goes up, so the cast to an unsigned index is sound.
const ItemData* FTUEManager::GuidedItem() const {
    if (!LevelManager::Exist()) {
        return nullptr;
    }
    const std::vector<LevelData::ContainerItem>& order = LevelManager::Instance()->ContainerOrder();
    const auto index = static_cast<std::size_t>(m_itemsUsed);
    return index < order.size() ? order[index].Item<ItemData>() : nullptr;
}

bool FTUEManager::IsGuidingContainer() const {
    return m_isShowingFTUE && GuidedItem() != nullptr;
}

// Does not test whether the tutorial runs; OnContainerSelected does so before calling it.
void FTUEManager::WaitForClick() {
    m_waitingToShowItems = true;
    m_canClickContainer = false;
    if (const ItemData* item = GuidedItem()) {
        GameplayEvents::HighlightStickerArea().Raise(item, true);
    }
}

void FTUEManager::Update() {
    if (m_waitingToShowItems && engine::Input::GetMouseButtonDown(0)) {
        ShowItemsOnTap();
    }
}

// The flag is cleared first, so later presses do nothing until WaitForClick sets it again.
// Scrolling is turned on even without a guided item; only the highlights need one.
void FTUEManager::ShowItemsOnTap() {
    m_waitingToShowItems = false;
    GameplayEvents::ToggleScrolling().Raise(true);
    if (const ItemData* item = GuidedItem()) {
        GameplayEvents::HighlightPourers().Raise(item);
        GameplayEvents::HighlightStickerArea().Raise(nullptr, false);
    }
}

void FTUEManager::LateUpdate() {
    QvUserInterface::Screen* page = CurrentPage();
    if (page && m_overlayMount.IsNewPage(*page) && MayMountOverlay()) {
        m_overlayMount.MountOn(*page);
    }
}

// Asks the record again because the flag may be out of date: once the index has gone from 0 to 1,
// no overlay is mounted even though the flag stays true until the next Config.
bool FTUEManager::MayMountOverlay() const {
    return m_isShowingFTUE && CurrentLevelIndex() == 0;
}

void FTUEManager::OnMiniGameStarted(MinigameType type) {
    if (type != MinigameType::POURING) {
        return;
    }
    m_uiPourerTutorial = false;
    m_pouringTutorial = true;
    // There may be no host or no current shelf, in which case there is no placement to cancel.
    ContainerHost* host = ContainerHost::Current();
    if (Shelf* shelf = host ? host->CurrentShelf() : nullptr) {
        shelf->CancelContainerPlacing();
    }
}

// Undoes the block set by WaitForClick; other kinds of mini-game leave it in place.
void FTUEManager::OnMiniGameCompleted(MinigameType type) {
    if (type != MinigameType::POURING) {
        return;
    }
    m_canClickContainer = true;
    m_pouringTutorial = false;
}

void FTUEManager::OnContainerSelected(Container&) {
    if (m_isShowingFTUE) {
        WaitForClick();
    }
}

void FTUEManager::OnContainerPlaced(Container&) {
    ++m_itemsUsed;
}

// Stays set until the next pouring mini-game starts.
void FTUEManager::OnTutorialOverUIPourer(engine::Transform&) {
    m_uiPourerTutorial = true;
}
