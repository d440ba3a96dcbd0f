#include "engine/render/RenderBackend.h"

namespace engine {

void NullRenderBackend::DrawFrame(const FramePlan& plan) {
    (void)plan;
    ++m_frames;
}

bool NullRenderBackend::ReadLastFrame(Bitmap& out) {
    out = Bitmap{};
    return false;
}

}  // namespace engine
