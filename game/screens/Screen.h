#pragma once

#include "core/utils/BaseBehaviour.h"

namespace QvUserInterface {

// A full-screen page: the component at the root of every page template. The screen stack
// (ScreenManager) creates, switches and destroys pages. Main thread.
class Screen : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Screen, "QvUserInterface.Screen")
public:
    Screen() = default;
    Screen(const Screen& other) : BaseBehaviour(other) {}

    // For a page's back control; pops the screen stack.
    virtual void OnBackPressed();
    // For a press on a page's backdrop; pops the screen stack.
    virtual void OnBlackClicked();
};

}  // namespace QvUserInterface
