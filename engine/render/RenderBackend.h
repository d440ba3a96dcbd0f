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
};

// Draws nothing and needs no display: the headless run. Remembers the last plan's size.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(Vector2Int surfaceSize = {1280, 720}) : m_size(surfaceSize) {}

    Vector2Int GetSurfaceSize() const override { return m_size; }
    void SetSurfaceSize(Vector2Int size) { m_size = size; }
    void DrawFrame(const FramePlan& plan) override;
    // Always false: a null frame has no pixels.
    bool ReadLastFrame(PixelImage& out) override;

    int GetFramesDrawn() const { return m_frames; }

private:
    Vector2Int m_size;
    int m_frames = 0;
};

}  // namespace engine
