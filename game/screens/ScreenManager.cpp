/*
 * Builds pages from templates under the root canvas and moves them on and off a stack of weak
 * handles. The path forms load a template and pass its Screen on to the matching form that takes
 * one; that form creates the page first, then changes the stack, and ends in DoScreenSwap. The
 * swap switches pages off and on and destroys what was queued in m_screensToDestroy. A failed
 * creation returns before the stack is touched, so the old page stays in use. The canvas must be
 * set, by SetRootCanvas or the m_canvas field, before a page can be made.
 */
#include "game/screens/ScreenManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/resource/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

namespace QvUserInterface {
namespace {

void FitToSafeArea(Screen& page) {
    engine::GameObject& object = *page.GetGameObject();
    if (!object.GetComponent<engine::SafeAreaFitter>()) {
        object.AddComponent<engine::SafeAreaFitter>();
    }
}

}  // namespace

// The stack and the destroy queue are left empty: copied handles would let two managers switch and
// destroy the same pages.
ScreenManager::ScreenManager(const ScreenManager& other)
    : MonoSingleton(other), m_canvas(other.m_canvas) {}

void ScreenManager::SetRootCanvas(engine::Canvas* canvas) {
    m_canvas = canvas;
}

engine::Vector2 ScreenManager::GetCanvasRefResolution() const {
    const engine::Canvas* canvas = m_canvas.Get();
    const auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    return scaler ? scaler->GetReferenceResolution() : engine::Vector2{};
}

engine::Vector2 ScreenManager::GetCanvasResolution() const {
    const engine::Canvas* canvas = m_canvas.Get();
    const auto* rect = canvas ? engine::RectTransform::Find(*canvas->GetGameObject()) : nullptr;
    return rect ? rect->GetSize() : engine::Vector2{};
}

// Null also when the top page was destroyed elsewhere, so a null result does not prove the stack
// empty.
Screen* ScreenManager::GetCurrentScreen() const {
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

std::shared_ptr<const Screen> ScreenManager::GetScreenModel(std::string_view path) {
    const std::shared_ptr<engine::GameObject> page =
        engine::Resources::Load<engine::GameObject>(path);
    if (!page) {
        return nullptr;
    }
    const Screen* model = page->GetComponent<Screen>();
    if (!model) {
        engine::Log::Error("Template '" + std::string(path) + "' has no Screen at its root");
        return nullptr;
    }
    // The aliasing constructor points at the Screen but shares ownership of the whole template,
    // which keeps the component valid while the caller holds the result.
    return std::shared_ptr<const Screen>(page, model);
}

Screen* ScreenManager::PushScreen(std::string_view screenDir, bool pushBehind,
                                  bool disablePreviousScreen) {
    const std::shared_ptr<const Screen> model = GetScreenModel(screenDir);
    return model ? PushScreen(*model, pushBehind, disablePreviousScreen) : nullptr;
}

Screen* ScreenManager::PushScreen(const Screen& screen, bool pushBehind,
                                  bool disablePreviousScreen) {
    Screen* page = CreatePage(screen);
    if (!page) {
        return nullptr;
    }
    // Read before the new page goes on the stack; afterwards this call would return the new page
    // itself.
    Screen* prev = GetCurrentScreen();
    m_screenStack.emplace_back(page);
    // Only the drawing order changes here: the new page is the top of the stack either way.
    if (pushBehind && prev) {
        PlaceBeneath(*page, *prev);
    }
    DoScreenSwap(prev, page, disablePreviousScreen);
    return page;
}

Screen* ScreenManager::ReplaceScreen(std::string_view screenDir, bool pushBehind) {
    const std::shared_ptr<const Screen> model = GetScreenModel(screenDir);
    return model ? ReplaceScreen(*model, pushBehind) : nullptr;
}

Screen* ScreenManager::ReplaceScreen(const Screen& screen, bool pushBehind) {
    Screen* page = CreatePage(screen);
    if (!page) {
        return nullptr;
    }
    Screen* prev = PopTop();
    if (prev) {
        if (pushBehind) {
            PlaceBeneath(*page, *prev);
        }
        // Queued rather than destroyed here, because the swap below still has to switch the page
        // off.
        m_screensToDestroy.emplace_back(prev);
    }
    m_screenStack.emplace_back(page);
    DoScreenSwap(prev, page, true);
    return page;
}

void ScreenManager::ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel) {
    if (const std::shared_ptr<const Screen> model = GetScreenModel(screenDir)) {
        ReplaceScreenAtStackLevel(*model, stackLevel);
    }
}

// Negative levels count as 0. With four pages and stackLevel 1, three pages are queued and the
// stack ends with two: the old bottom page and the new one.
Screen* ScreenManager::ReplaceScreenAtStackLevel(const Screen& screen, int stackLevel) {
    Screen* page = CreatePage(screen);
    if (!page) {
        return nullptr;
    }
    // Taken before the loop, since the page in use is the one the swap must switch off, whichever
    // pages the loop removes.
    Screen* prev = GetCurrentScreen();
    const std::size_t keep = static_cast<std::size_t>(std::max(stackLevel, 0));
    while (m_screenStack.size() > keep) {
        // An entry whose page is already gone gives an empty handle, which DoScreenSwap skips.
        m_screensToDestroy.emplace_back(PopTop());
    }
    m_screenStack.emplace_back(page);
    DoScreenSwap(prev, page, true);
    return page;
}

Screen* ScreenManager::ReplaceAllScreens(std::string_view screenDir) {
    const std::shared_ptr<const Screen> model = GetScreenModel(screenDir);
    return model ? ReplaceAllScreens(*model) : nullptr;
}

Screen* ScreenManager::ReplaceAllScreens(const Screen& screen) {
    return ReplaceScreenAtStackLevel(screen, 0);
}

Screen* ScreenManager::PopScreen() {
    if (m_screenStack.empty()) {
        return nullptr;
    }
    Screen* prev = PopTop();
    m_screensToDestroy.emplace_back(prev);
    Screen* next = GetCurrentScreen();
    DoScreenSwap(prev, next, true);
    return next;
}

Screen* ScreenManager::CreatePage(const Screen& model) const {
    engine::Canvas* canvas = m_canvas.Get();
    if (!canvas) {
        engine::Log::Error("ScreenManager has no root canvas; page '" +
                           model.GetGameObject()->GetName() + "' not created");
        return nullptr;
    }
    Screen* page = engine::Instantiate(model, canvas->GetTransform());
    FitToSafeArea(*page);
    return page;
}

Screen* ScreenManager::PopTop() {
    if (m_screenStack.empty()) {
        return nullptr;
    }
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

// Takes the other page's place among the canvas's children, so that page comes later and is drawn
// on top. The index only makes sense between siblings, which CreatePage ensures by parenting pages
// to the root canvas.
void ScreenManager::PlaceBeneath(Screen& page, const Screen& above) {
    page.GetTransform()->SetSiblingIndex(above.GetTransform()->GetSiblingIndex());
}

void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* newScreen,
                                 bool disablePreviousScreen) {
    if (prevScreen) {
        // With disablePreviousScreen false the previous page is actively switched on, not just
        // left as it was.
        prevScreen->GetGameObject()->SetActive(!disablePreviousScreen);
    }
    if (newScreen) {
        newScreen->GetGameObject()->SetActive(true);
    }
    // Runs after the switching, so a leaving page is already off while it waits for its
    // destruction.
    for (const engine::Ref<Screen>& page : m_screensToDestroy) {
        if (Screen* leaving = page.Get()) {
            engine::Destroy(leaving->GetGameObject());
        }
    }
    m_screensToDestroy.clear();
}

}  // namespace QvUserInterface
