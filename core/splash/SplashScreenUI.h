#pragma once

#include "core/ui/PopUpBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

namespace QvCore::SplashScreen {

// The splash pop-up: fades its logo by the curve (0..1 of the splash length to opacity) over the
// splash length in scaled time, then closes itself.
class SplashScreenUI final : public UI::PopUpBase {
    ENGINE_COMPONENT(SplashScreenUI, "QvCore.SplashScreen.SplashScreenUI")
public:
    SplashScreenUI() = default;
    SplashScreenUI(const SplashScreenUI& other)
        : UI::PopUpBase(other), m_logo(other.m_logo), m_curve(other.m_curve) {}

    static void Reflect(engine::TypeBuilder<SplashScreenUI>& t);

    engine::Ref<engine::Image> m_logo;
    engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    // Starts the logo animation for `length` seconds.
    void InitSplash(float length);
    void DestroySplash();

private:
    engine::Routine LerpLogoColour(float lenght);
};

}  // namespace QvCore::SplashScreen
