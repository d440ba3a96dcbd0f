#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// Fits its RectTransform, a full-screen panel directly below a root canvas, to the screen's
// safe area (SafeArea::Get): its anchors become the safe area's fractions of the screen, its
// offsets zero. An edge that is not fitted stays at the screen's edge. Refits when enabled and
// whenever the screen or the safe area changes. Main thread.
class SafeAreaFitter final : public Behaviour {
    ENGINE_COMPONENT(SafeAreaFitter, "SafeAreaFitter")
public:
    SafeAreaFitter() = default;
    SafeAreaFitter(const SafeAreaFitter& other);
    static void Reflect(TypeBuilder<SafeAreaFitter>& t);

    bool FitsTop() const { return m_fitTop; }
    void SetFitTop(bool fit);
    bool FitsBottom() const { return m_fitBottom; }
    void SetFitBottom(bool fit);
    bool FitsSides() const { return m_fitSides; }
    void SetFitSides(bool fit);

    void Fit();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_fitTop = true;
    bool m_fitBottom = true;
    bool m_fitSides = true;
    Rect m_fittedArea{};
    Vector2 m_fittedScreen{};
};

}  // namespace engine
