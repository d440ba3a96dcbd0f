#pragma once

#include <string_view>

namespace engine {
class PhysicsLayers;
}

// The physics layers the game's scenes use: each layer's name, index and bit mask.
struct Layers {
#define GAME_LAYER(Name, Text, Index)              \
    static constexpr std::string_view Name = Text; \
    static constexpr int Name##_INDEX = Index;     \
    static constexpr int Name##_MASK = 1 << Index;

    GAME_LAYER(DEFAULT, "Default", 0)
    GAME_LAYER(TRANSPARENT_FX, "TransparentFX", 1)
    GAME_LAYER(IGNORE_RAYCAST, "Ignore Raycast", 2)
    GAME_LAYER(WATER, "Water", 4)
    GAME_LAYER(UI, "UI", 5)
    GAME_LAYER(SHELF_RAYCAST_COLLIDER, "ShelfRaycastCollider", 6)
    GAME_LAYER(POST_PROCESSING, "PostProcessing", 8)
    GAME_LAYER(ITEM, "Item", 9)
    GAME_LAYER(COUNTER, "Counter", 11)
    GAME_LAYER(CONTAINER, "Container", 12)
    GAME_LAYER(CONTAINER_TRIGGER, "ContainerTrigger", 13)
    GAME_LAYER(POURER, "Pourer", 14)
    GAME_LAYER(FAKE_SHELF, "FakeShelf", 15)
#undef GAME_LAYER

    // Gives the game's own layers (6 and up) their names in a physics world.
    static void NamePhysicsLayers(engine::PhysicsLayers& layers);
};

// The object tags the game relies on.
struct Tags {
    static constexpr std::string_view UNTAGGED = "Untagged";
    static constexpr std::string_view RESPAWN = "Respawn";
    static constexpr std::string_view FINISH = "Finish";
    static constexpr std::string_view EDITOR_ONLY = "EditorOnly";
    static constexpr std::string_view MAIN_CAMERA = "MainCamera";
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view GAME_CONTROLLER = "GameController";
    static constexpr std::string_view BIN = "Bin";
};
