#pragma once

#include "engine/math/Vector.h"
#include "engine/render/FramePlan.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Where frames go: a GPU (GL) or nowhere (null, headless). Main thread.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The size in pixels of what frames are drawn into.
    virtual Vector2Int GetSurfaceSize() const = 0;
    // Draws one frame's plan and shows it.
    virtual void DrawFrame(const FramePlan& plan) = 0;
    // The last frame drawn, as RGB rows from the top; false when there is none to read.
    virtual bool ReadLastFrame(PixelImage& out) = 0;
    // False when frames need no plan (DrawFrame then gets an empty one).
    virtual bool UsesPlans() const { return true; }
};

// Draws nothing and needs no display: the headless run, which skips planning, and tests and
// benchmarks of the planning, which keep it.
class NullRenderBackend final : public RenderBackend {
public:
    enum class Plans { Build, Skip };

    explicit NullRenderBackend(Vector2Int surfaceSize = {1280, 720}, Plans plans = Plans::Build)
        : m_size(surfaceSize), m_plans(plans) {}

    Vector2Int GetSurfaceSize() const override { return m_size; }
    bool UsesPlans() const override { return m_plans == Plans::Build; }
    void SetSurfaceSize(Vector2Int size) { m_size = size; }
    void DrawFrame(const FramePlan& plan) override;
    // Always false: a null frame has no pixels.
    bool ReadLastFrame(PixelImage& out) override;

    int GetFramesDrawn() const { return m_frames; }

private:
    Vector2Int m_size;
    Plans m_plans;
    int m_frames = 0;
};

}  // namespace engine
