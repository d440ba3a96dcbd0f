#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon through a list of points that always faces the camera. Widths and colours go from
// the start values at the first point to the end values at the last. Points are world
// positions, or local to the object when not useWorldSpace.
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
    void RebuildMesh();

    std::vector<Vector3> m_positions;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White;
    Color m_endColor = Color::White;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    std::shared_ptr<Mesh> m_mesh = Mesh::Create("Line");
    bool m_meshStale = true;
};

}  // namespace engine
