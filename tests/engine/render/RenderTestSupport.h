#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineTest.h"

namespace render_test {

// A fresh engine with a headless render system drawing into an 800 x 600 surface.
class HeadlessRenderTest : public testing_support::EngineTest {
protected:
    static constexpr engine::Vector2Int kSurface{800, 600};

    HeadlessRenderTest()
        : m_render(GetEngine().AddSystem<engine::RenderSystem>(
              std::make_unique<engine::NullRenderBackend>(kSurface))) {}

    engine::RenderSystem& GetRender() { return m_render; }

private:
    engine::RenderSystem& m_render;
};

}  // namespace render_test
