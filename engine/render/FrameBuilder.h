#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Turns the scene's cameras and renderers into a FramePlan: renderers are asked for their draws
// once, then for each enabled camera (by depth) the draws it sees are culled by layer and view,
// given the mesh detail their on-screen size calls for, sorted (opaque ones grouped by material
// and mesh, transparent ones back to front) and merged into instanced batches. Main thread, during
// Render.
class FrameBuilder {
public:
    void Build(FramePlan& plan, Vector2Int surfaceSize, const RenderSettings& settings,
               const std::vector<GrabPassSettings>& grabPasses);

private:
    void CollectDraws();
    void PlanCamera(FramePlan& plan, const Camera& camera,
                    const std::vector<GrabPassSettings>& grabPasses);
    void SelectVisible(const CameraView& view, std::uint32_t cullingMask);
    void AddDrawStep(FramePlan& plan, CameraPass& pass, std::vector<std::uint32_t>& items,
                     bool backToFront);

    std::vector<DrawItem> m_items;
    std::vector<std::uint32_t> m_visible;
    std::vector<std::uint32_t> m_opaque;
    std::vector<std::uint32_t> m_transparent;
    std::vector<std::uint32_t> m_grabbed;
    // Items that can share one instanced call have equal keys.
    std::tuple<const Material*, const Texture*, const Mesh*, VertexMode> BatchKey(
        std::uint32_t index) const;

    std::vector<float> m_distance;    // per item, for the camera being planned
    std::vector<const Mesh*> m_mesh;  // per item: the level of detail the camera draws
    std::vector<Camera*> m_cameras;
};

}  // namespace engine
