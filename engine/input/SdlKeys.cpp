/*
 * Maps SDL key symbols to engine keys. Letters, digits and function keys are translated by their
 * distance from the first of their run, the remaining keys one by one in a switch. The function
 * keeps no state.
 */
#include "engine/input/SdlKeys.h"

#include <SDL.h>

namespace engine {
namespace {

// The result is right only while KeyCode numbers A to Z, Alpha0 to Alpha9 and F1 to F12
// consecutively, in the same order as SDL.
KeyCode Offset(KeyCode first, std::int32_t steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace

KeyCode KeyFromSdl(std::int32_t sdlKey) {
    // SDL letter symbols are the lower-case ASCII codes, so SDLK_c is 99 - 97 = 2 steps after
    // KeyCode::A.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return Offset(KeyCode::A, sdlKey - SDLK_a);
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return Offset(KeyCode::Alpha0, sdlKey - SDLK_0);
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return Offset(KeyCode::F1, sdlKey - SDLK_F1);
    }
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
