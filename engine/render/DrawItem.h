#pragma once

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// How a mesh's vertices are placed on screen.
enum class VertexMode : std::uint8_t {
    Mesh,       // model space through the instance's model matrix
    Billboard,  // around each vertex, facing the camera: the normal's xy is the corner offset in
                // world units
    Line,       // a ribbon facing the camera: the normal is the line's tangent scaled to half the
                // width; uv.y is the side (0 or 1)
};

// One thing to draw this frame, as a renderer hands it over. The pointers stay valid until the
// frame has been submitted.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // the material's main texture or a sprite's
    VertexMode mode = VertexMode::Mesh;
    Matrix4x4 model{};
    Color color = Color::White;  // multiplies the material's colour
    Bounds worldBounds{};
    int sortingOrder = 0;
    int layer = 0;
};

}  // namespace engine
