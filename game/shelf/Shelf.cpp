/*
 * Runs one drag placement at a time and lets containers drop when one beneath them is taken away.
 * StartPositioningItemFTUE clears any earlier placement, UpdatePositioningOfContainer leaves its
 * offer in m_selectedCells, and finishing or cancelling drops the shadow, forgets the placement
 * and returns to the gameplay camera. Occupancy is read afresh from the areas for each search, so
 * the cells remain the record of who stands where. Awake must have collected the areas before a
 * search can find a window.
 */
#include "game/shelf/Shelf.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "core/facade/Umbrella.h"
#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/tween/Tweens.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerHost.h"
#include "game/containers/PlacementCameras.h"
#include "game/shelf/ShelfCell.h"

void Shelf::Awake() {
    m_shelfAreas.clear();
    for (ShelfArea* area : GetGameObject()->GetComponentsInChildren<ShelfArea>(true)) {
        m_shelfAreas.emplace_back(area);
    }
    // Registration comes after the areas are collected, so the host receives a shelf whose grids
    // are already known.
    if (ContainerHost* host = ContainerHost::Current()) {
        host->RegisterShelf(*this);
    }
}

Container* Shelf::GetPositioningContainer() const {
    return m_containerPositioning.Get();
}

std::vector<CellWindow> Shelf::GetPossiblePositionsForContainer(const ContainerData& data) const {
    std::vector<CellWindow> windows;
    const BlockSize size = data.CellSize();
    for (const engine::Ref<ShelfArea>& area : m_shelfAreas) {
        if (!area) {
            continue;
        }
        for (const GridSpot& spot : FreeSupportedWindows(area->ReadOccupancy(), size)) {
            windows.push_back(area->Window(spot, size));
        }
    }
    return windows;
}

bool Shelf::CanFitContainerOnShelf(const ContainerData& data) const {
    return !GetPossiblePositionsForContainer(data).empty();
}

void Shelf::StartPositioningItem(Container& container) {
    if (!ContainerTutorial::IsShowing()) {
        StartPositioningItemFTUE(container);
    }
}

void Shelf::StartPositioningItemFTUE(Container& container) {
    // Starting again during an open placement must remove the old shadow first, as m_currentShadow
    // is the only handle kept to it.
    DropShadow();
    m_selectedCells = {};
    m_previousCells = {};
    m_containerPositioning = &container;
    ShowShadow(container.Data());
}

void Shelf::ShowShadow(const ContainerData* data) {
    // Without data or a shadow prefab the placement still runs, just with no shadow to move.
    const engine::GameObject* shadow = data ? data->shadowPrefab.Get() : nullptr;
    if (shadow) {
        m_currentShadow = engine::Instantiate(*shadow, GetTransform());
    }
}

void Shelf::UpdatePositioningOfContainer(const engine::Vector3& rayPos) {
    Container* container = m_containerPositioning.Get();
    if (!container) {
        return;
    }
    const ContainerData* data = container->Data();
    const std::vector<CellWindow> windows =
        data ? GetPossiblePositionsForContainer(*data) : std::vector<CellWindow>{};
    if (windows.empty()) {
        engine::Log::Error(std::string(NO_FIT_ERROR));
        return;
    }
    const CellWindow& nearest = *NearestWindow(windows, rayPos);
    if (engine::GameObject* shadow = m_currentShadow.Get()) {
        shadow->GetTransform()->SetPosition(nearest.RestingPoint());
    }
    m_selectedCells = nearest;
    // The first offer of a placement gives no haptic, because m_previousCells is still empty then.
    if (!m_previousCells.IsEmpty() && !(m_previousCells == m_selectedCells)) {
        QvCore::Umbrella::Haptics().Trigger(QvCore::Services::HapticType::LIGHT);
    }
    m_previousCells = m_selectedCells;
}

// Measures to every cell, so a wide window is as near as its closest cell. Overlapping windows can
// tie, and the strict comparison keeps the earlier one: with the pointer on column 1, a window
// over columns 0 and 1 wins against one over columns 1 and 2. The result points into the caller's
// list and lives no longer than it.
const CellWindow* Shelf::NearestWindow(const std::vector<CellWindow>& windows,
                                       const engine::Vector3& rayPos) const {
    const CellWindow* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const CellWindow& window : windows) {
        for (const engine::Ref<ShelfCell>& cell : window.Cells()) {
            if (!cell) {
                continue;
            }
            const float distance = engine::Distance(rayPos, cell->GetTransform()->GetPosition());
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = &window;
            }
        }
    }
    // Reached with null when no window has a living cell. The list must not be empty, which the
    // caller checks beforehand.
    return nearest ? nearest : &windows.front();
}

bool Shelf::FinishPositioningOfContainer() {
    Container* container = m_containerPositioning.Get();
    if (!container) {
        return false;
    }
    if (m_selectedCells.IsEmpty()) {
        CancelContainerPlacing();
        return false;
    }
    const CellWindow window = m_selectedCells;
    container->GetTransform()->SetPosition(window.RestingPoint());
    container->PutOnShelf(window);
    DropShadow();
    ForgetPlacement();
    PlacementCameras::ShowGameplay();
    return true;
}

void Shelf::CancelContainerPlacing() {
    if (!m_containerPositioning) {
        return;
    }
    DropShadow();
    ForgetPlacement();
    PlacementCameras::ShowGameplay();
}

void Shelf::DropShadow() {
    if (engine::GameObject* shadow = m_currentShadow.Get()) {
        engine::Destroy(shadow);
    }
    // The destruction takes effect at the end of the frame, so the handle is cleared now to stop
    // further use of the old shadow.
    m_currentShadow.Reset();
}

void Shelf::ForgetPlacement() {
    m_containerPositioning.Reset();
    m_selectedCells = {};
    m_previousCells = {};
}

void Shelf::ContainerLeavingShelf(Container& container) {
    for (const engine::Ref<ShelfArea>& area : m_shelfAreas) {
        if (!area || !area->Holds(container)) {
            continue;
        }
        // The cells must be emptied before the occupancy is read, or the leaving container would
        // still hold up those above it.
        area->EmptyCellsOf(container);
        Occupancy grid = area->ReadOccupancy();
        std::vector<Fall> falls = SettleFalls(grid);
        // The falls start one after another as the columns are walked from the left, each from
        // its bottom.
        std::stable_sort(falls.begin(), falls.end(), [](const Fall& a, const Fall& b) {
            return std::tie(a.from.column, a.from.row) < std::tie(b.from.column, b.from.row);
        });
        // All fallers are looked up before one is moved, because a move can overwrite another's
        // starting cell. A container two wide falling from [0, 3] to [0, 2] takes [1, 2], where a
        // narrower one falling to [1, 1] may have started.
        std::vector<engine::Ref<Container>> fallers;
        for (const Fall& fall : falls) {
            const ShelfCell* cell = area->Cell(fall.from);
            fallers.emplace_back(cell ? cell->ObjectInCell() : nullptr);
        }
        for (std::size_t n = 0; n < falls.size(); ++n) {
            if (Container* faller = fallers[n].Get()) {
                const CellWindow window = area->Window(falls[n].to, falls[n].size);
                // The new cells are assigned at once while the tween only moves the picture, so
                // searches made during the fall already see the final layout.
                faller->PutOnShelf(window);
                StartFall(*faller, window.RestingPoint(), static_cast<int>(n));
            }
        }
        // A container stands in one area, so the search ends with the first that held it.
        return;
    }
}

void Shelf::StartFall(Container& container, const engine::Vector3& point, int order) {
    // Ends a fall still running from an earlier removal, which would otherwise pull the container
    // towards its old target. With three falls the delays are 0, 0.05 and 0.10 seconds, so the
    // last one lands after 0.45.
    engine::Tweens::Kill(container.GetTransform());
    engine::Tweens::MoveTo(container.GetTransform(), point, MOVEMENT_TIME)
        .SetEase(engine::Ease::OutBounce)
        .SetDelay(MOVEMENT_DELAY * static_cast<float>(order));
}

bool Shelf::CheckShelfFull() const {
    for (const engine::Ref<ShelfArea>& area : m_shelfAreas) {
        if (area && area->HasEmptyCell()) {
            return false;
        }
    }
    // A shelf without areas also counts as full.
    return true;
}

// Windows handed out earlier keep handles to the old cells, which are gone after this.
void Shelf::CreateGrid() {
    for (const engine::Ref<ShelfArea>& area : m_shelfAreas) {
        if (area) {
            area->ConfigArea();
        }
    }
}

// Works from the layout settings, not from living cells. Row 0 is enough because x does not depend
// on the row. One area of 3 columns without padding spans 3 * 2.774157 = 8.322471; padding between
// columns adds to that, padding before the first does not. With no area counted, right stays below
// left and the result is 0.
float Shelf::CellSpanWidth() const {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const engine::Ref<ShelfArea>& area : m_shelfAreas) {
        if (area && area->Columns() > 0 && area->Rows() > 0) {
            left = std::min(left, area->GetCellPosition({0, 0}).x - ShelfArea::HALF_CELL_WIDTH);
            right = std::max(right, area->GetCellPosition({area->Columns() - 1, 0}).x +
                                        ShelfArea::HALF_CELL_WIDTH);
        }
    }
    return right > left ? right - left : 0.0f;
}
