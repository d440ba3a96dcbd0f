/*
 * Runs the engine's physics step and passes settings on to the scene, which holds the Bullet
 * world, the registry, the contacts and the 2D triggers. The latest world built is kept in a
 * file-level pointer, through which the detail helpers find the scene without being handed a
 * world. With no world they return null, and the warning is logged once, not on each call.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

constexpr float kEarthGravity = -9.81f;

PhysicsWorld* g_currentWorld = nullptr;

}  // namespace

namespace detail {

PhysicsScene* CurrentScene() {
    if (g_currentWorld) {
        return &g_currentWorld->GetScene();
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Physics: no PhysicsWorld has been added to the engine; nothing simulates");
    }
    return nullptr;
}

// An unregistered caller gets null before CurrentScene is asked, so it cannot set off the warning.
ProxyRegistry* RegistryOf(bool registered) {
    PhysicsScene* scene = registered ? CurrentScene() : nullptr;
    return scene ? &scene->registry : nullptr;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld() : m_scene(std::make_unique<detail::PhysicsScene>()) {
    m_scene->bullet.World().setGravity(btVector3(0.0f, kEarthGravity, 0.0f));
    g_currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    m_scene.reset();
    // A newer world may have taken over the pointer; destroying an older one must leave it alone.
    if (g_currentWorld == this) {
        g_currentWorld = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_currentWorld;
}

// The order matters: poses reach the transforms before Dispatch, so callbacks read this step's
// result, and ReleaseRemoved follows Dispatch to free the records that callbacks unregistered.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    if (fixedDeltaTime <= 0.0f) {
        return;
    }
    detail::PhysicsScene& scene = *m_scene;
    scene.registry.Synchronise();
    scene.registry.SetStepLength(fixedDeltaTime);
    scene.registry.ApplyMoves();
    scene.bullet.Step(fixedDeltaTime);
    scene.registry.SettleMovedObjects();
    scene.registry.WriteBack();
    scene.contacts.Collect(scene.bullet.Dispatcher(), scene.registry.GetStillSteps());
    scene.contacts.Dispatch();
    scene.registry.ReleaseRemoved();
    scene.triggers2D.Step();
}

Vector3 PhysicsWorld::GetGravity() const {
    return detail::FromBullet(m_scene->bullet.World().getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_scene->bullet.World().setGravity(detail::ToBullet(gravity));
}

bool PhysicsWorld::GetQueriesHitTriggers() const {
    return m_scene->queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    m_scene->queriesHitTriggers = hit;
}

const PhysicsLayers& PhysicsWorld::GetLayers() const {
    return m_scene->layers;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    m_scene->layers.SetName(layer, std::move(name));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Collide equal to ignore means a real change: ignoring layers that collide compares true with
    // true and refilters, while ignoring them again compares false with true and skips that work.
    const bool changes = PhysicsLayers::IsValid(a) && PhysicsLayers::IsValid(b) &&
                         m_scene->layers.Collide(a, b) == ignore;
    m_scene->layers.SetIgnore(a, b, ignore);
    if (changes) {
        m_scene->bullet.RefilterAll();
    }
}

void PhysicsWorld::SyncTransforms() {
    m_scene->registry.Synchronise();
}

}  // namespace engine
