#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

// The built-in shapes, centred on the origin: a unit cube; a sphere of diameter 1; a cylinder
// and a capsule of height 2 and radius 0.5 along Y; a 10 x 10 plane in XZ facing up; a unit
// quad in XY facing -Z (towards a camera that looks along +Z).
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

// A fresh mesh of the shape.
std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type);
// The one shared mesh of each shape (built on first use).
const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type);

// A new active object with a MeshFilter holding the shared shape and a default MeshRenderer.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);

}  // namespace engine
