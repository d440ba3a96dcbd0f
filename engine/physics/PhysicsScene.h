#pragma once

#include "engine/physics/BulletWorld.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/ProxyRegistry.h"
#include "engine/physics/TriggerTracker2D.h"

namespace engine::detail {

// Everything a physics world holds, in the order it is built (and the reverse it goes in).
struct PhysicsScene {
    PhysicsLayers layers;
    BulletWorld bullet{layers};
    ContactTracker contacts;
    ProxyRegistry registry{bullet, contacts};
    TriggerTracker2D triggers2D{layers};
    bool queriesHitTriggers = true;
};

// The current world's scene, or nullptr (with a warning, once) when there is no world.
PhysicsScene* CurrentScene();

// The current world's registry for a component registered with it, else nullptr.
ProxyRegistry* RegistryOf(bool registered);

}  // namespace engine::detail
