#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The names of the 32 object layers and which pairs of layers collide (all pairs at first).
// Layers 0, 1, 2, 4 and 5 are named "Default", "TransparentFX", "Ignore Raycast", "Water" and
// "UI"; the others are unnamed until the game names them.
class PhysicsLayers {
public:
    PhysicsLayers();

    // "" for an unnamed or out-of-range layer.
    const std::string& GetName(int layer) const;
    void SetName(int layer, std::string name);
    // The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;

    bool Collide(int a, int b) const;
    void SetIgnore(int a, int b, bool ignore);
    // Bit n is set when layer n collides with `layer`.
    std::uint32_t GetCollisionMask(int layer) const;

    static bool IsValid(int layer) { return layer >= 0 && layer < layers::kCount; }

private:
    std::array<std::string, layers::kCount> m_names;
    std::array<std::uint32_t, layers::kCount> m_collides;
};

// Layer names and masks as the game asks for them, from the current physics world (the built-in
// names when there is none).
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
