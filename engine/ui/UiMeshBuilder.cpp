/*
 * Collects one graphic's triangles at the end of a shared draw list and closes them as one item.
 * The constructor notes where the vertices start, the Add methods all end in AddVertex, and Finish
 * counts what was added. The run must be contiguous, so two builders must not add to one list in
 * turns. Clip and texture count as they stand at Finish, while a colour applies only to vertices
 * added after it is set.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <cstddef>

namespace engine {

UiMeshBuilder::UiMeshBuilder(UiDrawList& list, const Matrix4x4& localToScreen, const Rect& rect,
                             Color color, float canvasScale, Object* source)
    : m_list(list),
      m_localToScreen(localToScreen),
      m_rect(rect),
      m_color(color),
      m_canvasScale(canvasScale) {
    m_item.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
    m_item.source = source;
}

UiMeshBuilder::~UiMeshBuilder() {
    Finish();
}

void UiMeshBuilder::AddQuad(const Rect& local, Vector2 uvBottomLeft, Vector2 uvTopRight) {
    const UiLocalVertex bottomLeft{{local.xMin(), local.yMin()}, uvBottomLeft};
    const UiLocalVertex topLeft{{local.xMin(), local.yMax()}, {uvBottomLeft.x, uvTopRight.y}};
    const UiLocalVertex topRight{{local.xMax(), local.yMax()}, uvTopRight};
    const UiLocalVertex bottomRight{{local.xMax(), local.yMin()}, {uvTopRight.x, uvBottomLeft.y}};
    AddTriangle(bottomLeft, topLeft, topRight);
    AddTriangle(topRight, bottomRight, bottomLeft);
}

void UiMeshBuilder::AddTriangle(const UiLocalVertex& a, const UiLocalVertex& b,
                                const UiLocalVertex& c) {
    AddVertex(a);
    AddVertex(b);
    AddVertex(c);
}

void UiMeshBuilder::AddFan(std::span<const UiLocalVertex> polygon) {
    // Five points give triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        AddTriangle(polygon[0], polygon[i - 1], polygon[i]);
    }
}

void UiMeshBuilder::Finish() {
    if (m_finished) {
        return;
    }
    // Set first so that the destructor does nothing after an explicit Finish, when m_item may
    // already be moved from.
    m_finished = true;
    m_item.vertexCount = static_cast<std::uint32_t>(m_list.vertices.size()) - m_item.firstVertex;
    if (m_item.vertexCount == 0) {
        return;
    }
    m_item.bounds = Rect::MinMaxRect(m_min.x, m_min.y, m_max.x, m_max.y);
    if (m_item.clip && !m_item.bounds.Overlaps(*m_item.clip)) {
        // Takes the graphic's vertices back out, so the next builder starts where this one did.
        m_list.vertices.resize(m_item.firstVertex);
        return;
    }
    m_list.items.push_back(std::move(m_item));
}

void UiMeshBuilder::AddVertex(const UiLocalVertex& vertex) {
    const Vector4 screen = m_localToScreen * Vector4(vertex.position, 0.0f, 1.0f);
    const Vector2 position{screen.x, screen.y};
    // The first vertex seeds the bounds; starting from the zero defaults would stretch them to the
    // screen origin.
    if (m_list.vertices.size() == m_item.firstVertex) {
        m_min = m_max = position;
    }
    m_min = glm::min(m_min, position);
    m_max = glm::max(m_max, position);
    m_list.vertices.push_back({position, vertex.uv, m_color});
}

}  // namespace engine
