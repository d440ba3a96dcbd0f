/*
 * Render backend that draws nothing, counts frames and has no image to return.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

void NullRenderBackend::DrawFrame(const FramePlan& plan) {
    (void)plan;
    ++m_frames;
}

bool NullRenderBackend::ReadLastFrame(PixelImage& out) {
    out = PixelImage{};
    return false;
}

}  // namespace engine
