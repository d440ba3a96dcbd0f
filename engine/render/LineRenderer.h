#pragma once

#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon through a list of points that always faces the camera. Colours go from the start
// value at the first point to the end value at the last, by the share of the line's length
// covered; so do widths, unless a width curve is set: the width at a point is then the curve's
// value at that share (0 at the first point, 1 at the last). Points are world positions, or
// local to the object when not useWorldSpace.
class LineRenderer final : public Renderer {
    ENGINE_COMPONENT(LineRenderer, "LineRenderer")
public:
    LineRenderer() : Renderer(Material::DefaultLine()) {}
    LineRenderer(const LineRenderer& other);
    static void Reflect(TypeBuilder<LineRenderer>& t);

    const std::vector<Vector3>& GetPositions() const { return m_positions; }
    void SetPositions(std::vector<Vector3> positions);
    void SetPosition(std::size_t index, const Vector3& position);
    std::size_t GetPositionCount() const { return m_positions.size(); }

    void SetWidth(float start, float end);
    float GetStartWidth() const { return m_startWidth; }
    float GetEndWidth() const { return m_endWidth; }
    // A curve without keys gives the start and end widths back their say.
    void SetWidthCurve(AnimationCurve curve);
    const AnimationCurve& GetWidthCurve() const { return m_widthCurve; }
    // The drawn width at `share` of the line's length (0 to 1).
    float WidthAt(float share) const;
    void SetColors(const Color& start, const Color& end);
    const Color& GetStartColor() const { return m_startColor; }
    const Color& GetEndColor() const { return m_endColor; }
    bool GetUseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world);
    // Joins the last point back to the first.
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop);

    Bounds GetBounds() const override;
    void CollectDraws(std::vector<DrawItem>& out) override;

private:
    Matrix4x4 Model() const;
    // Each point's share of the line's length; the point count spaces them when it has none.
    static std::vector<float> LengthShares(const std::vector<Vector3>& points);
    std::vector<Vector3> DrawnPoints() const;
    void RebuildMesh();

    std::vector<Vector3> m_positions;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    AnimationCurve m_widthCurve;
    Color m_startColor = Color::White;
    Color m_endColor = Color::White;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    std::shared_ptr<Mesh> m_mesh = Mesh::Create("Line");
    bool m_meshStale = true;
};

}  // namespace engine
