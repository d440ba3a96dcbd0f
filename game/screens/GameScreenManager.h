#pragma once

#include <string_view>

#include "game/screens/Screen.h"

// The game's pages.
enum class ScreenID {
    NONE = 0,
    START_SCREEN = 1,
    GAME_SCREEN = 2,
    LEVEL_COMPLETE = 3,
    GAME_OVER = 4,
    LEVEL_SELECT = 5,
    STAGE_COMPLETE = 6,
    SELECT_CONTAINER = 7,
    POURING = 8,
    BRUSHING = 9,
};

// The game's front of the screen stack: names pages by ScreenID and maps each to its template
// path. Every call works on the ScreenManager instance and returns what it returns. Main thread.
class GameScreenManager {
public:
    // The template path of a page; "NONE" (no template) for ScreenID::NONE and unknown values.
    static std::string_view GetScreenDir(ScreenID screen);

    // Always switches the previous page off.
    static QvUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind = false);
    static QvUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind = false);
    static QvUserInterface::Screen* PopScreen();
};
