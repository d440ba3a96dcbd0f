#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class PhysicsLayers;

namespace detail {
struct PhysicsScene;
}

// The 3D physics simulation (Bullet) and the 2D trigger overlaps, as an engine system:
// engine.AddSystem<PhysicsWorld>() once at start-up, before the scene is built. Each fixed step
// it follows the transforms that changed, steps the simulation by the engine's fixed delta,
// writes the moving bodies back to their transforms, then delivers trigger and collision
// callbacks. It consumes Transform::HasChanged: the flag of every transform it follows is cleared
// once followed. The same scene stepped the same way gives the same poses. Main thread only.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently made world that still exists, or nullptr.
    static PhysicsWorld* Current();

    void FixedStep(float fixedDeltaTime) override;

    Vector3 GetGravity() const;
    void SetGravity(const Vector3& gravity);
    bool GetQueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    const PhysicsLayers& GetLayers() const;
    void SetLayerName(int layer, std::string name);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    // Brings the simulation up to date with the transforms (done before every step and query).
    void SyncTransforms();

    detail::PhysicsScene& GetScene() { return *m_scene; }

private:
    std::unique_ptr<detail::PhysicsScene> m_scene;
};

}  // namespace engine
