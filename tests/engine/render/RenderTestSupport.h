#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/OffscreenWindow.h"
#include "support/TempFolder.h"

namespace render_test {

// Real frames through OpenGL with SDL's offscreen driver (Mesa, no display), into a hidden
// 320 x 240 window. A machine without GL fails these tests unless CRATELOFT_ALLOW_NO_GL is set,
// which turns them into skips.
class GlTest : public testing_support::EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        engine::WindowedRendering added;
        testing_support::OpenOffscreenWindow(GetEngine(), kWidth, kHeight, added);
        m_render = added.render;
        m_window = added.window;
    }

    // Renders a frame, writes it as PNG and reads the file back (rows from the top).
    std::shared_ptr<engine::Texture> RenderToPng() {
        Frames(1);
        engine::PixelImage frame;
        EXPECT_TRUE(m_render->CaptureFrame(frame));
        const std::filesystem::path file = m_output / "frame.png";
        EXPECT_TRUE(engine::WritePng(file, frame));
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        auto decoded = engine::DecodeTexture(bytes, "frame");
        EXPECT_TRUE(decoded.Ok()) << decoded.ErrorText();
        return decoded ? *decoded : nullptr;
    }

    engine::RenderSystem* m_render = nullptr;
    engine::WindowSystem* m_window = nullptr;
    testing_support::TempFolder m_output;
};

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

// The named channel clearly leads the other two.
inline ::testing::AssertionResult Dominated(const engine::Color32& pixel, char channel) {
    const int r = pixel.r, g = pixel.g, b = pixel.b;
    const int lead = channel == 'r'   ? r - std::max(g, b)
                     : channel == 'g' ? g - std::max(r, b)
                                      : b - std::max(r, g);
    if (lead > 60) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << r << ", " << g << ", " << b << ") is not mostly " << channel;
}

}  // namespace render_test
