/*
 * Builds the routines that fade or recolour graphics, sprites, renderers, materials and canvas
 * groups. The public overloads turn their ease or curve into one QvEase::EaseFunction and pass it
 * to a helper, which fixes the two end values and wraps the target in a write function for
 * tween_detail::TweenLoop to step. A write function sets the value, reports it, and can answer
 * false when its target has gone. The helpers are ordinary functions, not coroutines, so what they
 * check or read of a target happens when the tween is made, not at its first step.
 */
#include "toolkit/routines/CoroutineUtils.h"
#include "toolkit/routines/TweenLoop.h"

namespace QvGameplay {

using engine::Color;
using tween_detail::Apply;
using MaterialPtr = CoroutineUtils::MaterialPtr;

namespace {

// Ends at its first step with a log line (a target was missing when the tween was made).
engine::Routine Stopped(const char* name, const char* reason) {
    // This is a coroutine body: name and reason are kept as bare pointers until it runs, so pass
    // string literals or other text that outlives the routine.
    tween_detail::LogStopped(name, reason);
    co_return;
}

// Common exit of the colour helpers: it pins the value type to Color and moves the callables on,
// since each belongs to this one tween.
engine::Routine ColourLoop(const char* name, Color start, Color end, float duration,
                           Apply<Color> apply, QvEase::EaseFunction ease,
                           CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    return tween_detail::TweenLoop<Color>(name, start, end, duration, std::move(apply),
                                          std::move(ease), std::move(finished), clamp,
                                          unscaledTime);
}

// Writes a colour to a target held by Ref, then reports it.
template <class Target>
Apply<Color> WriteColour(engine::Ref<Target> target, CoroutineUtils::ColourCallback report) {
    // The lambda holds its own copies of the Ref and the callback, because it is called after this
    // function has returned.
    return [target, report](const Color& colour) {
        // Tested at every write, since the target can be destroyed between two steps; false tells
        // the loop that nothing was written.
        if (!target)
            return false;
        target->SetColor(colour);
        // Comes after the write, so a callback that reads the target finds the new colour on it.
        if (report)
            report(colour);
        return true;
    };
}

// Never answers false and does not test the pointer, so the caller must rule out a null material
// first, as MaterialAlpha and MaterialColour do.
Apply<Color> WriteMaterialColour(MaterialPtr material, CoroutineUtils::ColourCallback report) {
    return [material, report](const Color& colour) {
        material->SetColor(colour);
        if (report)
            report(colour);
        return true;
    };
}

// Reports only the alpha of each colour.
CoroutineUtils::ColourCallback AlphaOnly(CoroutineUtils::FloatCallback report) {
    // An empty callback must stay empty: the write functions test the callback before calling it,
    // and a lambda wrapped round an empty one would pass that test.
    if (!report)
        return {};
    return [report](Color colour) { report(colour.a); };
}

// The colour's own alpha is dropped: (0.2, 0.4, 0.6, 1) with alpha 0.5 gives (0.2, 0.4, 0.6, 0.5).
// Alpha tweens build both ends this way from one colour, so the ends share red, green and blue and
// only the alpha changes between them.
Color WithAlpha(Color colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

// Fades through whole colours, because the graphic is written with SetColor; AlphaOnly narrows the
// report back to a float.
engine::Routine GraphicAlpha(engine::Ref<engine::Graphic> graphic, float startAlpha, float endAlpha,
                             float duration, QvEase::EaseFunction ease,
                             CoroutineUtils::FloatCallback onValueChanged,
                             CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    // Must come before GetColor, which needs an existing graphic. The caller still gets a routine
    // to run, but onValueChanged and finished are dropped without being called.
    if (!graphic)
        return Stopped("LerpAlpha", "no graphic");
    // Read once, when the tween is made: a red, green or blue set by other code during the fade is
    // overwritten at the next step.
    const Color colour = graphic->GetColor();
    return ColourLoop("LerpAlpha", WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha),
                      duration, WriteColour(graphic, AlphaOnly(std::move(onValueChanged))),
                      std::move(ease), std::move(finished), clamp, unscaledTime);
}

// Same scheme as GraphicAlpha, for a material passed in directly; whatever else draws with that
// material fades with it.
engine::Routine MaterialAlpha(MaterialPtr material, float startAlpha, float endAlpha,
                              float duration, QvEase::EaseFunction ease,
                              CoroutineUtils::FloatCallback onValueChanged,
                              CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    // Besides guarding GetColor, this is the null test that WriteMaterialColour relies on.
    if (!material)
        return Stopped("LerpAlpha", "no material");
    const Color colour = material->GetColor();
    return ColourLoop("LerpAlpha", WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha),
                      duration, WriteMaterialColour(material, AlphaOnly(std::move(onValueChanged))),
                      std::move(ease), std::move(finished), clamp, unscaledTime);
}

// The renderer's own material is fetched again at every step.
engine::Routine RendererAlpha(engine::Ref<engine::Renderer> renderer, float startAlpha,
                              float endAlpha, float duration, QvEase::EaseFunction ease,
                              CoroutineUtils::FloatCallback onValueChanged,
                              CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    // Covers only the moment of making; the write function repeats the test for a renderer
    // destroyed later.
    if (!renderer)
        return Stopped("LerpAlpha", "no renderer");
    // Only the colour is kept, not the material. A material given to the renderer during the fade
    // is therefore written too, with the red, green and blue read here.
    const Color colour = renderer->material().GetColor();
    auto report = AlphaOnly(std::move(onValueChanged));
    // WriteMaterialColour does not fit here: it would hold on to one material and would not notice
    // that the renderer had gone.
    Apply<Color> write = [renderer, report](const Color& value) {
        if (!renderer)
            return false;
        renderer->material().SetColor(value);
        if (report)
            report(value);
        return true;
    };
    return ColourLoop("LerpAlpha", WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha),
                      duration, std::move(write), std::move(ease), std::move(finished), clamp,
                      unscaledTime);
}

// Has no early test: a missing group first shows when the write function runs and answers false.
// Nothing has to be read beforehand, as both alphas are given and a group is written through its
// alpha alone.
engine::Routine GroupAlpha(engine::Ref<engine::CanvasGroup> group, float startAlpha, float endAlpha,
                           float duration, QvEase::EaseFunction ease,
                           CoroutineUtils::FloatCallback onValueChanged,
                           CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    Apply<float> write = [group, onValueChanged](const float& alpha) {
        if (!group)
            return false;
        group->SetAlpha(alpha);
        if (onValueChanged)
            onValueChanged(alpha);
        return true;
    };
    // The float form of the loop hands plain numbers such as 0.25 to write, where the other alpha
    // tweens hand over colours.
    return tween_detail::TweenLoop<float>("LerpAlpha", startAlpha, endAlpha, duration,
                                          std::move(write), std::move(ease), std::move(finished),
                                          clamp, unscaledTime);
}

// Serves targets that are held by Ref and have SetColor, here graphics and sprites. Both ends are
// given in full, alpha included, so the target's present colour is never read and the first write
// may make it jump.
template <class Target>
engine::Routine TargetColour(const char* name, engine::Ref<Target> target, Color start, Color end,
                             float duration, QvEase::EaseFunction ease,
                             CoroutineUtils::ColourCallback onValueChanged,
                             CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    // The name is passed through, so the log line tells which public method was called.
    if (!target)
        return Stopped(name, "no target");
    return ColourLoop(name, start, end, duration, WriteColour(target, std::move(onValueChanged)),
                      std::move(ease), std::move(finished), clamp, unscaledTime);
}

// Takes materials passed in as well as the one OwnMaterial finds, so renderer colour tweens also
// run under the name LerpMaterialColour.
engine::Routine MaterialColour(MaterialPtr material, Color start, Color end, float duration,
                               QvEase::EaseFunction ease,
                               CoroutineUtils::ColourCallback onValueChanged,
                               CoroutineUtils::Callback finished, bool clamp, bool unscaledTime) {
    // Also catches a missing renderer: OwnMaterial then answers null, and the log line speaks of a
    // missing material.
    if (!material)
        return Stopped("LerpMaterialColour", "no material");
    return ColourLoop("LerpMaterialColour", start, end, duration,
                      WriteMaterialColour(material, std::move(onValueChanged)), std::move(ease),
                      std::move(finished), clamp, unscaledTime);
}

// The renderer's own material instance, made now; null without a renderer.
MaterialPtr OwnMaterial(const engine::Ref<engine::Renderer>& renderer) {
    // The null goes on to MaterialColour, which turns it into a stopped routine, so the callers
    // need no test of their own.
    if (!renderer)
        return nullptr;
    // Called for its effect, with the result unused: it gives the renderer its own instance, which
    // sharedMaterial() then returns. Without it the tween would recolour a material that other
    // renderers may share.
    renderer->material();
    // The material is fixed from here on. Unlike a RendererAlpha fade, the tween keeps writing to
    // it after the renderer is destroyed or given another material.
    return renderer->sharedMaterial();
}

}  // namespace

// The ease and curve overloads differ only in what they pass to GetEase; past that point both take
// the same path through TargetColour.
engine::Routine CoroutineUtils::LerpGraphicColour(engine::Ref<engine::Graphic> graphic,
                                                  Color startColour, Color endColour,
                                                  float duration, Ease ease,
                                                  ColourCallback onValueChanged,
                                                  Callback finishedCallback, bool clamp,
                                                  bool unscaledTime) {
    return TargetColour("LerpGraphicColour", std::move(graphic), startColour, endColour, duration,
                        QvEase::GetEase(ease), std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpGraphicColour(engine::Ref<engine::Graphic> graphic,
                                                  Color startColour, Color endColour,
                                                  float duration, Curve curve,
                                                  ColourCallback onValueChanged,
                                                  Callback finishedCallback, bool clamp,
                                                  bool unscaledTime) {
    return TargetColour("LerpGraphicColour", std::move(graphic), startColour, endColour, duration,
                        QvEase::GetEase(curve), std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime);
}

// A sprite is coloured through its renderer's SetColor and not through a material, so OwnMaterial
// is not involved.
engine::Routine CoroutineUtils::LerpSpriteColour(engine::Ref<engine::SpriteRenderer> sprite,
                                                 Color startColour, Color endColour, float duration,
                                                 Ease ease, ColourCallback onValueChanged,
                                                 Callback finishedCallback, bool clamp,
                                                 bool unscaledTime) {
    return TargetColour("LerpSpriteColour", std::move(sprite), startColour, endColour, duration,
                        QvEase::GetEase(ease), std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpSpriteColour(engine::Ref<engine::SpriteRenderer> sprite,
                                                 Color startColour, Color endColour, float duration,
                                                 Curve curve, ColourCallback onValueChanged,
                                                 Callback finishedCallback, bool clamp,
                                                 bool unscaledTime) {
    return TargetColour("LerpSpriteColour", std::move(sprite), startColour, endColour, duration,
                        QvEase::GetEase(curve), std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime);
}

// Writes to the very material passed in, so every user of a shared material changes;
// LerpRendererColour gives the renderer its own first.
engine::Routine CoroutineUtils::LerpMaterialColour(MaterialPtr material, Color startColour,
                                                   Color endColour, float duration, Ease ease,
                                                   ColourCallback onValueChanged,
                                                   Callback finishedCallback, bool clamp,
                                                   bool unscaledTime) {
    return MaterialColour(std::move(material), startColour, endColour, duration,
                          QvEase::GetEase(ease), std::move(onValueChanged),
                          std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpMaterialColour(MaterialPtr material, Color startColour,
                                                   Color endColour, float duration, Curve curve,
                                                   ColourCallback onValueChanged,
                                                   Callback finishedCallback, bool clamp,
                                                   bool unscaledTime) {
    return MaterialColour(std::move(material), startColour, endColour, duration,
                          QvEase::GetEase(curve), std::move(onValueChanged),
                          std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpRendererColour(engine::Ref<engine::Renderer> renderer,
                                                   Color startColour, Color endColour,
                                                   float duration, Ease ease,
                                                   ColourCallback onValueChanged,
                                                   Callback finishedCallback, bool clamp,
                                                   bool unscaledTime) {
    // OwnMaterial runs now, while the routine is being made, so the renderer gets its own material
    // even if the routine is never run.
    return MaterialColour(OwnMaterial(renderer), startColour, endColour, duration,
                          QvEase::GetEase(ease), std::move(onValueChanged),
                          std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpRendererColour(engine::Ref<engine::Renderer> renderer,
                                                   Color startColour, Color endColour,
                                                   float duration, Curve curve,
                                                   ColourCallback onValueChanged,
                                                   Callback finishedCallback, bool clamp,
                                                   bool unscaledTime) {
    return MaterialColour(OwnMaterial(renderer), startColour, endColour, duration,
                          QvEase::GetEase(curve), std::move(onValueChanged),
                          std::move(finishedCallback), clamp, unscaledTime);
}

// Has no target to write: each step's colour goes to valueChangedCallback. With color (1, 0, 0,
// 0.8) and alphas 0 to 1 the ends are (1, 0, 0, 0) and (1, 0, 0, 1); the 0.8 is not used.
engine::Routine CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha,
                                          float duration, ColourCallback valueChangedCallback,
                                          Ease ease, Callback finishedCallback, bool clamp,
                                          bool unscaledTime) {
    return LerpColourInternal(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                              std::move(valueChangedCallback), QvEase::GetEase(ease),
                              std::move(finishedCallback), clamp, unscaledTime);
}

// The callback receives the whole colour here, while the overloads that take a target report the
// alpha alone.
engine::Routine CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha,
                                          float duration, ColourCallback valueChangedCallback,
                                          Curve curve, Callback finishedCallback, bool clamp,
                                          bool unscaledTime) {
    return LerpColourInternal(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                              std::move(valueChangedCallback), QvEase::GetEase(curve),
                              std::move(finishedCallback), clamp, unscaledTime);
}

// Red, green and blue are taken from the graphic during this call, so set its colour before making
// the tween.
engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                          float endAlpha, float duration, Ease ease,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return GraphicAlpha(std::move(graphic), startAlpha, endAlpha, duration, QvEase::GetEase(ease),
                        std::move(onValueChanged), std::move(finishedCallback), clamp,
                        unscaledTime);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                          float endAlpha, float duration, Curve curve,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return GraphicAlpha(std::move(graphic), startAlpha, endAlpha, duration, QvEase::GetEase(curve),
                        std::move(onValueChanged), std::move(finishedCallback), clamp,
                        unscaledTime);
}

// A null material gives a routine that logs and ends without calling finishedCallback, so code
// that waits for that callback would wait for ever.
engine::Routine CoroutineUtils::LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha,
                                          float duration, Ease ease, FloatCallback onValueChanged,
                                          Callback finishedCallback, bool clamp,
                                          bool unscaledTime) {
    return MaterialAlpha(std::move(material), startAlpha, endAlpha, duration, QvEase::GetEase(ease),
                         std::move(onValueChanged), std::move(finishedCallback), clamp,
                         unscaledTime);
}

engine::Routine CoroutineUtils::LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha,
                                          float duration, Curve curve, FloatCallback onValueChanged,
                                          Callback finishedCallback, bool clamp,
                                          bool unscaledTime) {
    return MaterialAlpha(std::move(material), startAlpha, endAlpha, duration,
                         QvEase::GetEase(curve), std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

// The first material() call happens while the tween is being made, so even a fade that is never
// run touches the renderer's own material.
engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                          float endAlpha, float duration, Ease ease,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return RendererAlpha(std::move(renderer), startAlpha, endAlpha, duration, QvEase::GetEase(ease),
                         std::move(onValueChanged), std::move(finishedCallback), clamp,
                         unscaledTime);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                          float endAlpha, float duration, Curve curve,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return RendererAlpha(std::move(renderer), startAlpha, endAlpha, duration,
                         QvEase::GetEase(curve), std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

// Makes a full tween even for a missing group, where the graphic, material and renderer overloads
// swap in a stopped routine.
engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                          float endAlpha, float duration, Ease ease,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return GroupAlpha(std::move(group), startAlpha, endAlpha, duration, QvEase::GetEase(ease),
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                          float endAlpha, float duration, Curve curve,
                                          FloatCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime) {
    return GroupAlpha(std::move(group), startAlpha, endAlpha, duration, QvEase::GetEase(curve),
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace QvGameplay
