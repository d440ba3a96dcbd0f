/*
 * Checks grid, row and column layout groups and scroll areas by comparing world rectangles, drawn
 * items and pointer hits with values worked out by hand. The tests build objects under a canvas,
 * change settings through the components and call RefreshLayout before reading positions, while
 * the drag test runs whole frames of scripted input instead. The scroll tests inherit the panel
 * fixture and share one window, its content and ten rows, all built in the constructor. World y
 * grows upwards, so a top edge is yMax and lower rows have smaller y.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/object/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollArea.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using testing::ElementsAre;

namespace {

class LayoutGroupTest : public ui_test::UiTest {
protected:
    // A centred panel of the given size on a new canvas.
    GameObject* MakePanel(Vector2 size) {
        // On the 1000 x 2000 screen the panel's centre is (500, 1000), from which the expected
        // rectangles are derived.
        engine::Canvas* canvas = MakeCanvas("Canvas");
        GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
        RectTransform::Of(*panel).SetSizeDelta(size);
        return panel;
    }

    // Names restart at Child0 on each call, so two calls on one parent repeat them; tell children
    // apart by the returned pointers, which are in creation order.
    std::vector<GameObject*> AddChildren(GameObject* parent, int count, Vector2 size) {
        std::vector<GameObject*> children;
        for (int i = 0; i < count; ++i) {
            GameObject* child =
                GameObject::Create("Child" + std::to_string(i), parent->GetTransform());
            RectTransform::Of(*child).SetSizeDelta(size);
            children.push_back(child);
        }
        return children;
    }

    static Rect WorldRect(GameObject* object) { return RectTransform::Of(*object).GetWorldRect(); }
};

TEST_F(LayoutGroupTest, AGridFillsRowsSkipsInactiveChildrenAndFitsItsHeight) {
    GameObject* panel = MakePanel({300, 100});
    auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
    // With 5 units of left padding 295 remain: two columns need 2 x 100 + 10 = 210, three would
    // need 320.
    grid->SetCellSize({100, 50});
    grid->SetSpacing(10);
    grid->SetPadding({5, 0, 5, 0});
    grid->SetFitContent(true);
    std::vector<GameObject*> cells = AddChildren(panel, 6, {20, 20});
    // An inactive cell takes no slot: cells[3] becomes the third active one and opens the second
    // row.
    cells[2]->SetActive(false);
    ui->RefreshLayout();

    // Two columns fit 300 units; five active cells make three rows: 5 + 3 x 50 + 2 x 10 high.
    EXPECT_EQ(grid->ColumnsFor(300), 2);
    EXPECT_EQ(RectTransform::Of(*panel).GetSize(), Vector2(300, 175));
    const float left = 500 - 150;
    // Fitting grows the panel about its centre, so the top edge rises by half of 175. A Rect
    // starts at its lower edge, which puts the first cell at top - 5 - 50.
    const float top = 1000 + 87.5f;
    EXPECT_EQ(WorldRect(cells[0]), (Rect{left + 5, top - 55, 100, 50}));
    EXPECT_EQ(WorldRect(cells[1]), (Rect{left + 115, top - 55, 100, 50}));
    EXPECT_EQ(WorldRect(cells[3]), (Rect{left + 5, top - 115, 100, 50}));
    EXPECT_EQ(WorldRect(cells[5]), (Rect{left + 5, top - 175, 100, 50}));

    // Three columns: two rows, 115 high; the fourth active cell starts the second row.
    grid->SetColumns(3);
    // A set column count wins over the fitted one, even though three columns need more than the
    // 295 free units.
    ui->RefreshLayout();
    EXPECT_EQ(RectTransform::Of(*panel).GetSize(), Vector2(300, 115));
    EXPECT_EQ(WorldRect(cells[4]), (Rect{left + 5, 1000 + 57.5f - 115, 100, 50}));
}

TEST_F(LayoutGroupTest, RowsAndColumnsStackChildrenOfTheirOwnSizes) {
    struct Case {
        bool horizontal;
        Vector2 fittedSize;
        std::vector<Rect> rects;
    };
    // Children 40 x 30 and 60 x 50 (the second made stretching, which the group undoes), spacing
    // 10, padding 4 on every side, in a 200 x 200 panel centred at (500, 1000).
    const std::vector<Case> cases = {
        {true, {4 + 40 + 10 + 60 + 4, 200}, {{404, 1066, 40, 30}, {454, 1046, 60, 50}}},
        {false, {200, 4 + 30 + 10 + 50 + 4}, {{404, 1066, 40, 30}, {404, 1006, 60, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal ? "row" : "column");
        GameObject* panel = MakePanel({200, 200});
        engine::LayoutGroup* group = c.horizontal
                                         ? static_cast<engine::LayoutGroup*>(
                                               panel->AddComponent<engine::HorizontalLayoutGroup>())
                                         : panel->AddComponent<engine::VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetPadding({4, 4, 4, 4});
        GameObject* first = AddChildren(panel, 1, {40, 30})[0];
        GameObject* second = AddChildren(panel, 1, {0, 0})[0];
        RectTransform& stretched = RectTransform::Of(*second);
        // With no size delta the anchors alone give the size: 0.3 x 200 = 60 by 0.25 x 200 = 50.
        // Were the child still stretching later, the fitted row of 118 would squeeze it to 35.4
        // wide.
        stretched.SetAnchors({0, 0}, {0.3f, 0.25f});
        // This pass must run while the panel is still 200 x 200, as the stretched child takes its
        // size from it.
        ui->RefreshLayout();
        EXPECT_EQ(RectTransform::Of(*panel).GetSize(), Vector2(200, 200));

        group->SetFitContent(true);
        RectTransform::Of(*panel).SetSizeDelta({200, 200});
        ui->RefreshLayout();
        const Rect panelRect = WorldRect(panel);
        EXPECT_EQ(panelRect.size(), c.fittedSize);
        // The panel fits about its centre pivot; children stay at its upper-left corner.
        const Vector2 shift{panelRect.xMin() - 400, panelRect.yMax() - 1100};
        // The fitted row starts at x = 500 - 59 = 441, a shift of 41; the fitted column has its
        // top at 1000 + 47 = 1047, a shift of -53. The other axis is not fitted and does not
        // shift.
        EXPECT_EQ(WorldRect(first), (Rect{c.rects[0].x + shift.x, c.rects[0].y + shift.y,
                                          c.rects[0].width, c.rects[0].height}));
        EXPECT_EQ(WorldRect(second), (Rect{c.rects[1].x + shift.x, c.rects[1].y + shift.y,
                                           c.rects[1].width, c.rects[1].height}));
        // The panel's parent is its canvas, so the whole tree goes before the next case builds its
        // own.
        engine::DestroyImmediate(panel->GetTransform()->GetParent()->GetGameObject());
    }
}

// A 400 x 300 window centred on the screen over a column of ten rows 400 x 120 high, in front
// of a full-screen backdrop.
class ScrollAreaTest : public LayoutGroupTest {
protected:
    ScrollAreaTest() {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        backdrop = MakeImage("Backdrop", canvas, {0, 0}, {1000, 2000});
        engine::Image* view = MakeImage("View", canvas, {0, 0}, {400, 300});
        // With alpha 0 the view adds no draw item, so the expected names leave it out.
        view->SetColor({1, 1, 1, 0});
        area = view->GetGameObject()->AddComponent<engine::ScrollArea>();
        content = GameObject::Create("Content", view->GetTransform());
        RectTransform& contentRect = RectTransform::Of(*content);
        // The content spans the window's width and hangs from its top edge; with the pivot there
        // too, added height extends downwards.
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 0});
        contentRect.SetAnchoredPosition({0, 0});
        content->AddComponent<engine::VerticalLayoutGroup>()->SetFitContent(true);
        area->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            rows.push_back(MakeImage("Row" + std::to_string(i),
                                     content->GetComponent<RectTransform>(), {0, 0}, {400, 120}));
        }
        // Row n now covers y from 1030 - 120n to 1150 - 120n, and the content is 1200 high.
        ui->RefreshLayout();
    }

    // Lists the first canvas's items in drawing order. The cast relies on every item's source
    // being a component, as the images here are.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const engine::UiDrawItem& item : ui->BuildDrawLists()[0].items) {
            names.push_back(
                static_cast<engine::Component*>(item.source.Get())->GetGameObject()->GetName());
        }
        return names;
    }

    static constexpr Rect kWindow{300, 850, 400, 300};
    engine::Image* backdrop;
    engine::ScrollArea* area;
    GameObject* content;
    std::vector<engine::Image*> rows;
};

TEST_F(ScrollAreaTest, WhatLiesOutsideTheWindowIsNeitherDrawnNorHit) {
    // Rows 0 and 1 lie inside, row 2 straddles the window's bottom edge, the others are below.
    EXPECT_THAT(Drawn(), ElementsAre("Backdrop", "Row0", "Row1", "Row2"));
    const std::vector<engine::UiDrawItem>& items = ui->BuildDrawLists()[0].items;
    EXPECT_FALSE(items[0].clip.has_value());
    EXPECT_EQ(items[3].clip, kWindow);

    engine::EventSystem& events = ui->GetEventSystem();
    EXPECT_EQ(events.RaycastTop({500, 900}), rows[2]->GetGameObject());
    // Row 2 reaches down to 790, so this point is inside its rectangle but below the window's edge
    // at 850: clipping must apply to hits as well.
    EXPECT_EQ(events.RaycastTop({500, 800}), backdrop->GetGameObject());
    EXPECT_EQ(events.RaycastTop({500, 1100}), rows[0]->GetGameObject());
}

TEST_F(ScrollAreaTest, ScrollingStopsAtTheContentsEnds) {
    // The range is 1200 - 300 = 900. At its end row 7 covers 1090 to 1210 and is partly visible,
    // while row 6 starts at 1210, above the window's top of 1150.
    area->ScrollBy({0, 5000});
    ui->RefreshLayout();
    EXPECT_EQ(WorldRect(rows[9]->GetGameObject()).yMin(), kWindow.yMin());
    EXPECT_THAT(Drawn(), ElementsAre("Backdrop", "Row7", "Row8", "Row9"));

    // Moving back by exactly 130 also shows that the overshoot was dropped: a stored 5000 would
    // leave the content at its end.
    area->ScrollBy({300, -130});
    ui->RefreshLayout();
    EXPECT_EQ(WorldRect(rows[9]->GetGameObject()).yMin(), kWindow.yMin() - 130);
    EXPECT_EQ(WorldRect(content).xMin(), kWindow.xMin());  // horizontal scrolling is off

    area->ScrollBy({0, -5000});
    ui->RefreshLayout();
    EXPECT_EQ(WorldRect(content).yMax(), kWindow.yMax());

    // Content shorter than the window stays at its top.
    for (int i = 1; i < 10; ++i) {
        // Only row 0 stays active, 120 high in a window of 300, which leaves nothing to scroll.
        rows[i]->GetGameObject()->SetActive(false);
    }
    ui->RefreshLayout();
    area->ScrollBy({0, 50});
    ui->RefreshLayout();
    EXPECT_EQ(WorldRect(content).yMax(), kWindow.yMax());
}

TEST_F(ScrollAreaTest, ADragFromAButtonScrollsWithoutClicking) {
    auto* button = rows[0]->GetGameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });

    // The first argument is the frame an event plays on. The fixture has already run frame 1, so
    // Frames(4) covers 2 to 5. The pointer rises by 160 and the content follows.
    script->Press(2, 0, {500, 1100}).Move(3, 0, {500, 1180}).Move(4, 0, {500, 1260});
    script->Release(5, 0, {500, 1260});
    Frames(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(WorldRect(content).yMax(), kWindow.yMax() + 160);

    // Row 0 now lies above the window: a tap on it lands on the backdrop.
    script->Press(6, 0, {500, 1200}).Release(7, 0, {500, 1200});
    // Row 0 now covers 1190 to 1310, so the tap is inside its rectangle but outside the window.
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // Back at the start, row 0 lies under y = 1100 again; the click proves that the button still
    // works after the drag.
    area->ScrollToStart();
    script->Press(8, 0, {500, 1100}).Release(9, 0, {500, 1100});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
