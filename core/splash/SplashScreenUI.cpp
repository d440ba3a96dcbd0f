/*
 * InitSplash starts a per-frame routine that fades the logo and then closes the pop-up, which is
 * how the splash interface learns that the time is up.
 */
#include "core/splash/SplashScreenUI.h"

#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace QvCore::SplashScreen {

void SplashScreenUI::Reflect(engine::TypeBuilder<SplashScreenUI>& t) {
    t.Field("m_logo", &SplashScreenUI::m_logo).Field("m_curve", &SplashScreenUI::m_curve);
}

void SplashScreenUI::InitSplash(float length) {
    StartRoutine(LerpLogoColour(length));
}

void SplashScreenUI::DestroySplash() {
    engine::Destroy(GetGameObject());
}

engine::Routine SplashScreenUI::LerpLogoColour(float lenght) {
    float t = 0.0f;
    const engine::Color colour = m_logo ? m_logo->GetColor() : engine::Color::White;
    while (t <= lenght) {
        if (engine::Image* logo = m_logo.Get()) {
            engine::Color faded = colour;
            // At 0.5 s of a 2 s splash the curve is read at 0.25; a zero length reads it at 1
            // instead of dividing by zero.
            faded.a = m_curve.Evaluate(lenght > 0.0f ? t / lenght : 1.0f);
            logo->SetColor(faded);
        }
        t += engine::Time::DeltaTime();
        co_await engine::WaitForFrame{};
    }
    Close(true);
}

}  // namespace QvCore::SplashScreen
