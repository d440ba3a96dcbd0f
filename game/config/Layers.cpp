/*
 * Passes the index and name of each of the game's own layers to a physics world; the five layers
 * below index 6 are left out.
 */
#include "game/config/Layers.h"

#include <string>

#include "engine/physics/PhysicsLayers.h"

void Layers::NamePhysicsLayers(engine::PhysicsLayers& layers) {
    const std::pair<int, std::string_view> named[] = {
        {SHELF_RAYCAST_COLLIDER_INDEX, SHELF_RAYCAST_COLLIDER},
        {POST_PROCESSING_INDEX, POST_PROCESSING},
        {ITEM_INDEX, ITEM},
        {COUNTER_INDEX, COUNTER},
        {CONTAINER_INDEX, CONTAINER},
        {CONTAINER_TRIGGER_INDEX, CONTAINER_TRIGGER},
        {POURER_INDEX, POURER},
        {FAKE_SHELF_INDEX, FAKE_SHELF},
    };
    for (const auto& [index, name] : named) {
        // The constants are string views, so an owning string is built for the call.
        layers.SetName(index, std::string(name));
    }
}
