/*
 * Keeps a name and a 32-bit collision mask for each layer, and answers the static LayerMask
 * lookups from the current world's table, or from a built-in one when no world exists. SetIgnore
 * writes the masks of both layers, so Collide gives the same answer in either order. A bad layer
 * reads as an empty name, false or 0, while the setters log an error and change nothing.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// GetName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;

const PhysicsLayers& CurrentLayers() {
    static const PhysicsLayers builtIn;
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->GetLayers() : builtIn;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    m_names[0] = "Default";
    m_names[1] = "TransparentFX";
    m_names[layers::kIgnoreRaycast] = "Ignore Raycast";
    m_names[4] = "Water";
    m_names[5] = "UI";
    m_collides.fill(layers::kAll);
}

const std::string& PhysicsLayers::GetName(int layer) const {
    return IsValid(layer) ? m_names[layer] : kNoName;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Error("Physics: no layer " + std::to_string(layer) + " to name");
        return;
    }
    m_names[layer] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers store an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < layers::kCount; ++layer) {
        if (m_names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

bool PhysicsLayers::Collide(int a, int b) const {
    return IsValid(a) && IsValid(b) && (m_collides[a] >> b & 1u) != 0;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
    if (!IsValid(a) || !IsValid(b)) {
        Log::Error("Physics: layers must be within 0..31");
        return;
    }
    if (ignore) {
        // For layers 3 and 5 this clears bit 5 in mask 3 and bit 3 in mask 5.
        m_collides[a] &= ~(1u << b);
        m_collides[b] &= ~(1u << a);
    } else {
        m_collides[a] |= 1u << b;
        m_collides[b] |= 1u << a;
    }
}

std::uint32_t PhysicsLayers::GetCollisionMask(int layer) const {
    return IsValid(layer) ? m_collides[layer] : 0u;
}

int LayerMask::NameToLayer(std::string_view name) {
    return CurrentLayers().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return CurrentLayers().GetName(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = CurrentLayers().NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace engine
