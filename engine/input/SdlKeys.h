#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine {

// The engine key for an SDL key symbol (SDL_Keycode); None for keys the engine does not report.
// The phone's back key reads as Escape.
KeyCode KeyFromSdl(std::int32_t sdlKey);

}  // namespace engine
