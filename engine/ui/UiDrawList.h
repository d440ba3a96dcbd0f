#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiTexture.h"

namespace engine {

// One corner of an interface triangle: screen pixels from the bottom-left (y up), texture
// coordinates (see UiTexture) and a straight-alpha colour that multiplies the texel.
struct UiVertex {
    Vector2 position{};
    Vector2 uv{};
    Color color{};
};

// What one graphic draws: a run of whole triangles of its list's vertices, with one texture
// (nullptr: untextured, the vertex colour alone).
struct UiDrawItem {
    UiTexturePtr texture;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // a multiple of 3
    Rect bounds;                    // screen pixels covered by the triangles
    std::optional<Rect> clip;       // screen pixels outside which nothing is drawn
    Ref<Object> source;             // the graphic that made it
};

// What one canvas draws, in painter's order: later items cover earlier ones. Fills, rotation,
// scale, canvas-group alpha and transition tints are already applied to the vertices.
struct UiDrawList {
    Ref<Object> canvas;
    int sortingOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<UiDrawItem> items;
};

}  // namespace engine
