/*
 * Builds a level with three container kinds and a shelf, then follows a container carousel from
 * creation through sliding in to being dismissed. The row's layout is checked after the first
 * frame, while it is still off to the right, and its resting place once the slide has ended.
 * Scrolling is allowed only between those two slides.
 */
#include "game/carousel/CarouselScene.h"
#include "game/carousel/ContainerScroll.h"

namespace carousel_test {
namespace {

class ContainerScrollTest : public CarouselScene {
protected:
    ContainerScrollTest() {
        // The asset files are written before the level is loaded, as loading looks the kinds up by
        // name. This one is four cells wide, the widest of the three.
        Write("Configs/Containers/Huge.asset.json", R"({"type": "Game.ContainerData",
            "containerPrefab": "Prefabs/Containers/Crate2x1", "cellSizeX": 4, "cellSizeY": 1})");
        Write("Prefabs/Tests/ContainerCarousel.prefab.json", R"({"name": "ContainerCarousel",
            "components": [{"type": "Game.ContainerScroll", "m_scrollRect": "ContainerCarousel/Row",
                            "m_paddingGap": 1, "m_margin": 9.5}],
            "children": [{"name": "Row", "transform": {"position": [3, 1, -6]}}]})");
        engine::Resources::Instantiate("Prefabs/Shelves/Shelf3x2");
        // The kind that does not fit is listed in the middle, so leaving it out must close the
        // gap: the two-cell crate moves up to index 1.
        LoadLevel({"Candies"}, {"Crate1x1", "Huge", "Crate2x1"});
    }

    static float HalfWidth(const Container& container) {
        return container.GetCollider()->GetBounds().extents.x;
    }
};

TEST_F(ContainerScrollTest, TheCarouselLinesUpTheKindsThatFitTheShelfAndSlidesIn) {
    ASSERT_NE(containers->CurrentShelf(), nullptr);
    auto* scroll = engine::Resources::Instantiate("Prefabs/Tests/ContainerCarousel")
                       ->GetComponent<ContainerScroll>();
    Frames(1);

    const auto& row = scroll->GetScrollContainers();
    ASSERT_EQ(row.size(), 2u) << "the kind that cannot fit the shelf is left out";
    EXPECT_EQ(row[0]->Data()->cellSizeX, 1);
    EXPECT_EQ(row[1]->Data()->cellSizeX, 2);
    EXPECT_EQ(scroll->GetScrollRect()->GetChildCount(), 2u);
    EXPECT_EQ(row[0]->GetTransform()->GetLocalPosition().x, 0.0f);
    // Spaced from the previous copy's world x (the row's authored 3) by the gap and both widths.
    const float second = 1.0f + HalfWidth(*row[0]) + 3.0f + HalfWidth(*row[1]);
    EXPECT_NEAR(row[1]->GetTransform()->GetLocalPosition().x, second, 1e-4f);
    EXPECT_NEAR(scroll->ScrollStop(), second, 1e-4f);

    EXPECT_GT(scroll->GetScrollRect()->GetPosition().x, scroll->RectStart() + 10.0f)
        << "sliding in from the right";
    EXPECT_FALSE(scroll->CanScroll());
    // Fifty frames outlast the slide, so the row's position can be compared with its exact target.
    Frames(50);
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().x, scroll->RectStart());
    EXPECT_TRUE(scroll->CanScroll());

    scroll->DisableScrolling();
    EXPECT_FALSE(scroll->CanScroll());
    Frames(50);
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().x, ContainerScroll::OFFSCREEN_X_POS);
}

}  // namespace
}  // namespace carousel_test
