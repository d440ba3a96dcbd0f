/*
 * Checks what the interface hands over for drawing: which items, in which order, with which
 * rectangles, colours and texture coordinates. The helpers rebuild the draw lists on every call,
 * so a test can change a graphic and ask again without running a frame. Each list belongs to one
 * canvas and holds its items next to the vertices they use. The expected numbers assume the 1000 x
 * 2000 screen, with images placed from its centre at (500, 1000).
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using engine::Image;
using engine::Rect;
using engine::UiDrawItem;
using engine::UiDrawList;
using engine::Vector2;
using testing::ElementsAre;

namespace {

class DrawListTest : public ui_test::UiTest {
protected:
    // "canvas:graphic" for every item, in drawing order.
    std::vector<std::string> Order() {
        std::vector<std::string> order;
        for (const UiDrawList& list : ui->BuildDrawLists()) {
            // The list stores its canvas, and each item its source, as a general object handle;
            // the casts rely on a canvas and a component being behind them.
            const auto* canvas = static_cast<engine::Canvas*>(list.canvas.Get());
            for (const UiDrawItem& item : list.items) {
                const auto* graphic = static_cast<engine::Component*>(item.source.Get());
                order.push_back(canvas->GetGameObject()->GetName() + ":" +
                                graphic->GetGameObject()->GetName());
            }
        }
        return order;
    }

    // Returns a reference into the lists held by the UI system. A test that builds the lists again
    // and still needs the item takes a copy.
    const UiDrawItem& OnlyItem() {
        const std::vector<UiDrawList>& lists = ui->BuildDrawLists();
        EXPECT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].items.size(), 1u);
        return lists[0].items[0];
    }

    const std::vector<engine::UiVertex>& Vertices() { return ui->BuildDrawLists()[0].vertices; }
};

TEST_F(DrawListTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    // Created before the canvas with the lower order, so creation order and sorting order disagree
    // and only the latter gives the expected result.
    engine::Canvas* top = MakeCanvas("Top", 5);
    MakeImage("Badge", top, {0, 0}, {10, 10});
    engine::Canvas* bottom = MakeCanvas("Bottom", 0);
    Image* panel = MakeImage("Panel", bottom, {0, 0}, {400, 400});
    // A child of the panel: it draws after its parent but before "Label", the parent's next
    // sibling.
    MakeImage("Icon", panel, {0, 0}, {50, 50});
    MakeImage("Label", bottom, {0, 300}, {50, 50});
    // An inactive object and a disabled component are two separate ways to be left out, and
    // neither may produce an item.
    MakeImage("Hidden", bottom, {0, 0}, {50, 50})->GetGameObject()->SetActive(false);
    MakeImage("Off", bottom, {0, 0}, {50, 50})->SetEnabled(false);
    engine::Canvas* popup =
        engine::GameObject::Create("Popup", panel->GetTransform())->AddComponent<engine::Canvas>();
    // The popup sits below "Panel" in the hierarchy. With its own sorting it leaves that place
    // and, at order 10, draws even after "Top" at 5.
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(10);
    MakeImage("Close", popup, {0, 0}, {20, 20});

    EXPECT_THAT(Order(), ElementsAre("Bottom:Panel", "Bottom:Icon", "Bottom:Label", "Top:Badge",
                                     "Popup:Close"));
}

TEST_F(DrawListTest, ItemsCarryScreenRectanglesColoursAndGroupAlpha) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Panel", canvas, {100, 0}, {200, 100});
    image->SetColor({1.0f, 0.5f, 0.0f, 0.8f});
    canvas->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);

    const UiDrawItem& item = OnlyItem();
    // The centre is at (500 + 100, 1000), so a 200 x 100 image starts at x = 500 and y = 950.
    EXPECT_EQ(item.bounds, (Rect{500, 950, 200, 100}));
    EXPECT_EQ(item.texture, nullptr);
    // Two triangles of three vertices each.
    EXPECT_EQ(item.vertexCount, 6u);
    for (const engine::UiVertex& vertex : Vertices()) {
        // The group's alpha is multiplied into that of the image, 0.8 x 0.5 = 0.4, and leaves the
        // other channels alone.
        EXPECT_EQ(vertex.color, (engine::Color{1.0f, 0.5f, 0.0f, 0.4f}));
    }

    image->GetTransform()->SetLocalScale({2, 2, 1});
    // Scaling works around the centre at (600, 1000): twice the size reaches 200 to the left and
    // 100 down.
    EXPECT_EQ(OnlyItem().bounds, (Rect{400, 900, 400, 200}));
}

TEST_F(DrawListTest, LinearAndRadialFillsCoverOnlyTheirShare) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Bar", canvas, {0, 0}, {200, 100});
    auto texture = std::make_shared<engine::UiTexture>(4, 4);
    image->SetSprite(std::make_shared<const engine::UiSprite>(
        engine::UiSprite{texture, Rect{2, 0, 2, 2}, "corner"}));
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillOrigin(engine::FillOrigin::Left);
    image->SetFillAmount(0.25f);

    // The full bar would span x from 400 to 600; a quarter from the left is 50 pixels, at full
    // height.
    EXPECT_EQ(OnlyItem().bounds, (Rect{400, 950, 50, 100}));
    EXPECT_EQ(OnlyItem().texture, texture);
    // The sprite is the top-right quarter of its texture; a quarter of its width is shown.
    EXPECT_EQ(Vertices()[0].uv, Vector2(0.5f, 0.5f));    // bottom-left corner
    // The sprite covers u from 0.5 to 1, so a quarter of it ends at 0.5 + 0.25 x 0.5 = 0.625. v is
    // 0 at the top of the texture, which is why the upper corner has the smaller value.
    EXPECT_EQ(Vertices()[2].uv, Vector2(0.625f, 0.0f));  // top-right corner

    image->SetFillMethod(engine::FillMethod::Radial360);
    image->SetFillOrigin(engine::FillOrigin::Top);
    image->SetFillClockwise(true);
    // A clockwise quarter turn from the top sweeps the part right of and above the centre.
    EXPECT_EQ(OnlyItem().bounds, (Rect{500, 1000, 100, 50}));  // the top-right quarter

    image->SetFillAmount(0.0f);
    // Nothing to show means no item at all, though the canvas still has its list.
    EXPECT_TRUE(ui->BuildDrawLists()[0].items.empty());
}

TEST_F(DrawListTest, TextDrawsItsRenderedPixelsAlignedInItsRectangle) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* object = engine::GameObject::Create("Title", canvas->GetTransform());
    auto* text = object->AddComponent<engine::Text>();
    text->GetRectTransform().SetSizeDelta({600, 200});
    text->SetFontSize(40);
    text->SetText("Level 3");
    text->SetAlignment(engine::TextAnchor::MiddleCenter);

    // A copy, because the lists are built again below while the texture is still needed.
    const UiDrawItem item = OnlyItem();
    ASSERT_NE(item.texture, nullptr);
    EXPECT_EQ(item.texture, text->GetRenderedTexture());
    // The item is as large as the text and not as its 600 x 200 rectangle; the alignment then puts
    // it in the middle.
    EXPECT_NEAR(item.bounds.width, text->GetPreferredWidth(), 0.5f);
    EXPECT_NEAR(item.bounds.height, text->GetPreferredHeight(), 0.5f);
    EXPECT_NEAR(item.bounds.center().x, 500.0f, 0.5f);
    EXPECT_NEAR(item.bounds.center().y, 1000.0f, 0.5f);

    const std::uint64_t version = item.texture->GetVersion();
    ui->BuildDrawLists();
    EXPECT_EQ(item.texture->GetVersion(), version);  // unchanged text is not rendered again
    text->SetText("Level 4");
    ui->BuildDrawLists();
    // The version is read from the texture held since the first build, so new text is drawn into
    // that same texture.
    EXPECT_GT(item.texture->GetVersion(), version);
}

}  // namespace
