/*
 * Checks how anchors, pivots, offsets, canvas scaling and safe areas turn into screen rectangles.
 * The tests set up rectangles under a canvas on a 1000 x 2000 screen, force a layout and compare
 * the world rectangle with pixels worked out by hand; y grows upwards from the bottom edge. Layout
 * has to run between a change and the reading of a rectangle, either through ForceUpdateCanvases
 * or through a frame. The scale factor is also tested alone, on a scaler without a canvas.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/SafeAreaFitter.h"

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Compares each side separately, with a tolerance of a thousandth of a pixel, so that a failure
// names the side that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    std::string name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Rect expected;  // screen pixels on the 1000 x 2000 screen
};

class CanvasLayoutTest : public ui_test::UiTest {};

TEST_F(CanvasLayoutTest, AnchorsPivotsAndOffsetsPlaceRectanglesOnTheScreen) {
    // The size is the distance between the anchors plus sizeDelta, and the pivot is the point
    // placed at the anchor. For "stretched with margins", 1000 - 40 = 960 and 2000 - 60 = 1940,
    // which leaves 20 and 30 on either side. For "top-right corner", the right edge is at 1000 -
    // 10 = 990 and the left at 990 - 100 = 890.
    const std::vector<LayoutCase> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {450, 975, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {890, 1890, 100, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {0, 0},
         {20, 30, 960, 1940}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 1850, 1000, 150}},
        {"pivot at its top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {100, 100},
         {0, 0},
         {500, 900, 100, 100}},
    };
    engine::Canvas* canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        // Adds the name of the case to failures, which otherwise would all point to the same line
        // in ExpectRect.
        SCOPED_TRACE(c.name);
        auto* object = engine::GameObject::Create(c.name, canvas->GetTransform());
        RectTransform& rect = RectTransform::Of(*object);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        engine::Canvas::ForceUpdateCanvases();
        ExpectRect(rect.GetWorldRect(), c.expected);
    }
}

TEST_F(CanvasLayoutTest, OffsetsMoveTheEdgesOfAStretchedRectangle) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rect =
        RectTransform::Of(*engine::GameObject::Create("Panel", canvas->GetTransform()));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({});
    // Each offset moves one pair of edges and must leave the other in place: the bottom rises to
    // 60, the top falls to 1900, and the height is 1840. Reading both back shows that the second
    // call kept the first.
    rect.SetOffsetMin({0, 60});
    rect.SetOffsetMax({0, -100});
    engine::Canvas::ForceUpdateCanvases();
    ExpectRect(rect.GetWorldRect(), {0, 60, 1000, 1840});
    EXPECT_EQ(rect.GetOffsetMin(), Vector2(0, 60));
    EXPECT_EQ(rect.GetOffsetMax(), Vector2(0, -100));
}

TEST(CanvasScalerTest, ReferenceResolutionScalesByWidthHeightOrABlend) {
    struct Case {
        engine::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float expected;
    };
    // At 1000 x 2000 the width ratio is about 0.9259 and the height ratio about 1.0417. A match of
    // 0 takes the width and 1 the height; 0.5 gives the geometric mean, 0.982093, where a plain
    // average would give 0.983796. Expand takes the smaller ratio and Shrink the larger. At 540 x
    // 960 both ratios are 0.5, so the match makes no difference.
    const Case cases[] = {
        {engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1080, 1920}, 1.0f},
        {engine::ScreenMatchMode::MatchWidthOrHeight, 0.7f, {540, 960}, 0.5f},
        {engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1000, 2000}, 1000.0f / 1080.0f},
        {engine::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1000, 2000}, 2000.0f / 1920.0f},
        {engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1000, 2000}, 0.982093f},
        {engine::ScreenMatchMode::Expand, 0.0f, {1000, 2000}, 1000.0f / 1080.0f},
        {engine::ScreenMatchMode::Shrink, 0.0f, {1000, 2000}, 2000.0f / 1920.0f},
    };
    CanvasScaler scaler;
    scaler.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        // One scaler serves all cases, so mode and match are both set again each time.
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f)
            << "screen " << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasLayoutTest, AScaledCanvasLaysOutInReferenceUnits) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // Both ratios are 2 on this screen, so the result does not depend on how width and height are
    // matched.
    scaler->SetReferenceResolution({500, 1000});
    RectTransform& corner =
        RectTransform::Of(*engine::GameObject::Create("Corner", canvas->GetTransform()));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    engine::Canvas::ForceUpdateCanvases();

    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
    EXPECT_EQ(RectTransform::Of(*canvas->GetGameObject()).GetSize(), Vector2(500, 1000));
    // 50 units become 100 pixels, placed against the corner at (1000, 2000).
    ExpectRect(corner.GetWorldRect(), {900, 1900, 100, 100});
}

TEST_F(CanvasLayoutTest, AnchoredPositionsHoldWhenTheScreenChanges) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& corner =
        RectTransform::Of(*engine::GameObject::Create("Corner", canvas->GetTransform()));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({-10, -10});
    // A local move (a tween, say) redefines the anchored position.
    corner.GetTransform()->SetLocalPosition(corner.GetTransform()->GetLocalPosition() +
                                            engine::Vector3(-5, 0, 0));

    // The change is scripted for frame 3, which is the second of the two frames run next.
    script->SetScreen(3, 800, 1200, 0.0f);
    Frames(2);

    // The local move of -5 was added to the anchored -10 and survives the new screen size: the
    // left edge is at 800 - 15 - 100 = 685 and the bottom at 1200 - 10 - 100 = 1090.
    EXPECT_EQ(corner.GetAnchoredPosition(), Vector2(-15, -10));
    ExpectRect(corner.GetWorldRect(), {685, 1090, 100, 100});
}

TEST_F(CanvasLayoutTest, SafeAreaFitterKeepsContentClearOfANotch) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // Leaves 60 pixels free at the bottom and 100 at the top, so that a mix-up of the two edges
    // would show.
    ui->SimulateSafeArea({0, 60, 1000, 1840});
    auto* panel = engine::GameObject::Create("Safe", canvas->GetTransform());
    auto* fitter = panel->AddComponent<engine::SafeAreaFitter>();
    RectTransform& topBar =
        RectTransform::Of(*engine::GameObject::Create("TopBar", panel->GetTransform()));
    topBar.SetAnchors({0, 1}, {1, 1});
    topBar.SetPivot({0.5f, 1});
    topBar.SetSizeDelta({0, 100});
    engine::Canvas::ForceUpdateCanvases();

    ExpectRect(RectTransform::Of(*panel).GetWorldRect(), {0, 60, 1000, 1840});
    // The bar hangs from the panel's top edge at 1900, not from the top of the screen.
    ExpectRect(topBar.GetWorldRect(), {0, 1800, 1000, 100});

    fitter->SetFitTop(false);
    engine::Canvas::ForceUpdateCanvases();
    // With the top no longer fitted, the panel reaches from 60 up to 2000; the bottom margin
    // stays.
    ExpectRect(RectTransform::Of(*panel).GetWorldRect(), {0, 60, 1000, 1940});

    ui->ClearSimulatedSafeArea();
    // The fitter gets a frame to notice that the simulated area is gone before the layout is
    // forced.
    Frames(1);
    engine::Canvas::ForceUpdateCanvases();
    ExpectRect(RectTransform::Of(*panel).GetWorldRect(), {0, 0, 1000, 2000});
}

}  // namespace
