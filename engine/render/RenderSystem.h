#pragma once

#include <memory>
#include <vector>

#include "engine/render/FrameBuilder.h"
#include "engine/render/FramePlan.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// Draws the scene every frame: particle effects advance after Update; at Render the enabled
// cameras' views are planned (FrameBuilder) and handed to the back-end. A run that looks at only
// a few frames (a test of a long play in software rendering) can draw just those. Main thread.
class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    // The current engine's render system; nullptr when there is no engine or it has none.
    static RenderSystem* Find();

    void AfterUpdate() override;
    void Render() override;

    // Whether Render draws the frame (true by default). When false, only DrawNow draws.
    void SetDrawsEveryFrame(bool drawsEveryFrame) { m_drawsEveryFrame = drawsEveryFrame; }
    // Plans and draws the scene as it stands now.
    void DrawNow();

    RenderBackend& GetBackend() { return *m_backend; }
    Vector2Int GetSurfaceSize() const { return m_backend->GetSurfaceSize(); }
    RenderSettings& GetSettings() { return m_settings; }
    void AddGrabPass(GrabPassSettings settings) { m_grabPasses.push_back(std::move(settings)); }
    const std::vector<GrabPassSettings>& GetGrabPasses() const { return m_grabPasses; }

    // The plan of the last frame drawn.
    const FramePlan& GetLastPlan() const { return m_plan; }
    // The last frame's pixels (RGB rows from the top); false headless or before the first frame.
    bool CaptureFrame(PixelImage& out) { return m_backend->ReadLastFrame(out); }

private:
    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    std::vector<GrabPassSettings> m_grabPasses;
    FrameBuilder m_builder;
    FramePlan m_plan;
    bool m_drawsEveryFrame = true;
};

}  // namespace engine
