#pragma once

#include <memory>
#include <optional>

#include "engine/codec/Result.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTargets.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

namespace engine {

class GlUiRenderer;

struct GlOptions {
    int msaaSamples = 4;  // 0: no anti-aliasing; clamped to what the driver offers
};

// Draws frames with OpenGL 3.3 into the window: the scene goes into an off-screen target
// (multisampled), batches are drawn instanced, grab steps copy the target into named textures,
// the interface's draw lists (when the engine has a UiSystem) go over the resolved picture,
// laid out for the Screen's size, and the result is copied to the window and shown. Keeps the
// window open while it lives.
class GlRenderBackend final : public RenderBackend {
public:
    static Result<std::unique_ptr<GlRenderBackend>> Create(std::shared_ptr<Window> window,
                                                           const GlOptions& options = {});
    ~GlRenderBackend() override;

    Vector2Int GetSurfaceSize() const override;
    void DrawFrame(const FramePlan& plan) override;
    bool ReadLastFrame(PixelImage& out) override;
    // Waits until the GPU has finished every frame handed to it (benchmarks).
    void Finish();

    const std::shared_ptr<Window>& GetWindow() const { return m_window; }

private:
    GlRenderBackend(std::shared_ptr<Window> window, GlProgram program,
                    std::unique_ptr<GlUiRenderer> ui, int samples);

    void SetFrameUniforms(const FramePlan& plan);
    void DrawCamera(const FramePlan& plan, const CameraPass& camera);
    void Clear(const CameraPass& camera);
    void DrawBatch(const DrawBatch& batch);
    void ApplyMaterialState(const Material& material);
    void BindInstances(std::size_t firstInstance);
    void DrawInterface(Vector2Int surfaceSize);

    std::shared_ptr<Window> m_window;
    GlProgram m_program;
    GlResources m_resources;
    GlTargets m_targets;
    std::unique_ptr<GlUiRenderer> m_ui;
    GLuint m_instanceBuffer = 0;
    bool m_hasFrame = false;
    int m_framesSinceSweep = 0;
};

}  // namespace engine
