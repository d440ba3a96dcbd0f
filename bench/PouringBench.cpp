#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/config/ConfigTypes.h"
#include "game/containers/ContainersTypes.h"
#include "game/events/GameplayEvents.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemsTypes.h"
#include "game/pouring/Pourer.h"
#include "game/pouring/PouringTypes.h"
#include "toolkit/input/ControlUtils.h"

// The fixed step of a running pouring mini-game with N pieces of the shipped blocks over the
// shipped two-cell crate, its box arrived above it. One frame of 0.02 s runs exactly one
// physics step with everything the step brings: the behaviours' FixedUpdate (box and pieces),
// the Bullet step, trigger and contact callbacks, routines. The pieces start on a grid 4 to
// 14 m up. In flight: they are lifted back to the grid (untimed) every 25 steps, before the
// lowest reaches the crate, so every timed step has all N in the air. Landing: the first 4 s
// after they were let go, falling into the crate, piling up and freezing there. Steady pour:
// no grid; the box itself held at full tilt for 20 s by a scripted finger, releasing a piece
// every 0.1 s as in play (200 pieces in the end), with the slowest step reported.
namespace {

using engine::Vector3;

constexpr double kStep = 0.02;
constexpr int kStepsBetweenLifts = 25;
// After the box has slid in.
constexpr int kPressFrame = 30;

struct Piece {
    engine::Ref<engine::Rigidbody> body;
    Vector3 start;
};

class PouringBenchScene {
public:
    explicit PouringBenchScene(int pieces, bool pourWithFinger = false) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(kStep)});
        auto script = std::make_unique<engine::ScriptedInputSource>();
        if (pourWithFinger) {
            script->SetScreen(1, 1000, 2000, 100.0f);
            script->Press(kPressFrame, 0, {500.0f, 1000.0f});
            script->Move(kPressFrame + 1, 0, {500.0f, 990.0f});
        }
        m_engine->AddSystem<engine::InputSystem>(std::move(script));
        m_engine->AddSystem<engine::UiSystem>();
        m_engine->AddSystem<engine::PhysicsWorld>();
        m_engine->AddSystem<engine::TweenSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        RegisterConfigTypes(types);
        RegisterContainersTypes(types);
        RegisterItemsTypes(types);
        RegisterPouringTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        ItemManager::Instance()->SetTableItemParent(
            engine::GameObject::Create("Table")->GetTransform());
        MakeCounter();
        engine::Resources::Instantiate("Prefabs/Containers/Crate2x1")
            ->GetTransform()
            ->SetPosition({0.0f, 0.0f, -3.0f});
        GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
        const auto blocks = engine::Resources::Load<ItemData>("Configs/Items/Blocks");
        MakeBox(blocks);
        MakePieces(blocks, pieces);
        m_engine->RunFrame();
        QvGameplay::ControlUtils::Configure();
        m_engine->RunFrames(kPressFrame);
        Lift();
    }
    ~PouringBenchScene() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }

    void Step() {
        m_engine->RunFrame();
        ++m_stepsSinceLift;
    }
    bool NeedsLift() const { return m_stepsSinceLift == kStepsBetweenLifts; }
    void Lift() {
        for (const Piece& piece : m_pieces) {
            engine::Rigidbody* body = piece.body.Get();
            body->GetTransform()->SetPosition(piece.start);
            body->SetVelocity(engine::vec3::zero);
            body->SetAngularVelocity(engine::vec3::zero);
        }
        m_stepsSinceLift = 0;
    }
    std::size_t LivePieces() const {
        std::size_t live = 0;
        for (const Piece& piece : m_pieces) {
            live += piece.body ? 1 : 0;
        }
        return live;
    }
    int PiecesPoured() const { return m_box ? m_box->GetItemIndex() : 0; }

private:
    // The level's counter under the crate, where spilt pieces land.
    static void MakeCounter() {
        engine::GameObject* counter = engine::GameObject::Create("Counter");
        counter->GetTransform()->SetPosition({0.0f, -0.5f, -2.0f});
        counter->AddComponent<engine::BoxCollider>()->SetSize({14.0f, 1.0f, 8.0f});
    }
    void MakeBox(const std::shared_ptr<const ItemData>& kind) {
        engine::GameObject* point = engine::GameObject::Create("PourerPoint");
        point->GetTransform()->SetPosition({0.0f, 5.6f, -3.0f});
        Pourer* box = engine::Instantiate(*kind->pourerPrefab->GetComponent<Pourer>(),
                                          engine::GameObject::Create("Spawn")->GetTransform());
        box->InitializePourerPouring(kind, point->GetTransform());
        m_box = box;
    }
    // A grid over the crate's mouth, 4 to 14 m up, about 0.6 m between neighbours at 400.
    void MakePieces(const std::shared_ptr<const ItemData>& kind, int count) {
        engine::Transform* spawn = engine::GameObject::Create("PieceSpawn")->GetTransform();
        constexpr int kColumns = 8;
        constexpr int kRows = 4;
        const int layers = (count + kColumns * kRows - 1) / (kColumns * kRows);
        for (int i = 0; i < count; ++i) {
            const int layer = i / (kColumns * kRows);
            const int row = (i / kColumns) % kRows;
            const int column = i % kColumns;
            spawn->SetPosition(
                {-2.1f + 0.6f * static_cast<float>(column),
                 4.0f + 10.0f * static_cast<float>(layer) / static_cast<float>(layers),
                 -3.9f + 0.6f * static_cast<float>(row)});
            Item* item = Item::SpawnFrom(kind, *spawn);
            m_pieces.push_back(
                {item->GetComponent<engine::Rigidbody>(), item->GetTransform()->GetPosition()});
        }
    }

    std::unique_ptr<engine::Engine> m_engine;
    std::vector<Piece> m_pieces;
    engine::Ref<Pourer> m_box;
    int m_stepsSinceLift = 0;
};

void BM_PouringFixedStep(benchmark::State& state) {
    PouringBenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (scene.NeedsLift()) {
            state.PauseTiming();
            scene.Lift();
            state.ResumeTiming();
        }
        scene.Step();
    }
    state.counters["pieces_in_flight"] = static_cast<double>(scene.LivePieces());
}

void BM_PouringLandingStep(benchmark::State& state) {
    PouringBenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Step();
    }
    state.counters["pieces_kept"] = static_cast<double>(scene.LivePieces());
}

void BM_PouringSteadyPour(benchmark::State& state) {
    PouringBenchScene scene(0, true);
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["pieces_poured"] = scene.PiecesPoured();
    state.counters["slowest_step_ms"] = slowest;
}

}  // namespace

BENCHMARK(BM_PouringFixedStep)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PouringLandingStep)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PouringSteadyPour)->Iterations(1000)->Unit(benchmark::kMillisecond);
