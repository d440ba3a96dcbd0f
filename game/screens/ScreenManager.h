#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/screens/Screen.h"

namespace QvUserInterface {

// The screen stack: creates pages from their templates as children of one root canvas, keeps
// them in a stack whose top is the page in use, and switches pages by push, replace and pop.
// Pages that leave the stack are switched off at once and destroyed at the end of the frame.
// Each new page is fitted to the screen's safe area (a page template may carry its own
// SafeAreaFitter to choose the edges). A replace on an empty stack acts as a push; a pop on an
// empty stack returns null; an unknown template path or a missing root canvas logs an error and
// creates nothing. Returned pages are valid for the current frame. Main thread.
class ScreenManager final : public QvCore::Utils::MonoSingleton<ScreenManager> {
    ENGINE_COMPONENT(ScreenManager, "QvUserInterface.ScreenManager")
public:
    // Bottom first, top last.
    using ScreenStack = std::vector<engine::Ref<Screen>>;

    ScreenManager() = default;
    // A copy starts with the same canvas and an empty stack.
    ScreenManager(const ScreenManager& other);

    static void Reflect(engine::TypeBuilder<ScreenManager>& t) {
        t.Field("m_canvas", &ScreenManager::m_canvas);
    }

    // The canvas pages are created under; its CanvasScaler, when it has one, gives the
    // reference resolution.
    void SetRootCanvas(engine::Canvas* canvas);
    engine::Canvas* GetCanvas() const { return m_canvas.Get(); }
    // The scaler's reference resolution; zero without a scaler.
    engine::Vector2 GetCanvasRefResolution() const;
    // The size of the root canvas's rectangle, canvas units; zero without a canvas.
    engine::Vector2 GetCanvasResolution() const;

    const ScreenStack& GetScreenStack() const { return m_screenStack; }
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    // The top page; null when the stack is empty.
    Screen* GetCurrentScreen() const;

    // The Screen at the root of the template at `path`, sharing the template's ownership; null
    // (with an error logged) when the path names no template or its root has no Screen.
    static std::shared_ptr<const Screen> GetScreenModel(std::string_view path);

    // Pushes a page over the top one, which stays on the stack (switched off when
    // disablePreviousScreen). pushBehind draws the new page beneath the previous one.
    Screen* PushScreen(std::string_view screenDir, bool pushBehind = false,
                       bool disablePreviousScreen = true);
    Screen* PushScreen(const Screen& screen, bool pushBehind = false,
                       bool disablePreviousScreen = true);
    // Puts a page in place of the top one, which is destroyed.
    Screen* ReplaceScreen(std::string_view screenDir, bool pushBehind = false);
    Screen* ReplaceScreen(const Screen& screen, bool pushBehind = false);
    // Destroys pages until the stack holds stackLevel pages (0 empties it), then pushes the new
    // one. When none had to go, the old top stays on the stack, switched off. The path form
    // returns nothing.
    void ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(const Screen& screen, int stackLevel);
    Screen* ReplaceAllScreens(std::string_view screenDir);
    Screen* ReplaceAllScreens(const Screen& screen);
    // Destroys the top page; returns the page now on top, switched on, or null.
    Screen* PopScreen();

private:
    Screen* CreatePage(const Screen& model) const;
    // Takes the top entry off; null when the stack is empty or its page is gone.
    Screen* PopTop();
    static void PlaceBeneath(Screen& page, const Screen& above);
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen, bool disablePreviousScreen);

    engine::Ref<engine::Canvas> m_canvas;
    ScreenStack m_screenStack;
    std::vector<engine::Ref<Screen>> m_screensToDestroy;
};

}  // namespace QvUserInterface
