/*
 * Pops the screen stack for a page's back control and backdrop, and does nothing while no
 * ScreenManager instance exists.
 */
#include "game/screens/Screen.h"

#include "game/screens/ScreenManager.h"

namespace QvUserInterface {

void Screen::OnBackPressed() {
    if (ScreenManager* stack = ScreenManager::Instance()) {
        stack->PopScreen();
    }
}

void Screen::OnBlackClicked() {
    if (ScreenManager* stack = ScreenManager::Instance()) {
        stack->PopScreen();
    }
}

}  // namespace QvUserInterface
