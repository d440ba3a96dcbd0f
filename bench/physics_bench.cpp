#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"

// Small pieces poured into an open box, in the engine's physics world and in bare Bullet set up
// the same way: 600 steps of 0.02 s, four pieces released per step until all are in. The engine
// runs three times: plain pieces; pieces with a behaviour each that hears no contact (as the
// game's pieces have); and pieces whose behaviour hears their stays, whose contacts are then
// followed and reported. Besides the time per step, each run measures the time
// spent inside Bullet's own step (between its pre- and post-tick callbacks): in an engine run the
// rest is what the engine adds on the very same simulation. The engine and bare runs are not the
// same simulation to the bit (the engine feeds Bullet's broadphase in another order), so their
// totals also differ by how each pile happens to settle.
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kSteps = 600;
constexpr int kPiecesPerStep = 4;
constexpr int kSettledSteps = 100;  // the last ones, long after the pour
constexpr float kRadius = 0.1f;
constexpr float kHalfSize = 0.1f;
constexpr float kFriction = 0.6f;
constexpr float kRollingFriction = 0.1f;  // the engine's default material

struct Piece {
    bool sphere;
    btVector3 position;
};

struct Wall {
    btVector3 center;
    btVector3 halfExtents;
};

// Floor and four walls of an open 4 x 4 box, 2 high.
const std::vector<Wall>& BoxWalls() {
    static const std::vector<Wall> walls{{{0, -0.25f, 0}, {2.2f, 0.25f, 2.2f}},
                                         {{2.1f, 1, 0}, {0.1f, 1, 2.2f}},
                                         {{-2.1f, 1, 0}, {0.1f, 1, 2.2f}},
                                         {{0, 1, 2.1f}, {2.2f, 1, 0.1f}},
                                         {{0, 1, -2.1f}, {2.2f, 1, 0.1f}}};
    return walls;
}

std::vector<Piece> PourOrder(int count) {
    std::mt19937 random(20261227u);
    std::uniform_real_distribution<float> across(-1.5f, 1.5f);
    std::uniform_real_distribution<float> height(2.5f, 3.0f);
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        const float x = across(random);
        const float z = across(random);
        pieces.push_back({i % 2 == 0, btVector3(x, height(random), z)});
    }
    return pieces;
}

// The engine's angular drag of 0.05 as Bullet damping for this step.
float AngularDamping() {
    return 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep);
}

// Adds up the time between Bullet's pre-tick and post-tick callbacks.
class BulletStepTimer {
public:
    void Attach(btDynamicsWorld& world) {
        world.setInternalTickCallback(&PreTick, this, true);
        world.setInternalTickCallback(&PostTick, this, false);
    }
    // Milliseconds inside Bullet's step since the last call.
    double Take() {
        const double ms = m_ms;
        m_ms = 0;
        return ms;
    }

private:
    static void PreTick(btDynamicsWorld* world, btScalar) {
        static_cast<BulletStepTimer*>(world->getWorldUserInfo())->m_start = Clock::now();
    }
    static void PostTick(btDynamicsWorld* world, btScalar) {
        auto* timer = static_cast<BulletStepTimer*>(world->getWorldUserInfo());
        timer->m_ms +=
            std::chrono::duration<double, std::milli>(Clock::now() - timer->m_start).count();
    }

    Clock::time_point m_start;
    double m_ms = 0;
};

class BareBulletScene {
public:
    BareBulletScene() {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_timer.Attach(m_world);
        for (const Wall& wall : BoxWalls()) {
            Add(std::make_unique<btBoxShape>(wall.halfExtents), wall.center, 0.0f);
        }
    }
    ~BareBulletScene() {
        for (auto& body : m_bodies) {
            m_world.removeRigidBody(body.get());
        }
    }

    void Spawn(const Piece& piece) {
        std::unique_ptr<btCollisionShape> shape;
        if (piece.sphere) {
            shape = std::make_unique<btSphereShape>(kRadius);
        } else {
            shape = std::make_unique<btBoxShape>(btVector3(kHalfSize, kHalfSize, kHalfSize));
        }
        btRigidBody& body = Add(std::move(shape), piece.position, 1.0f);
        body.setDamping(0.0f, AngularDamping());
        body.setLinearVelocity(btVector3(0, -1, 0));
    }
    void Step() { m_world.stepSimulation(kStep, 1, kStep); }
    double TakeBulletMs() { return m_timer.Take(); }
    int CountAsleep() const {
        int asleep = 0;
        for (const auto& body : m_bodies) {
            asleep += body->getActivationState() == ISLAND_SLEEPING && body->getInvMass() > 0;
        }
        return asleep;
    }

private:
    btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = kFriction;
        info.m_rollingFriction = kRollingFriction;
        info.m_spinningFriction = kRollingFriction;
        auto body = std::make_unique<btRigidBody>(info);
        m_world.addRigidBody(body.get());
        m_shapes.push_back(std::move(shape));
        m_bodies.push_back(std::move(body));
        return *m_bodies.back();
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    BulletStepTimer m_timer;
};

// A behaviour on every piece, as the game's pieces have one: every contact then has a listener.
class PieceBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(PieceBehaviour, "Bench.PieceBehaviour")
};

class ListeningPiece : public engine::Behaviour {
    ENGINE_COMPONENT(ListeningPiece, "Bench.ListeningPiece")

public:
    int stays = 0;

private:
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
};

enum class Pieces { Plain, WithBehaviour, Listening };

template <Pieces kPieces>
class EngineScene {
public:
    EngineScene() : m_engine(engine::EngineOptions{std::make_unique<engine::SteppedClock>(kStep)}) {
        m_timer.Attach(m_engine.AddSystem<engine::PhysicsWorld>().GetScene().bullet.World());
        for (const Wall& wall : BoxWalls()) {
            engine::GameObject* object = engine::GameObject::Create("wall");
            object->GetTransform()->SetPosition(ToEngine(wall.center));
            object->AddComponent<engine::BoxCollider>()->SetSize(ToEngine(wall.halfExtents) * 2.0f);
        }
    }

    void Spawn(const Piece& piece) {
        engine::GameObject* object = engine::GameObject::Create("piece");
        object->GetTransform()->SetPosition(ToEngine(piece.position));
        if (piece.sphere) {
            object->AddComponent<engine::SphereCollider>()->SetRadius(kRadius);
        } else {
            object->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2 * kHalfSize));
        }
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetVelocity({0, -1, 0});
        if constexpr (kPieces == Pieces::WithBehaviour) {
            object->AddComponent<PieceBehaviour>();
        } else if constexpr (kPieces == Pieces::Listening) {
            object->AddComponent<ListeningPiece>();
        }
        m_bodies.push_back(body);
    }
    void Step() { m_engine.RunFrame(); }
    double TakeBulletMs() { return m_timer.Take(); }
    int CountAsleep() const {
        int asleep = 0;
        for (const engine::Rigidbody* body : m_bodies) {
            asleep += body->IsSleeping();
        }
        return asleep;
    }

private:
    static engine::Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

    engine::Engine m_engine;
    BulletStepTimer m_timer;
    std::vector<engine::Rigidbody*> m_bodies;
};

// Milliseconds per step of one phase: all of it, and inside Bullet's step.
struct Phase {
    double totalMs = 0;
    double bulletMs = 0;

    void Add(double total, double bullet, int steps) {
        totalMs += total / steps;
        bulletMs += bullet / steps;
    }
};

struct PourTimes {
    Phase pour;
    Phase settled;
    int asleep = 0;
};

template <class Scene>
PourTimes Pour(const std::vector<Piece>& pieces) {
    Scene scene;
    const int pourSteps = static_cast<int>(pieces.size()) / kPiecesPerStep;
    PourTimes times;
    std::size_t next = 0;
    for (int step = 0; step < kSteps; ++step) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kPiecesPerStep && next < pieces.size(); ++i) {
            scene.Spawn(pieces[next++]);
        }
        scene.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double bulletMs = scene.TakeBulletMs();
        if (step < pourSteps) {
            times.pour.Add(ms, bulletMs, pourSteps);
        } else if (step >= kSteps - kSettledSteps) {
            times.settled.Add(ms, bulletMs, kSettledSteps);
        }
    }
    times.asleep = scene.CountAsleep();
    return times;
}

// Reports milliseconds per step while pouring and once settled (all, and inside Bullet's step),
// the share the rest adds to Bullet's step, and how many pieces sleep at the end.
template <class Scene>
void BM_Pour(benchmark::State& state) {
    const std::vector<Piece> pieces = PourOrder(static_cast<int>(state.range(0)));
    PourTimes total;
    for (auto _ : state) {
        const PourTimes times = Pour<Scene>(pieces);
        total.pour.Add(times.pour.totalMs, times.pour.bulletMs, 1);
        total.settled.Add(times.settled.totalMs, times.settled.bulletMs, 1);
        total.asleep = times.asleep;
    }
    using benchmark::Counter;
    auto average = [&](double value) { return Counter(value, Counter::kAvgIterations); };
    state.counters["pour_ms"] = average(total.pour.totalMs);
    state.counters["pour_bullet_ms"] = average(total.pour.bulletMs);
    state.counters["pour_extra_%"] = 100.0 * (total.pour.totalMs / total.pour.bulletMs - 1.0);
    state.counters["settled_ms"] = average(total.settled.totalMs);
    state.counters["settled_bullet_ms"] = average(total.settled.bulletMs);
    state.counters["settled_extra_%"] =
        100.0 * (total.settled.totalMs / total.settled.bulletMs - 1.0);
    state.counters["asleep"] = total.asleep;
}

BENCHMARK_TEMPLATE(BM_Pour, BareBulletScene)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pour, EngineScene<Pieces::Plain>)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pour, EngineScene<Pieces::WithBehaviour>)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pour, EngineScene<Pieces::Listening>)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
