/*
 * Maps screen identifiers to prefab paths and forwards push, replace and pop to the shared screen
 * stack. The three forwarding calls return null when there is no stack.
 */
#include "game/screens/GameScreenManager.h"

#include <array>

#include "game/screens/ScreenManager.h"

namespace {

// Indexed by the numeric value of ScreenID, so the entries must stay in the enumeration's order.
constexpr std::array<std::string_view, 10> kScreenDir = {
    "NONE",
    "Prefabs/Screens/StartScreen",
    "Prefabs/Screens/GameScreen",
    "Prefabs/Screens/LevelCompleteScreen",
    "Prefabs/Screens/GameOverScreen",
    "Prefabs/Screens/LevelSelectScreen",
    "Prefabs/Screens/StageCompleteScreen",
    "Prefabs/Screens/SelectContainerScreen",
    "Prefabs/Screens/PouringScreen",
    "Prefabs/Screens/BrushingScreen",
};

using QvUserInterface::ScreenManager;

// Null while the application quits.
ScreenManager* Stack() {
    return ScreenManager::Instance();
}

}  // namespace

std::string_view GameScreenManager::GetScreenDir(ScreenID screen) {
    const auto index = static_cast<std::size_t>(screen);
    // A value outside the table falls back to the first entry: the slots run from 0 to 9, so 10
    // gives "NONE", as does a negative value, which becomes a huge index.
    return index < kScreenDir.size() ? kScreenDir[index] : kScreenDir[0];
}

QvUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    ScreenManager* stack = Stack();
    return stack ? stack->PushScreen(GetScreenDir(screen), pushBehind, true) : nullptr;
}

QvUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    ScreenManager* stack = Stack();
    return stack ? stack->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

QvUserInterface::Screen* GameScreenManager::PopScreen() {
    ScreenManager* stack = Stack();
    return stack ? stack->PopScreen() : nullptr;
}
