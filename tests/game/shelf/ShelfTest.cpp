/*
 * Exercises the shelf: which windows it offers for a container, which one follows a dragged
 * container, and how a stack falls when a container leaves. A test builds its shelf from areas
 * given as a position, a column count and a row count, fills them through Placed, and reads back
 * cells, positions and the recorded haptics and placements. A drag runs as start, update, then
 * finish or cancel. Leaving the shelf reassigns the cells at once, while the containers move only
 * as Frames advances time.
 */
#include <random>

#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/render/ParticleSystem.h"
#include "game/containers/ContainerScene.h"
#include "game/shelf/Sparkles.h"
#include "game/shelf/StickerArea.h"

namespace container_test {
namespace {

using HapticType = QvCore::Services::HapticType;

// The shelf pointer stays null until the test assigns the result of MakeShelf, and the helpers
// below dereference it, so they may be called only after that.
class ShelfTest : public ContainerScene {
protected:
    // At the default step of 0.02 s, Frames(30) covers 0.6 s; the fall tests pass a finer step.
    explicit ShelfTest(double frameSeconds = 0.02) : ContainerScene(frameSeconds) {}

    // Areas count in the order in which they were given to MakeShelf, and the index must name an
    // existing one.
    ShelfArea& Area(std::size_t index = 0) { return *shelf->GetShelfAreas()[index]; }
    Vector3 CellPosition(int column, int row, std::size_t area = 0) {
        return Area(area).Cell({column, row})->GetTransform()->GetPosition();
    }
    // Puts a container straight onto the cells without a drag. The spot is the window's leftmost,
    // lowest cell, so a 2 x 1 kind at {0, 1} takes {0, 1} and {1, 1}. The caller has to choose
    // free cells.
    Container* Placed(const std::string& name, std::shared_ptr<ContainerData> kind, GridSpot at,
                      std::size_t area = 0) {
        // Read the size first: the next statement moves the pointer away and leaves kind empty.
        const BlockSize size = kind->CellSize();
        Container* container = MakeContainer(name, std::move(kind), {0.0f, 0.0f, 30.0f});
        Place(*container, Area(area).Window(at, size));
        return container;
    }
    // A container being dragged over the shelf.
    Container* Positioning(std::shared_ptr<ContainerData> kind) {
        // The container is returned even when the shelf ignores the start, as it does during the
        // tutorial; check GetPositioningContainer where that matters.
        Container* container = MakeContainer("Dragged", std::move(kind), {6.0f, 0.0f, -4.0f});
        shelf->StartPositioningItem(*container);
        return container;
    }

    Shelf* shelf = nullptr;
};

// The order matters beyond this test, because the choice between equally near windows goes to the
// earlier one.
TEST_F(ShelfTest, WindowsComeByAreaThenColumnThenRowAndSkipAreasTooSmall) {
    shelf = MakeShelf({{{-8.0f, 0.0f, 0.0f}, 2, 1}, {{4.0f, 0.0f, 0.0f}, 1, 2}});
    // Fills the lower cell of the second area, so a 1 x 1 container has two places in the first
    // area and one in the second, three in all.
    Placed("Low", Kind(1, 1), {0, 0}, 1);
    const std::vector<CellWindow> small = shelf->GetPossiblePositionsForContainer(*Kind(1, 1));
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(small[0], Area(0).Window({0, 0}, {1, 1}));
    EXPECT_EQ(small[1], Area(0).Window({1, 0}, {1, 1}));
    EXPECT_EQ(small[2], Area(1).Window({0, 1}, {1, 1}));

    // Two columns fit only in the first area, since the second is one column wide.
    const std::vector<CellWindow> wide = shelf->GetPossiblePositionsForContainer(*Kind(2, 1));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0], Area(0).Window({0, 0}, {2, 1}));
    // Three rows exceed both areas, which have one and two rows.
    EXPECT_FALSE(shelf->CanFitContainerOnShelf(*Kind(1, 3)));
    EXPECT_TRUE(shelf->CanFitContainerOnShelf(*Kind(2, 1)));
}

TEST_F(ShelfTest, TheShadowSitsOnAOneWideWindowAndMidwayUnderAWiderOne) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 3, 2}});
    Positioning(Kind(2, 1));
    // Aims at the last column. A window two wide can start only in column 0 or 1 of the three, so
    // the nearest one starts at column 1 and covers columns 1 and 2.
    shelf->UpdatePositioningOfContainer(CellPosition(2, 0));
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({1, 0}, {2, 1}));
    const Vector3 shadow = shelf->GetCurrentShadow()->GetTransform()->GetPosition();
    // The middle of an even width falls between two cells, so x is the mean of columns 1 and 2,
    // while y and z are those of the row.
    EXPECT_FLOAT_EQ(shadow.x, (CellPosition(1, 0).x + CellPosition(2, 0).x) / 2.0f);
    EXPECT_FLOAT_EQ(shadow.y, CellPosition(1, 0).y);
    EXPECT_FLOAT_EQ(shadow.z, CellPosition(1, 0).z);
    // Ends the first drag, so that the next start finds no container being positioned.
    shelf->CancelContainerPlacing();

    Positioning(Kind(1, 1));
    // An offset smaller than the step to another window must not show in the shadow, which snaps
    // to the cell instead of following the container.
    shelf->UpdatePositioningOfContainer(CellPosition(2, 0) + Vector3{0.3f, 1.0f, 0.0f});
    EXPECT_EQ(shelf->GetCurrentShadow()->GetTransform()->GetPosition(), CellPosition(2, 0));
}

TEST_F(ShelfTest, TheNearestWindowWinsAndTheEarlierOneOnATie) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 3, 2}});
    Placed("Floor", Kind(1, 1), {1, 0});
    Positioning(Kind(1, 1));
    // Cell [1, 1] stands on the occupied cell; its window is nearer than the floor windows.
    shelf->UpdatePositioningOfContainer(CellPosition(1, 1) + Vector3{0.0f, 0.5f, 0.0f});
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({1, 1}, {1, 1}));

    // The point lies equally far from columns 0 and 2, and column 1 is taken on the floor.
    // Lowering it by 3 moves it away from the window on top of the occupied cell, leaving a tie
    // that column 0 wins as the earlier one.
    const Vector3 between = (CellPosition(0, 0) + CellPosition(2, 0)) * 0.5f;
    shelf->UpdatePositioningOfContainer(between - Vector3{0.0f, 3.0f, 0.0f});
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({0, 0}, {1, 1}));
}

TEST_F(ShelfTest, AHapticMarksEachChangeOfTheOfferedWindowOnly) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 3, 2}});
    Positioning(Kind(1, 1));
    shelf->UpdatePositioningOfContainer(CellPosition(0, 0));
    // Moves the container but keeps the same window. Neither this nor the first window offered
    // after the start counts as a change.
    shelf->UpdatePositioningOfContainer(CellPosition(0, 0) + Vector3{0.2f, 0.3f, 0.0f});
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 0);
    shelf->UpdatePositioningOfContainer(CellPosition(1, 0));
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 1);
    // A repeated position adds nothing, and going back to column 0 is a change again, so the count
    // goes from 1 to 2.
    shelf->UpdatePositioningOfContainer(CellPosition(1, 0));
    shelf->UpdatePositioningOfContainer(CellPosition(0, 0));
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 2);
}

TEST_F(ShelfTest, PlacementCallsWithoutAContainerBeingPositionedDoNothing) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 1, 1}});
    // Captures the log across all three calls, since a call without a container has to be silent
    // as well as without effect.
    engine::ScopedLogCapture log;
    shelf->UpdatePositioningOfContainer(CellPosition(0, 0));
    EXPECT_FALSE(shelf->FinishPositioningOfContainer());
    shelf->CancelContainerPlacing();
    EXPECT_TRUE(shelf->GetSelectedCells().IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(haptics->triggered.empty());
    EXPECT_TRUE(manager->placements.empty());
}

TEST_F(ShelfTest, DuringTheTutorialOnlyTheTutorialStartsThePlacement) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 2, 1}});
    tutorial->showing = true;
    // Goes through the ordinary start, which the shelf ignores while the tutorial shows; the
    // container exists but is not being positioned.
    Container* dragged = Positioning(Kind(1, 1));
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
    EXPECT_EQ(shelf->GetCurrentShadow(), nullptr);

    // The tutorial's own start works with the flag still set, and the usual update and finish
    // calls then complete the placement.
    shelf->StartPositioningItemFTUE(*dragged);
    shelf->UpdatePositioningOfContainer(CellPosition(0, 0));
    EXPECT_EQ(shelf->GetPositioningContainer(), dragged);
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({0, 0}, {1, 1}));
    EXPECT_TRUE(shelf->FinishPositioningOfContainer());
    EXPECT_EQ(Area().Cell({0, 0})->ObjectInCell(), dragged);
}

// Frames of 10 ms to follow the falls.
class ShelfFallTest : public ShelfTest {
protected:
    // With 10 ms frames the 0.05 s between two starts is 5 frames and a fall of 0.35 s is 35, so a
    // test can stop between them.
    ShelfFallTest() : ShelfTest(0.01) {}
    static float Height(const Container* container) {
        return container->GetTransform()->GetPosition().y;
    }
};

TEST_F(ShelfFallTest, TakingTheBottomOfAStackOutLetsTheOthersFallOneAfterAnother) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 1, 3}});
    Container* bottom = Placed("Bottom", Kind(1, 1), {0, 0});
    Container* middle = Placed("Middle", Kind(1, 1), {0, 1});
    Container* top = Placed("Top", Kind(1, 1), {0, 2});
    const float middleStart = Height(middle);
    const float topStart = Height(top);

    // The cells are handed over inside this call. The checks up to the first Frames therefore see
    // the final occupancy while the containers still hang at their old heights.
    shelf->ContainerLeavingShelf(*bottom);
    EXPECT_EQ(Area().Cell({0, 0})->ObjectInCell(), middle);
    EXPECT_EQ(Area().Cell({0, 1})->ObjectInCell(), top);
    EXPECT_EQ(Area().Cell({0, 2})->ObjectInCell(), nullptr);
    EXPECT_EQ(manager->PlacementsOf(*middle), 2) << "placed once by the test, once by its fall";
    EXPECT_EQ(manager->PlacementsOf(*top), 2);
    // Despite its name, this gives the window held after the fall, not the one the container left.
    EXPECT_EQ(middle->GetPreviousCells(), Area().Window({0, 0}, {1, 1}));

    // At 0.03 s the first fall is under way and the second, due at 0.05 s, is not.
    Frames(3);
    EXPECT_LT(Height(middle), middleStart) << "the first fall starts at once";
    EXPECT_EQ(Height(top), topStart) << "the second waits its 0.05 s";
    // 3 + 34 frames make 0.37 s: the first fall ended at 0.35 s, and the second runs from 0.05 s
    // to 0.40 s, so it is still just above its cell.
    Frames(34);  // 0.37 s
    EXPECT_EQ(Height(middle), CellPosition(0, 0).y) << "a fall lasts 0.35 s";
    EXPECT_GT(Height(top), CellPosition(0, 1).y + 1e-4f);
    Frames(10);
    EXPECT_EQ(Height(top), CellPosition(0, 1).y);
}

TEST_F(ShelfFallTest, TheFallsStartColumnByColumnFromTheLeftEachFromItsBottom) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 2, 3}});
    // Carries both columns, so that taking it out sets three containers falling at once, starting
    // at 0, 0.05 and 0.1 s.
    Container* wide = Placed("Wide", Kind(2, 1), {0, 0});
    Container* lower = Placed("Lower", Kind(1, 1), {0, 1});
    Container* upper = Placed("Upper", Kind(1, 1), {0, 2});
    Container* right = Placed("Right", Kind(1, 1), {1, 1});
    const float upperStart = Height(upper);
    const float rightStart = Height(right);
    shelf->ContainerLeavingShelf(*wide);
    Frames(8);  // 0.08 s: the second fall has started, the third waits for 0.1 s
    EXPECT_LT(Height(lower), CellPosition(0, 1).y);
    EXPECT_LT(Height(upper), upperStart) << "second: the left column's upper container";
    EXPECT_EQ(Height(right), rightStart) << "third: the right column comes after the left";
    // 68 frames are 0.68 s, past the end of the third fall at 0.1 + 0.35 = 0.45 s.
    Frames(60);
    EXPECT_EQ(Height(right), CellPosition(1, 0).y);
    EXPECT_EQ(Height(upper), CellPosition(0, 1).y);
}

TEST_F(ShelfFallTest, AContainerStillRestingOnAnotherStaysAndSoDoesWhatStandsOnIt) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 2, 3}});
    Container* left = Placed("Left", Kind(1, 1), {0, 0});
    Placed("Right", Kind(1, 1), {1, 0});
    Container* wide = Placed("Wide", Kind(2, 1), {0, 1});
    Container* small = Placed("Small", Kind(1, 1), {0, 2});
    // Takes away one of the two supports of the wide container. The other, in column 1, still
    // holds it, so the gap at {0, 0} stays open.
    shelf->ContainerLeavingShelf(*left);
    Frames(60);
    EXPECT_EQ(Area().Cell({0, 0})->ObjectInCell(), nullptr);
    EXPECT_EQ(Area().Cell({0, 1})->ObjectInCell(), wide);
    EXPECT_EQ(Area().Cell({0, 2})->ObjectInCell(), small);
    // A single placement is the test's own, which shows that no fall was started, not even one
    // back onto the same cells.
    EXPECT_EQ(manager->PlacementsOf(*small), 1);
    EXPECT_EQ(small->GetTransform()->GetPosition(), CellPosition(0, 2));
}

// Random place and pick sequences on the shelf components: cells and containers agree, nothing
// overlaps, and every container comes to rest on its window.
TEST_F(ShelfTest, NoOverlapAfterAnyPickOnTheShelf) {
    // The fixed seed repeats the same sequence from run to run with a given standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20261227);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 8 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (shelf) {
            engine::DestroyImmediate(shelf->GetGameObject());
        }
        shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, pick(2, 4), pick(2, 4)}});
        std::vector<Container*> placed;
        for (int step = 0; step < 30 && !HasFailure(); ++step) {
            // Places in two of three steps on average, and whenever nothing is left to take out.
            if (placed.empty() || pick(0, 2) > 0) {
                auto kind = Kind(pick(1, 2), pick(1, 2), false);
                const std::vector<CellWindow> windows =
                    shelf->GetPossiblePositionsForContainer(*kind);
                // A full shelf offers no window; the step then passes without a change.
                if (!windows.empty()) {
                    Container* container = MakeContainer("C", kind, {0.0f, 0.0f, 30.0f});
                    Place(*container, windows[pick(0, static_cast<int>(windows.size()) - 1)]);
                    placed.push_back(container);
                }
            } else {
                const auto index =
                    static_cast<std::size_t>(pick(0, static_cast<int>(placed.size()) - 1));
                Container* leaving = placed[index];
                // Dropped from the list before it leaves, so the checks below expect only the
                // containers that remain.
                placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(index));
                shelf->ContainerLeavingShelf(*leaving);
                // Destroyed only after the shelf has released its cells, since the shelf works
                // with the container while it leaves.
                engine::DestroyImmediate(leaving->GetGameObject());
            }
            // One frame is shorter than a fall, so the cells are checked while containers may
            // still be in the air.
            Frames(1);
            std::size_t heldCells = 0;
            for (Container* container : placed) {
                const CellWindow& cells = container->GetPreviousCells();
                heldCells += cells.Cells().size();
                for (const auto& cell : cells.Cells()) {
                    ASSERT_TRUE(cell);
                    EXPECT_EQ(cell->ObjectInCell(), container) << "cells and containers disagree";
                }
            }
            // Counts from the grid's side what the loop above counted from the containers' side. A
            // 2 x 1 and a 1 x 1 container hold 3 cells; if they shared one, only 2 would be
            // occupied, and a forgotten container would make the count too high.
            const Occupancy grid = Area().ReadOccupancy();
            std::size_t occupied = 0;
            for (int column = 0; column < grid.Columns(); ++column) {
                for (int row = 0; row < grid.Rows(); ++row) {
                    occupied += grid.At({column, row}) != Occupancy::kEmpty ? 1 : 0;
                }
            }
            EXPECT_EQ(occupied, heldCells) << "a cell holds a container that left, or two overlap";
        }
        // Six seconds let the pending falls end before positions are compared.
        Frames(300);
        for (Container* container : placed) {
            EXPECT_LT(engine::Distance(container->GetTransform()->GetPosition(),
                                       container->GetPreviousCells().RestingPoint()),
                      1e-4f);
        }
    }
}

TEST_F(ShelfTest, AStickerAreaHidesWhileAnyOfItsCellsIsOccupied) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 3, 1}});
    GameObject* stickerObject = GameObject::Create("Sticker", shelf->GetTransform());
    auto* sticker = stickerObject->AddComponent<StickerArea>();
    // Two of the three cells share one sticker. The third has no link, so its container must not
    // keep the sticker hidden at the end.
    Area().Cell({0, 0})->SetLinkedSticker(sticker);
    Area().Cell({1, 0})->SetLinkedSticker(sticker);
    Container* first = Placed("First", Kind(1, 1), {0, 0});
    EXPECT_FALSE(stickerObject->IsActiveSelf());
    Container* second = Placed("Second", Kind(1, 1), {1, 0});
    Placed("Unlinked", Kind(1, 1), {2, 0});

    shelf->ContainerLeavingShelf(*first);
    EXPECT_FALSE(stickerObject->IsActiveSelf()) << "one of its cells is still occupied";
    EXPECT_EQ(sticker->FilledCellCount(), 1u);
    shelf->ContainerLeavingShelf(*second);
    EXPECT_TRUE(stickerObject->IsActiveSelf());
    EXPECT_EQ(sticker->FilledCellCount(), 0u);
}

TEST_F(ShelfTest, HighlightingAnItemKindFadesTheOtherStickersAndReleasingBringsThemBack) {
    auto* sticker = GameObject::Create("Sticker")->AddComponent<StickerArea>();
    sticker->SetItemData(engine::AssetRef<ItemData>("Configs/Items/Cups"));
    // Channels chosen so that the fade factor of 0.4 can be read off: 1, 0.5 and 0.25 become 0.4,
    // 0.2 and 0.1, while alpha keeps its 0.8.
    const engine::Color start{1.0f, 0.5f, 0.25f, 0.8f};
    auto* picture = GameObject::Create("Picture", sticker->GetTransform())
                        ->AddComponent<engine::SpriteRenderer>();
    picture->SetColor(start);
    Frames(1);
    // Loaded from the path the sticker refers to, so the first event names the sticker's own kind
    // and the second a different one.
    const auto cups = engine::Resources::Load<ItemData>("Configs/Items/Cups");
    const auto plates = engine::Resources::Load<ItemData>("Configs/Items/Plates");

    GameplayEvents::HighlightStickerArea().Raise(cups.get(), true);
    Frames(30);
    EXPECT_EQ(picture->GetColor(), start) << "the sticker of the highlighted kind stays";

    GameplayEvents::HighlightStickerArea().Raise(plates.get(), true);
    Frames(30);
    const engine::Color faded = picture->GetColor();
    EXPECT_FLOAT_EQ(faded.r, 0.4f);
    EXPECT_FLOAT_EQ(faded.g, 0.2f);
    EXPECT_FLOAT_EQ(faded.b, 0.1f);
    EXPECT_FLOAT_EQ(faded.a, 0.8f);

    // Releasing needs no item; the colour must return exactly, not merely closely, to the one it
    // had before the fade.
    GameplayEvents::HighlightStickerArea().Raise(nullptr, false);
    Frames(30);
    EXPECT_EQ(picture->GetColor(), start);
}

TEST_F(ShelfTest, SparklesPlayWhileTheShelfIsFull) {
    shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 2, 1}});
    GameObject* sparklesObject = GameObject::Create("Sparkles");
    engine::ParticleSettings settings;
    // Keeps the effect from starting by itself, so that playing can only be the work of Sparkles.
    settings.playOnAwake = false;
    auto* effect = GameObject::Create("Effect", sparklesObject->GetTransform())
                       ->AddComponent<engine::ParticleSystem>(settings);
    sparklesObject->AddComponent<Sparkles>();

    Container* first = Placed("First", Kind(1, 1), {0, 0});
    EXPECT_FALSE(shelf->CheckShelfFull());
    EXPECT_FALSE(effect->IsPlaying());
    Placed("Second", Kind(1, 1), {1, 0});
    EXPECT_TRUE(shelf->CheckShelfFull());
    EXPECT_TRUE(effect->IsPlaying());

    shelf->ContainerLeavingShelf(*first);
    // Raised by hand, because the test has no container manager bringing in the next container;
    // the effect is checked after the cell is free and this event has gone out.
    GameplayEvents::ContainerSelected().Raise(*first);
    EXPECT_FALSE(effect->IsPlaying());
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
}  // namespace container_test
