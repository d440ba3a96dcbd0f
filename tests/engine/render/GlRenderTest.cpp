/*
 * Renders small scenes of shapes, a sprite, a line and particles through OpenGL and checks the
 * colours of single pixels. The fixture's helpers fill the scene, RenderToPng draws one frame and
 * reads it back from a PNG file, and PixelAt projects a world point through the main camera to
 * find the pixel to test. A scene therefore needs its main camera before PixelAt is called, and
 * the camera must stay where it was when the frame was drawn. The last test looks at no picture:
 * it pushes SDL events and checks that a frame passes them on.
 */
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Lit shapes, sprites, particles and the grab pass in real GL frames.
class GlRenderTest : public render_test::GlTest {
protected:
    engine::Camera& MakeMainCamera(const Vector3& position, const Vector3& lookAt) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        // The position comes before LookAt, because the direction to the target depends on where
        // the camera stands.
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->LookAt(lookAt);
        return *object->AddComponent<engine::Camera>();
    }

    GameObject* MakeShape(PrimitiveType type, const Vector3& position, const Color& color) {
        GameObject* shape = engine::CreatePrimitive(type);
        shape->GetTransform()->SetPosition(position);
        // material() gives the renderer its own copy, so colouring one shape leaves the others
        // alone.
        shape->GetComponent<engine::MeshRenderer>()->material().SetColor(color);
        return shape;
    }

    void AddSun() {
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<engine::Light>();
    }

    // The picture's pixel where the main camera sees the world point.
    static Color32 PixelAt(const engine::Texture& picture, const Vector3& world) {
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        // Screen y counts up from the bottom while picture rows count down from the top, hence the
        // flip: in a picture 240 high, y = 180.5 is cut to 180 and reads row 59. The world point
        // has to be in view.
        return picture.GetPixel(static_cast<int>(screen.x),
                                picture.GetHeight() - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(GlRenderTest, LitShapesShowInThePng) {
    MakeMainCamera({0, 1.5f, -6}, {0, 0, 0});
    AddSun();
    MakeShape(PrimitiveType::Cube, {-1.6f, 0, 0}, Color(0.9f, 0.15f, 0.15f));
    MakeShape(PrimitiveType::Sphere, {0, 0, 0}, Color(0.15f, 0.8f, 0.2f));
    // A cylinder is 2 units high, so half the scale in y makes it as tall as the cube and the
    // sphere.
    MakeShape(PrimitiveType::Cylinder, {1.6f, 0, 0}, Color(0.15f, 0.3f, 0.9f))
        ->GetTransform()
        ->SetLocalScale({1, 0.5f, 1});

    const auto picture = RenderToPng();
    // RenderToPng gives null when the PNG can't be decoded, so the test must stop here before
    // using the picture.
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->GetWidth(), kWidth);
    ASSERT_EQ(picture->GetHeight(), kHeight);
    EXPECT_TRUE(render_test::Dominated(PixelAt(*picture, {-1.6f, 0, 0}), 'r'));
    EXPECT_TRUE(render_test::Dominated(PixelAt(*picture, {0, 0, 0}), 'g'));
    EXPECT_TRUE(render_test::Dominated(PixelAt(*picture, {1.6f, 0, 0}), 'b'));

    const Color32 sky = engine::Camera::kSkyColor.ToColor32();
    // A pixel near the top left corner, where no shape reaches, shows the plain background; the
    // tolerance of 2 allows for rounding.
    const Color32 corner = picture->GetPixel(2, 2);
    EXPECT_NEAR(corner.r, sky.r, 2);
    EXPECT_NEAR(corner.g, sky.g, 2);
    EXPECT_NEAR(corner.b, sky.b, 2);

    // Lit softly: the sphere's side towards the light is brighter than the side away from it,
    // and even the far side is not black.
    const Color32 lit = PixelAt(*picture, {-0.3f, 0.3f, -0.35f});
    // Both sample points lie just outside the sphere of radius 0.5, about 0.55 and 0.51 from its
    // centre, and on the half facing the camera, so they project onto its visible face.
    const Color32 shaded = PixelAt(*picture, {0.4f, -0.2f, -0.25f});
    EXPECT_GT(lit.g, shaded.g + 20);
    EXPECT_GT(shaded.g, 40);
}

TEST_F(GlRenderTest, GrabPassDrawsItsLayerOverACopyOfTheFrame) {
    constexpr int kGlassLayer = 8;
    // The pass takes a mask of layers, not an index: layer 8 becomes bit 1 << 8, which is 256.
    m_render->AddGrabPass({"_GrabPassTransparent", 1u << kGlassLayer});
    MakeMainCamera({0, 0, -5}, {0, 0, 0});
    MakeShape(PrimitiveType::Cube, {0, 0, 1}, Color(0.95f, 0.1f, 0.1f));
    GameObject* glass = engine::CreatePrimitive(PrimitiveType::Quad);
    glass->SetLayer(kGlassLayer);
    glass->GetTransform()->SetPosition({0, 0, -1});
    // The unit quad grows to cover -2 to 2 in x and y at z = -1, between the camera and the cube.
    glass->GetTransform()->SetLocalScale({4, 4, 1});
    auto& material = glass->GetComponent<engine::MeshRenderer>()->material();
    material.SetShader(engine::ShaderKind::ScreenGrab);
    material.SetColor(Color(0.1f, 0.2f, 1.0f, 0.5f));

    const auto picture = RenderToPng();
    ASSERT_TRUE(picture);
    const Color32 behindGlass = PixelAt(*picture, {0, 0, -1});
    EXPECT_GT(behindGlass.r, 70) << "the red cube shows through the grabbed copy";
    EXPECT_GT(behindGlass.b, 70) << "tinted by the glass";
    // This point is on the glass but clear of the cube: the ray from the camera at z = -5 has
    // reached x = y = 2.06 at the cube's front face, z = 0.5, and the cube ends at 0.5.
    const Color32 skyThroughGlass = PixelAt(*picture, {1.5f, 1.5f, -1});
    EXPECT_GT(skyThroughGlass.b, skyThroughGlass.r);
}

TEST_F(GlRenderTest, SpritesLinesAndParticlesShowUp) {
    engine::Camera& camera = MakeMainCamera({0, 0, -10}, {0, 0, 0});
    // Without perspective, depth does not change where a thing lands or how large it looks.
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3);

    GameObject* sprite = GameObject::Create("Sprite");
    sprite->GetTransform()->SetPosition({-2, 1, 0});
    sprite->AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Solid(64, 64, {250, 220, 20, 255}), 64));

    GameObject* line = GameObject::Create("Line");
    auto* lineRenderer = line->AddComponent<engine::LineRenderer>();
    lineRenderer->SetPositions({{0, -2, 0}, {3, -2, 0}});
    lineRenderer->SetWidth(0.4f, 0.4f);
    lineRenderer->SetColors(Color::Magenta, Color::Magenta);

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform()->SetPosition({2, 1.5f, 0});
    engine::ParticleSettings settings;
    settings.playOnAwake = false;
    // With neither speed nor gravity the particles stay where they are emitted, and their lifetime
    // of 10 s outlasts the single frame.
    settings.startSpeed = 0.0f;
    settings.gravityModifier = 0.0f;
    settings.startSize = 1.0f;
    settings.startColor = settings.startColorAlternative = Color::Cyan;
    settings.startLifetime = 10.0f;
    // Emit adds particles directly, so the system need not be playing.
    sparks->AddComponent<engine::ParticleSystem>(settings)->Emit(5);

    const auto picture = RenderToPng();
    ASSERT_TRUE(picture);
    const Color32 yellow = PixelAt(*picture, {-2, 1, 0});
    EXPECT_GT(yellow.r, 200);
    EXPECT_GT(yellow.g, 180);
    EXPECT_LT(yellow.b, 80);
    // Halfway along the line, 1.5 units from either end.
    const Color32 magenta = PixelAt(*picture, {1.5f, -2, 0});
    EXPECT_GT(magenta.r, 200);
    EXPECT_GT(magenta.b, 200);
    EXPECT_LT(magenta.g, 80);
    const Color32 cyan = PixelAt(*picture, {2, 1.5f, 0});
    EXPECT_LT(cyan.r, 80);
    EXPECT_GT(cyan.g, 200);
    EXPECT_GT(cyan.b, 200);
}

}  // namespace

namespace {

TEST_F(GlRenderTest, PolledWindowEventsReachTheEngineAndTheHandler) {
    std::vector<Uint32> handled;
    m_window->SetEventHandler(
        [&handled](const SDL_Event& event) { handled.push_back(event.type); });
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // The id ties the event to the engine's own window.
    minimised.window.windowID = m_window->GetWindow()->GetId();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&minimised), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    // Pushing only queues the events; the frame polls them.
    Frames(1);
    EXPECT_TRUE(GetEngine().IsPaused());
    // SDL may queue events of its own as well, so the handler's list may hold more than these two.
    EXPECT_THAT(handled, testing::IsSupersetOf({Uint32{SDL_WINDOWEVENT}, Uint32{SDL_KEYDOWN}}));
}

}  // namespace
