#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;

constexpr int kPieces = 500;

std::unique_ptr<engine::Engine> MakeEngine() {
    return std::make_unique<engine::Engine>(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(1.0 / 60.0)});
}

// A level's worth of item pieces: small boxes and spheres in four colours, heaped in a
// container on a floor, seen by a main camera under one sun.
void BuildPieceScene() {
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
    std::shared_ptr<engine::Material> materials[4];
    for (int i = 0; i < 4; ++i) {
        materials[i] = engine::Material::Create("Piece", engine::ShaderKind::Lit, colors[i]);
    }
    for (int i = 0; i < kPieces; ++i) {
        GameObject* piece =
            engine::CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, "Piece");
        engine::Transform* transform = piece->GetTransform();
        transform->SetPosition({engine::Random::Range(-3.0f, 3.0f),
                                engine::Random::Range(0.1f, 3.0f),
                                engine::Random::Range(-2.0f, 2.0f)});
        transform->SetRotation(engine::Random::RotationUniform());
        transform->SetLocalScale(engine::Vector3(0.3f));
        piece->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[(i / 2) % 4]);
    }
}

// One rendered 1280 x 720 frame through OpenGL (software, offscreen); range(0) MSAA samples.
void BM_RenderedFrame500Pieces(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto engine = MakeEngine();
    engine::WindowOptions window;
    window.hidden = true;
    engine::GlOptions gl;
    gl.msaaSamples = static_cast<int>(state.range(0));
    auto added = engine::AddWindowedRendering(*engine, window, gl);
    if (!added) {
        state.SkipWithError(added.ErrorText().c_str());
        return;
    }
    auto& backend = static_cast<engine::GlRenderBackend&>(added->render->GetBackend());
    BuildPieceScene();
    engine->RunFrames(3);  // shaders compiled, meshes uploaded
    backend.Finish();
    for (auto _ : state) {
        engine->RunFrame();
        backend.Finish();
    }
    state.counters["batches"] = static_cast<double>(added->render->GetLastPlan().batches.size());
}
BENCHMARK(BM_RenderedFrame500Pieces)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// The same scene's frame headless: planning with the null back-end.
void BM_HeadlessFrame500Pieces(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::RenderSystem& render = engine::AddHeadlessRendering(*engine);
    BuildPieceScene();
    engine->RunFrames(3);
    for (auto _ : state) {
        engine->RunFrame();
    }
    state.counters["instances"] = static_cast<double>(render.GetLastPlan().instances.size());
}
BENCHMARK(BM_HeadlessFrame500Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
