#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/RenderSetup.h"

namespace testing_support {

// Opens a hidden window of the given size for real GL frames through SDL's offscreen driver
// (Mesa, no display). Call it from a fixture's SetUp and return when the test is skipped or has
// failed: a machine without GL fails unless CRATELOFT_ALLOW_NO_GL is set, which skips instead.
inline void OpenOffscreenWindow(engine::Engine& engine, int width, int height,
                                engine::WindowedRendering& out) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions window;
    window.width = width;
    window.height = height;
    window.hidden = true;
    auto added = engine::AddWindowedRendering(engine, window);
    if (!added) {
        if (std::getenv("CRATELOFT_ALLOW_NO_GL")) {
            GTEST_SKIP() << "no OpenGL: " << added.ErrorText();
        }
        FAIL() << "no OpenGL 3.3 context through the offscreen driver: " << added.ErrorText();
    }
    out = *added;
}

}  // namespace testing_support
