/*
 * Draws interface panels, text and textures with real GL and checks the pixels of the picture that
 * comes out. SetUp adds the input and interface systems and one canvas; the tests place rectangles
 * on it in screen pixels, render to a picture and sample it at chosen points. Screen points count
 * from the bottom left while the picture's rows count from the top, and one helper does that turn
 * for all the checks.
 */
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// The interface drawn over real GL frames (SDL's offscreen driver, no display). Like the other
// GL tests these fail without GL unless CRATELOFT_ALLOW_NO_GL is set.
class GlInterfaceTest : public render_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here. Going on would build the interface without a working renderer.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The screen reports the surface's size, as the window's input source does.
        auto source = std::make_unique<engine::ScriptedInputSource>();
        source->SetScreen(1, kWidth, kHeight, 0.0f);
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        m_canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }

    // A child of `parent` covering `pixels` (from the screen's bottom-left).
    static GameObject* MakeRect(const char* name, engine::Transform* parent, const Rect& pixels,
                                const Vector2& parentOrigin = {}) {
        // With anchors and pivot at (0, 0), the anchored position is the distance between the
        // bottom-left corners of parent and child, and the size delta is the full size. For a
        // parent that does not start at the screen's corner, parentOrigin is taken off: a child at
        // (120, 80) in a parent at (100, 60) goes to (20, 20).
        GameObject* object = GameObject::Create(name, parent);
        engine::RectTransform& rect = engine::RectTransform::Of(*object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({pixels.width, pixels.height});
        rect.SetAnchoredPosition(Vector2{pixels.x, pixels.y} - parentOrigin);
        return object;
    }

    engine::Image& MakePanel(const Rect& pixels, const Color& color) {
        auto* panel =
            MakeRect("Panel", m_canvas->GetTransform(), pixels)->AddComponent<engine::Image>();
        panel->SetColor(color);
        return *panel;
    }

    // The picture's pixel at a screen point (pixels from the bottom-left).
    static Color32 At(const engine::Texture& picture, float x, float y) {
        // The picture's first row is the top one, so y = 0 reads the last row: at a height of 100,
        // y = 10 reads row 89. Fractions of a pixel are cut off, and a point outside the picture
        // is not checked for here.
        return picture.GetPixel(static_cast<int>(x), picture.GetHeight() - 1 - static_cast<int>(y));
    }

    // Pixels of `area` darker than `below` (sum of channels / 3).
    static int DarkPixels(const engine::Texture& picture, const Rect& area, int below) {
        int dark = 0;
        // The right and top edges are not counted, so two areas that touch share no pixels.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                const Color32 p = At(picture, static_cast<float>(x), static_cast<float>(y));
                dark += (p.r + p.g + p.b) / 3 < below ? 1 : 0;
            }
        }
        return dark;
    }

    engine::Canvas* m_canvas = nullptr;
};

::testing::AssertionResult Near(const Color32& pixel, const Color32& expected, int tolerance = 6) {
    // Each channel may differ by up to the tolerance, itself included: 246 passes for 240 with the
    // default of 6. Alpha is not compared.
    const bool near = std::abs(pixel.r - expected.r) <= tolerance &&
                      std::abs(pixel.g - expected.g) <= tolerance &&
                      std::abs(pixel.b - expected.b) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    // The casts make the channels print as numbers, where a byte would come out as a character.
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
           << ") is not near (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

TEST_F(GlInterfaceTest, PanelAndTextDrawOverTheLitScene) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 1.5f, -6});
    // The position has to be set first, because the camera turns towards the origin from where it
    // stands.
    cameraObject->GetTransform()->LookAt({0, 0, 0});
    engine::Camera& camera = *cameraObject->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform()->SetEulerAngles(
        {50, -30, 0});
    const auto shape = [](engine::PrimitiveType type, const Vector3& at, const Color& color) {
        GameObject* object = engine::CreatePrimitive(type);
        object->GetTransform()->SetPosition(at);
        object->GetComponent<engine::MeshRenderer>()->material().SetColor(color);
    };
    shape(engine::PrimitiveType::Cube, {-1.6f, 0, 0}, Color(0.9f, 0.15f, 0.15f));
    shape(engine::PrimitiveType::Sphere, {0, 0, 0}, Color(0.15f, 0.8f, 0.2f));
    shape(engine::PrimitiveType::Cylinder, {1.6f, 0, 0}, Color(0.15f, 0.3f, 0.9f));

    // The panel hides the cylinder: the interface goes over the scene.
    const Vector3 cylinder = camera.WorldToScreenPoint({1.6f, 0, 0});
    // Placed around the cylinder's projected centre, 35 pixels to its left and 50 below, so the
    // panel covers that centre wherever the camera puts it.
    const Rect panelRect{cylinder.x - 35, cylinder.y - 50, 90, 100};
    const Color32 panelColor{240, 210, 40, 255};
    MakePanel(panelRect, Color::FromColor32(panelColor));
    // Leaves 5 pixels of panel on the left and right, and 25 below and above (100 - 25 - 50 = 25).
    // Those strips are checked for stray letters later.
    const Rect textRect{panelRect.x + 5, panelRect.y + 25, 80, 50};
    auto* text =
        MakeRect("Label", m_canvas->GetTransform(), textRect)->AddComponent<engine::Text>();
    text->SetText("Go");
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(Color::Black);

    const auto picture = RenderToPng();
    ASSERT_TRUE(picture);
    // WorldToScreenPoint counts from the bottom left as At does, so its result can be used as it
    // is.
    const auto worldPixel = [&](const Vector3& world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return At(*picture, screen.x, screen.y);
    };
    // Light changes the shade of the shapes, so just their strongest channel is checked. The panel
    // is not lit and must show its own colour.
    EXPECT_TRUE(render_test::Dominated(worldPixel({-1.6f, 0, 0}), 'r'));
    EXPECT_TRUE(render_test::Dominated(worldPixel({0, 0, 0}), 'g'));
    EXPECT_TRUE(Near(At(*picture, panelRect.x + 4, panelRect.y + 4), panelColor));
    EXPECT_TRUE(Near(At(*picture, panelRect.x + 85, panelRect.y + 95), panelColor));
    EXPECT_FALSE(Near(At(*picture, panelRect.x - 4, panelRect.y + 50), panelColor))
        << "nothing of the panel outside its rectangle";

    // The bare panel averages (240 + 210 + 40) / 3 = 163, well above 90, so the pixels counted
    // here come from the black letters.
    EXPECT_GT(DarkPixels(*picture, textRect, 90), 60) << "the letters show inside their rect";
    // Runs from 2 to 22 pixels above the panel's bottom and so ends before the text's rectangle,
    // which starts at 25.
    const Rect belowText{panelRect.x + 2, panelRect.y + 2, panelRect.width - 4, 20};
    // Starts 1 pixel above the text's rectangle, at 76 from the panel's bottom. The height is 100
    // - 25 - 50 - 3 = 22, so it ends at 98, 2 pixels short of the panel's top.
    const Rect aboveText{panelRect.x + 2, textRect.y + textRect.height + 1, panelRect.width - 4,
                         panelRect.y + panelRect.height - textRect.y - textRect.height - 3};
    // The limit of 150 is close to the panel's own 163, so even the soft edge of a letter would be
    // noticed.
    EXPECT_EQ(DarkPixels(*picture, belowText, 150), 0);
    EXPECT_EQ(DarkPixels(*picture, aboveText, 150), 0);
}

// uv (0, 0) is the texture's first stored row, shown at the top of the picture; a changed
// texture is uploaded again.
TEST_F(GlInterfaceTest, TexturesShowAsStoredAndFollowTheirChanges) {
    auto texture = std::make_shared<engine::UiTexture>(2, 2, "quadrants");
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {255, 255, 255, 255});
    // Each texel fills a quarter of 50 x 50 pixels. The points checked lie 10 pixels in from the
    // outer corners, far from the seams where neighbouring colours could mix.
    const Rect area{100, 60, 100, 100};
    MakePanel(area, Color::White).SetSprite(engine::UiSprite::FromTexture(texture));

    auto picture = RenderToPng();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(At(*picture, 110, 150), {255, 0, 0, 255})) << "top left";
    EXPECT_TRUE(Near(At(*picture, 190, 150), {0, 255, 0, 255})) << "top right";
    EXPECT_TRUE(Near(At(*picture, 110, 70), {0, 0, 255, 255})) << "bottom left";
    EXPECT_TRUE(Near(At(*picture, 190, 70), {255, 255, 255, 255})) << "bottom right";

    // Changes a texture that has been drawn already, without touching the panel or its sprite. The
    // same point must turn from red to black in the next picture.
    texture->SetPixel(0, 0, {0, 0, 0, 255});
    picture = RenderToPng();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(At(*picture, 110, 150), {0, 0, 0, 255}));
}

// Half-transparent interface colours blend over what is behind them (straight alpha), and a
// higher sorting order draws over a lower one whatever the order the canvases came in.
TEST_F(GlInterfaceTest, CanvasesBlendInSortingOrder) {
    // An opaque black ground over the whole screen, so that the blended colour does not depend on
    // what the frame was cleared to.
    MakePanel({0, 0, kWidth, kHeight}, Color(0, 0, 0, 1));
    // The canvas that belongs on top is made first, so drawing in order of creation would hide the
    // red under the blue.
    auto* top = GameObject::Create("Top")->AddComponent<engine::Canvas>();
    top->SetSortingOrder(5);
    auto* bottom = GameObject::Create("Bottom")->AddComponent<engine::Canvas>();
    bottom->SetSortingOrder(1);
    // Red covers x from 100 to 160 and the blue below it 100 to 220, so x = 130 shows both and x =
    // 200 just the blue.
    MakeRect("Red", top->GetTransform(), {100, 100, 60, 60})
        ->AddComponent<engine::Image>()
        ->SetColor(Color(1, 0, 0, 0.5f));
    MakeRect("Blue", bottom->GetTransform(), {100, 100, 120, 60})
        ->AddComponent<engine::Image>()
        ->SetColor(Color(0, 0, 1, 1));

    const auto picture = RenderToPng();
    ASSERT_TRUE(picture);
    // Half of the red and half of the blue behind it: 0.5 x 255 is about 128 for both channels.
    // Drawn the other way round, the opaque blue would leave no red.
    EXPECT_TRUE(Near(At(*picture, 130, 130), {128, 0, 128, 255}, 3));
    EXPECT_TRUE(Near(At(*picture, 200, 130), {0, 0, 255, 255}, 3));
}

}  // namespace
