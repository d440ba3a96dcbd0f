/*
 * Turns the active renderers' draw items into a frame plan of camera passes, steps, batches and
 * instances. Items are collected once per frame; each camera then culls them, picks levels of
 * detail and sorts its visible indices into draw steps. m_distance and m_mesh run parallel to
 * m_items but are rewritten for each camera, so a camera's steps must be finished before the next
 * one is planned. Batches and instances go into arrays shared by the whole plan, and steps refer
 * to them by index.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

bool OnLayer(std::uint32_t mask, int layer) {
    // The layer must be within 0 to 31, as a shift outside the mask's width is undefined.
    return (mask >> layer) & 1u;
}

FrameLighting Lighting(const RenderSettings& settings) {
    FrameLighting lighting;
    lighting.ambientSky = settings.ambientSky;
    lighting.ambientGround = settings.ambientGround;
    if (const Light* sun = Light::GetSun()) {
        lighting.direction = sun->GetTransform()->GetForward();
        lighting.color = sun->GetColor() * sun->GetIntensity();
    } else {
        lighting.direction = Normalized(settings.defaultLightDirection);
        lighting.color = settings.defaultLightColor;
    }
    return lighting;
}

// How much of the view's height the box's largest side covers.
float ScreenHeight(const CameraView& view, const Bounds& box, float distance) {
    const float radius = std::max({box.extents.x, box.extents.y, box.extents.z});
    const float halfHeight = view.lens.orthographic
                                 ? view.lens.orthographicSize
                                 : distance * std::tan(view.lens.fieldOfView * 0.5f * kDeg2Rad);
    // With a perspective lens, a centre level with or behind the eye gives no positive height and
    // counts as filling the view. Otherwise a largest extent of 1 at distance 10 and 60 degrees
    // gives 1 / 5.77 = 0.17.
    return halfHeight > 0.0f ? radius / halfHeight : 1.0f;
}

InstanceData Instance(const DrawItem& item) {
    InstanceData data;
    data.model = item.model;
    // The inverse transpose keeps normals perpendicular to their surfaces when the model is scaled
    // unevenly.
    data.normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    data.color = (item.material->GetColor() * item.color).ToVector4();
    return data;
}

}  // namespace

std::tuple<const Material*, const Texture*, const Mesh*, VertexMode> FrameBuilder::BatchKey(
    std::uint32_t index) const {
    const DrawItem& item = m_items[index];
    // Uses the mesh chosen for this camera, not the item's own, so the same mesh at two levels of
    // detail falls into separate batches. Valid only for indices that SelectVisible accepted.
    return {item.material, item.texture, m_mesh[index], item.mode};
}

void FrameBuilder::Build(FramePlan& plan, Vector2Int surfaceSize, const RenderSettings& settings,
                         const std::vector<GrabPassSettings>& grabPasses) {
    plan.Clear();
    plan.surfaceSize = surfaceSize;
    plan.emptyClear = Camera::kSkyColor;
    plan.lighting = Lighting(settings);
    CollectDraws();
    m_cameras = Camera::GetAllCameras();
    // Stable, so cameras of equal depth draw in the order they were enabled.
    std::stable_sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });
    for (const Camera* camera : m_cameras) {
        PlanCamera(plan, *camera, grabPasses);
    }
}

void FrameBuilder::CollectDraws() {
    m_items.clear();
    for (Renderer* renderer : Renderer::GetActiveRenderers()) {
        if (renderer->IsEnabled()) {
            renderer->CollectDraws(m_items);
        }
    }
    // Later steps dereference both pointers without checking. Erasing must come before the two
    // resizes, so that one index fits all three arrays.
    std::erase_if(m_items, [](const DrawItem& item) { return !item.mesh || !item.material; });
    m_distance.resize(m_items.size());
    m_mesh.resize(m_items.size());
}

void FrameBuilder::PlanCamera(FramePlan& plan, const Camera& camera,
                              const std::vector<GrabPassSettings>& grabPasses) {
    const CameraView view = camera.GetView();
    CameraPass& pass = plan.cameras.emplace_back();
    pass.pixelRect = view.pixelRect;
    pass.clearFlags = camera.GetClearFlags();
    pass.background = camera.GetBackgroundColor();
    pass.view = WorldToCameraMatrix(view.position, view.rotation);
    pass.projection = ProjectionMatrix(view.lens, view.Aspect());
    pass.position = view.position;
    pass.forward = view.Forward();
    pass.orthographic = view.lens.orthographic;

    SelectVisible(view, camera.GetCullingMask());
    // Layers claimed by any grab pass are left out of the ordinary steps and drawn only after
    // their grab.
    std::uint32_t grabLayers = 0;
    for (const GrabPassSettings& grab : grabPasses) {
        grabLayers |= grab.layerMask;
    }
    m_opaque.clear();
    m_transparent.clear();
    for (std::uint32_t index : m_visible) {
        const DrawItem& item = m_items[index];
        if (OnLayer(grabLayers, item.layer)) {
            continue;
        }
        (item.material->IsTransparent() ? m_transparent : m_opaque).push_back(index);
    }
    AddDrawStep(plan, pass, m_opaque, false);
    AddDrawStep(plan, pass, m_transparent, true);
    for (const GrabPassSettings& grab : grabPasses) {
        // The grab is recorded even when nothing visible is on its layers. It follows the opaque
        // and transparent steps and the draws of earlier grab passes, so it comes after all of
        // those in the pass. An item on a layer named by two grab passes is drawn in both.
        pass.steps.push_back({PassStep::Kind::Grab, 0, 0, grab.textureName});
        m_grabbed.clear();
        for (std::uint32_t index : m_visible) {
            if (OnLayer(grab.layerMask, m_items[index].layer)) {
                m_grabbed.push_back(index);
            }
        }
        AddDrawStep(plan, pass, m_grabbed, true);
    }
}

void FrameBuilder::SelectVisible(const CameraView& view, std::uint32_t cullingMask) {
    const Frustum frustum = Frustum::FromViewProjection(ViewProjectionMatrix(view));
    const Vector3 forward = view.Forward();
    m_visible.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DrawItem& item = m_items[i];
        if (!OnLayer(cullingMask, item.layer) || !frustum.Intersects(item.worldBounds)) {
            continue;
        }
        const Vector3 offset = item.worldBounds.center - view.position;
        const float depth = Dot(offset, forward);
        // Used only for sorting, so the squared distance will do and saves a root. Orthographic
        // sight lines are parallel, so there depth along the view axis is what counts.
        m_distance[i] = view.lens.orthographic ? depth : Dot(offset, offset);
        m_mesh[i] = item.mesh->GetLods().empty()
                        ? item.mesh
                        : &item.mesh->SelectLod(ScreenHeight(view, item.worldBounds, depth));
        m_visible.push_back(static_cast<std::uint32_t>(i));
    }
}

void FrameBuilder::AddDrawStep(FramePlan& plan, CameraPass& pass, std::vector<std::uint32_t>& items,
                               bool backToFront) {
    if (items.empty()) {
        return;
    }
    // The render queue decides first. Back-to-front items then go by sorting order and farthest
    // first, so that nearer ones blend over those behind; the others are grouped by batch key,
    // which brings equal items together and keeps batches few.
    const auto order = [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem& x = m_items[a];
        const DrawItem& y = m_items[b];
        const int queueX = x.material->GetRenderQueue();
        const int queueY = y.material->GetRenderQueue();
        if (queueX != queueY) {
            return queueX < queueY;
        }
        if (backToFront) {
            if (x.sortingOrder != y.sortingOrder) {
                return x.sortingOrder < y.sortingOrder;
            }
            return m_distance[a] > m_distance[b];
        }
        return BatchKey(a) < BatchKey(b);
    };
    std::stable_sort(items.begin(), items.end(), order);

    PassStep step{PassStep::Kind::Draw, plan.batches.size(), 0, {}};
    for (std::uint32_t index : items) {
        const DrawItem& item = m_items[index];
        // Looked up afresh for every item because push_back may move the batches. While the step
        // has no batch of its own this is null, so it never extends a batch of the step before it.
        DrawBatch* last = step.batchCount > 0 ? &plan.batches.back() : nullptr;
        // Only neighbours merge, since the sorted order must hold: A, B, A sorted by distance
        // makes three batches, while A, A, B grouped by key makes two.
        if (!last || std::make_tuple(last->material, last->texture, last->mesh, last->mode) !=
                         BatchKey(index)) {
            // The batch starts at the current end of the instance array, and its instances follow
            // without a gap because nothing else is appended in between.
            plan.batches.push_back(
                {m_mesh[index], item.material, item.texture, item.mode, plan.instances.size(), 0});
            ++step.batchCount;
            last = &plan.batches.back();
        }
        plan.instances.push_back(Instance(item));
        ++last->instanceCount;
    }
    pass.steps.push_back(step);
}

}  // namespace engine
