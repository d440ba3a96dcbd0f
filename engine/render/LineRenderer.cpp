/*
 * Turns a list of points into a strip of quads with two vertices per point. Both vertices sit on
 * the point itself, and the normals carry the line's direction scaled to half the width, so
 * widening the strip is left to the draw in line mode. Setters that alter the mesh only mark it
 * stale, and CollectDraws rebuilds it when needed, so several changes between draws cost one
 * rebuild. Bounds are worked out from the points and do not depend on the mesh.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"
#include "engine/render/CameraMath.h"

namespace engine {

// The mesh and its stale flag are not copied: their default initialisers give the copy an empty
// mesh of its own, built at its first draw. With a shared mesh, rebuilding one line would change
// the other.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderer(other),
      m_positions(other.m_positions),
      m_startWidth(other.m_startWidth),
      m_endWidth(other.m_endWidth),
      m_widthCurve(other.m_widthCurve),
      m_startColor(other.m_startColor),
      m_endColor(other.m_endColor),
      m_useWorldSpace(other.m_useWorldSpace),
      m_loop(other.m_loop) {}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    m_positions = std::move(positions);
    m_meshStale = true;
}

void LineRenderer::SetPosition(std::size_t index, const Vector3& position) {
    // An index past the end is ignored; the list does not grow.
    if (index < m_positions.size()) {
        m_positions[index] = position;
        m_meshStale = true;
    }
}

void LineRenderer::SetWidth(float start, float end) {
    m_startWidth = start;
    m_endWidth = end;
    m_meshStale = true;
}

void LineRenderer::SetWidthCurve(AnimationCurve curve) {
    m_widthCurve = std::move(curve);
    m_meshStale = true;
}

float LineRenderer::WidthAt(float share) const {
    return m_widthCurve.length() > 0 ? m_widthCurve.Evaluate(share)
                                     : Lerp(m_startWidth, m_endWidth, share);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    m_startColor = start;
    m_endColor = end;
    m_meshStale = true;
}

void LineRenderer::SetUseWorldSpace(bool world) {
    // The mesh stays valid because it stores the points as given; only the matrix chosen in Model
    // changes.
    m_useWorldSpace = world;
}

void LineRenderer::SetLoop(bool loop) {
    m_loop = loop;
    m_meshStale = true;
}

Matrix4x4 LineRenderer::Model() const {
    return m_useWorldSpace ? Matrix4x4(1.0f) : GetTransform()->GetLocalToWorldMatrix();
}

std::vector<Vector3> LineRenderer::DrawnPoints() const {
    std::vector<Vector3> points = m_positions;
    // Points A, B, C become A, B, C, A. Two points are left open, as closing them would only
    // retrace the same segment.
    if (m_loop && points.size() > 2) {
        points.push_back(points.front());
    }
    return points;
}

std::vector<float> LineRenderer::LengthShares(const std::vector<Vector3>& points) {
    std::vector<float> shares(points.size(), 0.0f);
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Distance(points[i - 1], points[i]);
        shares[i] = length;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Segments of length 1 and 3 give shares 0, 0.25 and 1. If all points coincide, three of
        // them get 0, 0.5 and 1, which avoids dividing by zero.
        shares[i] = length > 0.0f ? shares[i] / length
                                  : static_cast<float>(i) / static_cast<float>(points.size() - 1);
    }
    return shares;
}

void LineRenderer::RebuildMesh() {
    const std::vector<Vector3> points = DrawnPoints();
    const std::vector<float> shares = LengthShares(points);
    std::vector<Vector3> vertices;
    std::vector<Vector3> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count && count >= 2; ++i) {
        const float t = shares[i];
        const Vector3 before = points[i > 0 ? i - 1 : i];
        const Vector3 after = points[i + 1 < count ? i + 1 : i];
        // An inner point takes the direction between its two neighbours, so a corner is split
        // evenly between equal segments; an end point uses its single segment. A width of 0.1
        // gives a vector of length 0.05.
        const Vector3 tangent = Normalized(after - before) * (WidthAt(t) * 0.5f);
        const Color color = Lerp(m_startColor, m_endColor, t);
        // The second uv coordinate is what tells the two coinciding vertices apart.
        for (float side : {0.0f, 1.0f}) {
            vertices.push_back(points[i]);
            tangents.push_back(tangent);
            uv.push_back({t, side});
            colors.push_back(color);
        }
        if (i > 0) {
            const auto last = static_cast<std::uint32_t>(vertices.size() - 1);
            // Joins this pair to the previous one. At the second point last is 3, giving triangles
            // 0, 2, 3 and 0, 3, 1.
            triangles.insert(triangles.end(), {last - 3, last - 1, last, last - 3, last, last - 2});
        }
    }
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetNormals(std::move(tangents));
    m_mesh->SetUv(std::move(uv));
    m_mesh->SetColors(std::move(colors));
    m_mesh->SetTriangles(std::move(triangles));
    m_meshStale = false;
}

Bounds LineRenderer::GetBounds() const {
    const Matrix4x4 model = Model();
    if (m_positions.empty()) {
        // Without points the box is empty and sits at the model's origin.
        return Bounds(Vector3(model[3]), vec3::zero);
    }
    const std::vector<Vector3> points = DrawnPoints();
    const std::vector<float> shares = LengthShares(points);
    Bounds local(points.front(), vec3::zero);
    float widest = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        local.Encapsulate(points[i]);
        widest = std::max(widest, WidthAt(shares[i]));
    }
    // The points alone have no thickness, so the widest width is added, before the transform so
    // that it scales with the object.
    local.Expand(widest);
    return TransformBounds(model, local);
}

void LineRenderer::CollectDraws(std::vector<DrawItem>& out) {
    if (m_positions.size() < 2 || !sharedMaterial()) {
        return;
    }
    if (m_meshStale) {
        RebuildMesh();
    }
    // Matrix and bounds are taken afresh on each call, so moving the object needs no rebuild.
    DrawItem item = MakeItem(*m_mesh, Model(), GetBounds());
    item.mode = VertexMode::Line;
    out.push_back(item);
}

}  // namespace engine
