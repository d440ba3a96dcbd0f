/*
 * Times the UI system on a synthetic screen: building draw lists, finding the top hit under a
 * point and rendering one label. The first two share Screen, which creates the engine, the canvas
 * and all panels in its constructor and builds the draw lists once, so the timed loops meet a
 * finished, unchanging screen. Label rendering needs no engine and works on text settings and a
 * texture alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// A screen of `count` panels, each with an icon and a label: a busy shop page.
struct Screen {
    std::unique_ptr<engine::Engine> engine;
    // Refers to a system that belongs to the engine above, so use it only while this Screen lives.
    engine::UiSystem* ui;

    explicit Screen(int count) {
        // Set before the engine is made, so that messages below Error are cut from set-up onwards.
        // The level is global and stays in force after the Screen is gone.
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(1.0 / 60.0)});
        ui = &engine->AddSystem<engine::UiSystem>();
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        for (int i = 0; i < count; ++i) {
            auto* panel = engine::GameObject::Create("Panel", canvas->GetTransform());
            panel->AddComponent<engine::Image>();
            engine::RectTransform& rect = engine::RectTransform::Of(*panel);
            rect.SetSizeDelta({200, 80});
            // Five columns, 210 apart, with rows 90 apart, which leaves gaps of 10 around panels
            // of 200 by 80. Panel 7 is in column 2 of row 1, so x is 2 * 210 - 420 = 0 and y is 90
            // - 900 = -810.
            rect.SetAnchoredPosition(
                {static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 90 - 900});
            auto* icon = engine::GameObject::Create("Icon", panel->GetTransform());
            icon->AddComponent<engine::Image>();
            engine::RectTransform::Of(*icon).SetSizeDelta({60, 60});
            auto* label = engine::GameObject::Create("Label", panel->GetTransform());
            label->AddComponent<engine::Text>()->SetText("Item " + std::to_string(i));
        }
        // This first build renders the label texts, which would otherwise fall into the first
        // timed iteration.
        ui->BuildDrawLists();
    }
};

// Layout plus draw lists of an unchanged screen (text already rendered).
void BM_BuildDrawLists(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.ui->BuildDrawLists().data());
    }
    // Each entry counts as three items, its panel, icon and label: 100 entries make 300 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_BuildDrawLists)->Arg(100)->Unit(benchmark::kMicrosecond);

// The top-most hit under a point: what every pointer event costs.
void BM_RaycastTop(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    engine::EventSystem& events = screen.ui->GetEventSystem();
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.RaycastTop({540, 960}));
    }
}
BENCHMARK(BM_RaycastTop)->Arg(100)->Unit(benchmark::kMicrosecond);

// Rendering one changed label into its pixels.
void BM_RenderLabel(benchmark::State& state) {
    engine::TextSettings settings;
    settings.font = engine::Font::Default();
    settings.pixelSize = 48;
    settings.text = "Level <color=#FFD000>12</color> complete";
    // One texture serves all iterations, so its construction is not timed.
    engine::UiTexture texture(0, 0);
    for (auto _ : state) {
        engine::RenderText(settings, texture);
    }
}
BENCHMARK(BM_RenderLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
