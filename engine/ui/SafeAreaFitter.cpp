/*
 * Turns the safe area into anchors that are fractions of the screen, with zero offsets so that the
 * rectangle lies exactly on them. Changing a fit flag or enabling the component refits at once,
 * while Update refits when the area or screen differs from the one stored by the last Fit.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

SafeAreaFitter::SafeAreaFitter(const SafeAreaFitter& other)
    : Behaviour(other),
      m_fitTop(other.m_fitTop),
      m_fitBottom(other.m_fitBottom),
      m_fitSides(other.m_fitSides) {}

void SafeAreaFitter::SetFitTop(bool fit) {
    m_fitTop = fit;
    Fit();
}

void SafeAreaFitter::SetFitBottom(bool fit) {
    m_fitBottom = fit;
    Fit();
}

void SafeAreaFitter::SetFitSides(bool fit) {
    m_fitSides = fit;
    Fit();
}

void SafeAreaFitter::Fit() {
    const Vector2 screen = Screen::Size();
    const Rect area = SafeArea::Get();
    // Stored before the early return, so Update does not call Fit again every frame while the
    // screen has no size.
    m_fittedArea = area;
    m_fittedScreen = screen;
    if (screen.x <= 0.0f || screen.y <= 0.0f || !GetGameObject()) {
        return;
    }
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    if (m_fitSides) {
        // On a screen 1000 wide, an area from 50 to 950 gives the anchors 0.05 and 0.95.
        min.x = area.xMin() / screen.x;
        max.x = area.xMax() / screen.x;
    }
    if (m_fitBottom) {
        min.y = area.yMin() / screen.y;
    }
    if (m_fitTop) {
        max.y = area.yMax() / screen.y;
    }
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({});
    rect.SetAnchoredPosition({});
}

void SafeAreaFitter::OnEnable() {
    Fit();
}

void SafeAreaFitter::Update() {
    if (SafeArea::Get() != m_fittedArea || Screen::Size() != m_fittedScreen) {
        Fit();
    }
}

}  // namespace engine
