/*
 * Times whole engine frames of one 500-piece scene, either drawn through OpenGL into a hidden
 * window or only planned with the null back-end. Each benchmark makes an engine, adds its kind of
 * rendering, builds the scene and runs three untimed frames before the timed loop. The windowed
 * one can also lay a canvas interface over the scene. The last frame's render plan supplies the
 * counter reported beside the time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSetup.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;

constexpr int kPieces = 500;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<engine::Engine> MakeEngine() {
    return std::make_unique<engine::Engine>(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(1.0 / 60.0)});
}

// A level's worth of item pieces: small boxes and spheres in four colours, heaped in a
// container on a floor, seen by a main camera under one sun.
void BuildPieceScene() {
    // Reseeding on each build gives every benchmark and argument set the same heap, so their times
    // can be compared.
    engine::Random::InitState(7);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 6, -9});
    camera->GetTransform()->LookAt({0, 1, 0});
    camera->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform()->SetEulerAngles(
        {50, -30, 0});
    GameObject* floor = engine::CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor->GetComponent<engine::MeshRenderer>()->material().SetColor({0.93f, 0.9f, 0.85f});

    const Color colors[] = {
        {0.95f, 0.4f, 0.4f}, {0.4f, 0.8f, 0.5f}, {0.4f, 0.6f, 0.95f}, {0.98f, 0.82f, 0.35f}};
    // All pieces share these four materials, which with two shapes makes at most eight pairs of
    // mesh and material among 500 pieces.
    std::shared_ptr<engine::Material> materials[4];
    for (int i = 0; i < 4; ++i) {
        materials[i] = engine::Material::Create("Piece", engine::ShaderKind::Lit, colors[i]);
    }
    for (int i = 0; i < kPieces; ++i) {
        GameObject* piece =
            engine::CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, "Piece");
        engine::Transform* transform = piece->GetTransform();
        // Braced initialisers are evaluated left to right, so x, y and z draw from the generator
        // in a fixed order.
        transform->SetPosition({engine::Random::Range(-3.0f, 3.0f),
                                engine::Random::Range(0.1f, 3.0f),
                                engine::Random::Range(-2.0f, 2.0f)});
        transform->SetRotation(engine::Random::RotationUniform());
        transform->SetLocalScale(engine::Vector3(0.3f));
        // Dividing by 2 gives a cube and the sphere after it the same colour: pieces 0 and 1 take
        // material 0, pieces 2 and 3 material 1, and piece 8 starts again at 0. With i % 4 each
        // colour would belong to one shape only.
        piece->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[(i / 2) % 4]);
    }
}

// A rectangle of `parent` placed in pixels from the screen's bottom-left.
GameObject* MakeRect(const char* name, engine::Transform* parent, engine::Rect pixels) {
    GameObject* object = GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Of(*object);
    // Anchors and pivot all sit at the lower-left corner, so the size delta is the size itself and
    // the position is a plain offset. The offset counts from the parent: an icon at 45, 45 lies
    // inside its panel, wherever that panel is.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({pixels.width, pixels.height});
    rect.SetAnchoredPosition({pixels.x, pixels.y});
    return object;
}

// A full-screen game interface: a translucent backdrop over the whole screen, a top bar with a
// score, and a shop grid of 24 panels, each with an icon and a price label.
void BuildInterface(engine::Engine& engine) {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The scripted screen must match the window's size, because the layout below is in pixels of
    // kWidth by kHeight.
    source->SetScreen(1, kWidth, kHeight, 0.0f);
    engine.AddSystem<engine::InputSystem>(std::move(source));
    engine.AddSystem<engine::UiSystem>();
    engine::Transform* canvas =
        GameObject::Create("Canvas")->AddComponent<engine::Canvas>()->GetTransform();
    MakeRect("Backdrop", canvas, {0, 0, kWidth, kHeight})
        ->AddComponent<engine::Image>()
        ->SetColor({0.1f, 0.1f, 0.2f, 0.35f});
    MakeRect("Top Bar", canvas, {0, kHeight - 80, kWidth, 80})
        ->AddComponent<engine::Image>()
        ->SetColor({0.2f, 0.3f, 0.6f, 0.9f});
    auto* score =
        MakeRect("Score", canvas, {40, kHeight - 70, 600, 60})->AddComponent<engine::Text>();
    score->SetText("Level 12   Score 48200");
    score->SetFontSize(40);
    for (int i = 0; i < 24; ++i) {
        // Six columns 185 apart and four rows 140 apart leave gaps of 15 pixels. Panel 23 is
        // column 5, row 3: it spans x 1025 to 1195 and y 460 to 585, which stays below the top
        // bar's lower edge at 640.
        const engine::Rect cell{100.0f + static_cast<float>(i % 6) * 185.0f,
                                40.0f + static_cast<float>(i / 6) * 140.0f, 170, 125};
        GameObject* panel = MakeRect("Panel", canvas, cell);
        panel->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.85f});
        MakeRect("Icon", panel->GetTransform(), {45, 45, 80, 70})
            ->AddComponent<engine::Image>()
            ->SetColor({0.95f, 0.6f, 0.2f, 1});
        auto* price = MakeRect("Price", panel->GetTransform(), {10, 5, 150, 36})
                          ->AddComponent<engine::Text>();
        price->SetText(std::to_string(100 * (i + 1)) + " coins");
        price->SetFontSize(24);
        price->SetColor(engine::Color::Black);
    }
}

// One rendered 1280 x 720 frame through OpenGL (software, offscreen); range(0) MSAA samples,
// range(1) 1 with the interface over the scene.
void BM_RenderedFrame500Pieces(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window is made, since SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto engine = MakeEngine();
    engine::WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.hidden = true;
    engine::GlOptions gl;
    gl.msaaSamples = static_cast<int>(state.range(0));
    auto added = engine::AddWindowedRendering(*engine, window, gl);
    if (!added) {
        state.SkipWithError(added.ErrorText().c_str());
        return;
    }
    // The cast is unchecked, so AddWindowedRendering must have installed a GlRenderBackend.
    auto& backend = static_cast<engine::GlRenderBackend&>(added->render->GetBackend());
    BuildPieceScene();
    if (state.range(1)) {
        BuildInterface(*engine);
    }
    engine->RunFrames(3);  // shaders compiled, meshes and text uploaded
    // Finishing here keeps the warm-up frames' work out of the first timed iteration; the call in
    // the loop charges each frame's drawing to that same frame.
    backend.Finish();
    for (auto _ : state) {
        engine->RunFrame();
        backend.Finish();
    }
    state.counters["batches"] = static_cast<double>(added->render->GetLastPlan().batches.size());
}
BENCHMARK(BM_RenderedFrame500Pieces)
    ->ArgNames({"msaa", "ui"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// The same scene's frame headless: planning with the null back-end.
void BM_HeadlessFrame500Pieces(benchmark::State& state) {
    auto engine = MakeEngine();
    // The size repeats kWidth and kHeight as literals, so change them together to keep both
    // benchmarks on the same view.
    engine::RenderSystem& render =
        engine::AddHeadlessRendering(*engine, {1280, 720}, engine::NullRenderBackend::Plans::Build);
    BuildPieceScene();
    engine->RunFrames(3);
    for (auto _ : state) {
        engine->RunFrame();
    }
    // Taken from the last plan alone, so this is a count per frame and not a sum over the
    // iterations.
    state.counters["instances"] = static_cast<double>(render.GetLastPlan().instances.size());
}
BENCHMARK(BM_HeadlessFrame500Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
