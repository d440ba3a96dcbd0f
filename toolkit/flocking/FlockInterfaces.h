#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"

namespace QvGameplay {

// The leader's movement, supplied by the game (a character or vehicle controller component).
class IFlockLead {
public:
    virtual ~IFlockLead() = default;
    virtual engine::Vector3 GetVelocity() = 0;
    virtual engine::Transform* GetTransform() = 0;
};

// Receives an agent's velocity every frame (a component of the game's).
class IFlockableAgent {
public:
    virtual ~IFlockableAgent() = default;
    virtual void SetVelocity(const engine::Vector3& velocity) = 0;
    virtual engine::Vector3 GetCurrentVelocity() = 0;
};

}  // namespace QvGameplay
