#pragma once

#include <string_view>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/shelf/CellWindow.h"
#include "game/shelf/ShelfArea.h"

class Container;
class ContainerData;

// The level's shelf: its grids (ShelfArea children, in scene order), the placement of the
// container being dragged onto it, and the fall of the containers above one taken off it.
// Announces itself to the container manager when created. Main thread.
//
// Placement: StartPositioningItem when the drag starts, UpdatePositioningOfContainer every frame
// of the drag with the pointer's point on the shelf (the nearest free, supported window is
// offered and the shadow moved there), FinishPositioningOfContainer on release. Calls made while
// no container is being positioned do nothing.
class Shelf final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Shelf, "Game.Shelf")
public:
    static constexpr float MOVEMENT_TIME = 0.35f;   // seconds of one fall
    static constexpr float MOVEMENT_DELAY = 0.05f;  // seconds between the starts of falls
    static constexpr std::string_view NO_FIT_ERROR = "Can not fit item in shelf";

    Shelf() = default;
    Shelf(const Shelf&) = default;

    // Every free window of the kind's size that rests on the floor or on occupied cells, by
    // area, then column from the left, then row from the floor.
    std::vector<CellWindow> GetPossiblePositionsForContainer(const ContainerData& data) const;
    bool CanFitContainerOnShelf(const ContainerData& data) const;

    // Outside the tutorial: StartPositioningItemFTUE. During the tutorial nothing (the tutorial
    // starts the placement itself).
    void StartPositioningItem(Container& container);
    // Remembers the container and shows its kind's shadow under the shelf.
    void StartPositioningItemFTUE(Container& container);
    // Offers the window nearest to rayPos (world) and moves the shadow there; a light haptic
    // when the offer changes. Logs NO_FIT_ERROR when no window is free.
    void UpdatePositioningOfContainer(const engine::Vector3& rayPos);
    // Puts the container into the offered window and ends the placement: true. Without an
    // offered window the placement is cancelled instead: false.
    bool FinishPositioningOfContainer();
    // Drops the shadow and the placement and goes back to the gameplay camera.
    void CancelContainerPlacing();
    // Frees the container's cells; the containers above it in that grid fall as far as the
    // cells under them allow, each re-placed once and moved there with a bounce.
    void ContainerLeavingShelf(Container& container);
    // No cell of any area is empty.
    bool CheckShelfFull() const;
    // Lays out every area's cells again (ShelfArea::ConfigArea).
    void CreateGrid();

    // The world width from the left edge of its leftmost cell to the right edge of its rightmost
    // cell; 0 without cells.
    float CellSpanWidth() const;

    const std::vector<engine::Ref<ShelfArea>>& GetShelfAreas() const { return m_shelfAreas; }
    Container* GetPositioningContainer() const;
    const CellWindow& GetSelectedCells() const { return m_selectedCells; }
    engine::GameObject* GetCurrentShadow() const { return m_currentShadow.Get(); }

protected:
    void Awake() override;

private:
    void ShowShadow(const ContainerData* data);
    void DropShadow();
    void ForgetPlacement();
    const CellWindow* NearestWindow(const std::vector<CellWindow>& windows,
                                    const engine::Vector3& rayPos) const;
    void StartFall(Container& container, const engine::Vector3& point, int order);

    std::vector<engine::Ref<ShelfArea>> m_shelfAreas;
    engine::Ref<Container> m_containerPositioning;
    engine::Ref<engine::GameObject> m_currentShadow;
    CellWindow m_selectedCells;
    CellWindow m_previousCells;
};
