/*
 * Runs a panel's fade as up to two routines side by side, one for the canvas group's opacity and
 * one for the optional picture's colour. Fade works out the ease and the time, switches the object
 * on and passes the end values to RunFades, which replaces what was running. The opacity routine
 * alone carries the completion callback, so it fires once with or without a picture.
 */
#include "toolkit/widgets/FadeWidget.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace QvGameplay {

// The canvas group is left out because Start looks it up on the object.
void FadeWidget::Reflect(engine::TypeBuilder<FadeWidget>& t) {
    t.Field("m_opaqueColor", &FadeWidget::m_opaqueColor)
        .Field("m_transparentColor", &FadeWidget::m_transparentColor)
        .Field("m_backgroundImage", &FadeWidget::m_backgroundImage)
        .Field("m_fadeTimeMs", &FadeWidget::m_fadeTimeMs)
        .Field("m_fadeType", &FadeWidget::m_fadeType)
        .Field("m_fadeActionOnStart", &FadeWidget::m_fadeActionOnStart);
}

// The group must be found before the first fade, which uses it at once.
void FadeWidget::Start() {
    m_canvasGroup = GetComponent<engine::CanvasGroup>();
    Fade(m_fadeActionOnStart);
}

void FadeWidget::OnDestroy() {
    StopFades();
}

void FadeWidget::Fade(FadeAction fadeAction, Callback fadeCompleteCallback, QvEase::Type easeType,
                      int timeOverrideMs) {
    const QvEase::Type ease = easeType == QvEase::Type::NONE ? m_fadeType : easeType;
    // With the default override of -1 and m_fadeTimeMs at 500 this gives 0.5 seconds. An override
    // of 0 counts as given and yields 0 seconds.
    const float seconds =
        static_cast<float>(timeOverrideMs >= 0 ? timeOverrideMs : m_fadeTimeMs) / 1000.0f;
    switch (fadeAction) {
        case FadeAction::NOTHING:
            // This path returns without running fadeCompleteCallback.
            Hide();
            return;
        case FadeAction::FADE_IN:
            // An earlier Hide leaves the object off, so it is switched on before the routines
            // start.
            GetGameObject()->SetActive(true);
            RunFades(0.0f, 1.0f, m_transparentColor, m_opaqueColor, ease, seconds,
                     std::move(fadeCompleteCallback));
            return;
        case FadeAction::FADE_OUT:
            GetGameObject()->SetActive(true);
            RunFades(1.0f, 0.0f, m_opaqueColor, m_transparentColor, ease, seconds,
                     [this, callback = std::move(fadeCompleteCallback)] {
                         // Hiding comes first so that a callback which starts a new fade-in is not
                         // switched off again afterwards.
                         Hide();
                         if (callback) {
                             callback();
                         }
                     });
            return;
    }
    // Reached only by a value outside the enum, since each case above returns.
    engine::Log::Warning("FadeWidget: no fade action " +
                         std::to_string(static_cast<int>(fadeAction)));
}

void FadeWidget::Hide() {
    GetGameObject()->SetActive(false);
    // Hide can be called before Start has looked up the group.
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(0.0f);
    }
}

void FadeWidget::RunFades(float fromAlpha, float toAlpha, engine::Color fromColour,
                          engine::Color toColour, QvEase::Type ease, float seconds,
                          Callback onFaded) {
    if (m_backgroundImage) {
        StopRoutine(m_imageColorCoroutine);
        m_imageColorCoroutine = StartRoutine(CoroutineUtils::LerpGraphicColour(
            m_backgroundImage, fromColour, toColour, seconds, ease));
    }
    // The old routine goes first, or two fades would write the same opacity.
    StopRoutine(m_canvasFadeCoroutine);
    m_canvasFadeCoroutine = StartRoutine(CoroutineUtils::LerpAlpha(
        m_canvasGroup, fromAlpha, toAlpha, seconds, ease, {}, std::move(onFaded)));
}

void FadeWidget::StopFades() {
    StopRoutine(m_imageColorCoroutine);
    StopRoutine(m_canvasFadeCoroutine);
}

}  // namespace QvGameplay
