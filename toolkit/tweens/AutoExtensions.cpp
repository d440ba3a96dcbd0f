/*
 * Starts tweens as coroutines on a shared host and gives the caller a handle to the running one.
 * Each Auto function builds a routine with the matching CoroutineUtils function and passes it to
 * Run, which is where the host is looked up. Most come in pairs that differ in how progress is
 * shaped, by an Ease value or by a Curve. The interpolation itself lives in CoroutineUtils, so a
 * change to timing or easing belongs there, while a change to where tweens run belongs in Run.
 */
#include "toolkit/tweens/AutoExtensions.h"

#include <utility>

#include "core/utils/CoroutineHelper.h"

namespace QvGameplay {

using Handle = AutoExtensions::Handle;

// The common exit of the Auto functions, so the handling of an absent host is written once. The
// routine is taken by value and moved on, which passes ownership to the host.
Handle AutoExtensions::Run(engine::Routine routine) {
    auto* host = QvCore::Utils::CoroutineHelper::Instance();
    // Without a host the routine is dropped unscheduled and a default Handle is returned. Callers
    // that wait for finishedCallback must allow for it not arriving in that case.
    return host ? host->Run(std::move(routine)) : Handle();
}

// The starting position comes from the caller and is not read from the transform here. To continue
// from where an object stands, pass its current position as origin.
Handle AutoExtensions::AutoMoveTo(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Ease ease,
                                  VectorCallback onValueChanged, Callback finishedCallback,
                                  bool clamp, bool unscaledTime) {
    // The transform reference and both callbacks are moved because this function has no further
    // use for them. The vectors, duration and flags are small values and are simply copied.
    return Run(CoroutineUtils::MoveTo(std::move(transform), origin, target, duration, ease,
                                      std::move(onValueChanged), std::move(finishedCallback), clamp,
                                      unscaledTime));
}

// Chosen when the argument after duration is a Curve. The remaining parameters match the Ease
// overload in type and order, so a caller can switch between them by changing that one argument.
Handle AutoExtensions::AutoMoveTo(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Curve curve,
                                  VectorCallback onValueChanged, Callback finishedCallback,
                                  bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveTo(std::move(transform), origin, target, duration,
                                      std::move(curve), std::move(onValueChanged),
                                      std::move(finishedCallback), clamp, unscaledTime));
}

// Uses MoveToLocal, so origin and target must both be given in the parent's space. Mixing in a
// world position gives a wrong path as soon as the parent is moved, turned or scaled.
Handle AutoExtensions::AutoMoveToLocal(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration, Ease ease,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    // The callbacks keep the order used throughout: the one receiving values first, then the one
    // for the end.
    return Run(CoroutineUtils::MoveToLocal(std::move(transform), origin, target, duration, ease,
                                           std::move(onValueChanged), std::move(finishedCallback),
                                           clamp, unscaledTime));
}

// The Curve form of the local move. The curve is moved into the routine, as the tween outlives
// this call and cannot depend on a local parameter.
Handle AutoExtensions::AutoMoveToLocal(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration, Curve curve,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveToLocal(std::move(transform), origin, target, duration,
                                           std::move(curve), std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Start and end are full scale vectors, so the axes can change by different amounts: from (1, 1,
// 1) to (2, 1, 1) describes a stretch along x alone.
Handle AutoExtensions::AutoScaleTo(TransformRef transform, engine::Vector3 startScale,
                                   engine::Vector3 endScale, float duration, Ease ease,
                                   VectorCallback onValueChanged, Callback finishedCallback,
                                   bool clamp, bool unscaledTime) {
    // The handle comes straight from Run and is not kept here. A caller that may need to stop the
    // scaling has to store it.
    return Run(CoroutineUtils::ScaleTo(std::move(transform), startScale, endScale, duration, ease,
                                       std::move(onValueChanged), std::move(finishedCallback),
                                       clamp, unscaledTime));
}

// Scales by a Curve. As with the Ease form, startScale is explicit, so a tween begun halfway
// through another one needs the present scale passed in to avoid a jump.
Handle AutoExtensions::AutoScaleTo(TransformRef transform, engine::Vector3 startScale,
                                   engine::Vector3 endScale, float duration, Curve curve,
                                   VectorCallback onValueChanged, Callback finishedCallback,
                                   bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::ScaleTo(std::move(transform), startScale, endScale, duration,
                                       std::move(curve), std::move(onValueChanged),
                                       std::move(finishedCallback), clamp, unscaledTime));
}

// Takes a speed where AutoRotateTo takes a duration, so the two are not interchangeable although
// both arguments are floats and the compiler accepts either.
Handle AutoExtensions::AutoRotate(TransformRef transform, engine::Vector3 targetRot,
                                  float rotationSpeed, Ease ease, VectorCallback onValueChanged,
                                  Callback finishedCallback, bool unscaledTime) {
    // There is no clamp argument in this call, unlike the duration-based tweens. The flag after
    // the callbacks is unscaledTime, so a boolean copied over from another call changes meaning.
    return Run(CoroutineUtils::Rotate(std::move(transform), targetRot, rotationSpeed, ease,
                                      std::move(onValueChanged), std::move(finishedCallback),
                                      unscaledTime));
}

// The speed-based turn with a Curve. It has the same shortened tail as its Ease partner, with a
// single flag after the callbacks.
Handle AutoExtensions::AutoRotate(TransformRef transform, engine::Vector3 targetRot,
                                  float rotationSpeed, Curve curve, VectorCallback onValueChanged,
                                  Callback finishedCallback, bool unscaledTime) {
    return Run(CoroutineUtils::Rotate(std::move(transform), targetRot, rotationSpeed,
                                      std::move(curve), std::move(onValueChanged),
                                      std::move(finishedCallback), unscaledTime));
}

// Turns over a given duration. There is no start parameter, in contrast to the move and scale
// tweens, so the caller states just the target.
Handle AutoExtensions::AutoRotateTo(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Ease ease, VectorCallback onValueChanged,
                                    Callback finishedCallback, bool clamp, bool unscaledTime) {
    // Both flags are passed here, clamp before unscaledTime. They are adjacent booleans, so
    // swapping them would compile without complaint.
    return Run(CoroutineUtils::RotateTo(std::move(transform), targetRot, duration, ease,
                                        std::move(onValueChanged), std::move(finishedCallback),
                                        clamp, unscaledTime));
}

// The Curve form of the timed turn, with the target given as a vector of angles and not as a
// quaternion.
Handle AutoExtensions::AutoRotateTo(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Curve curve, VectorCallback onValueChanged,
                                    Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::RotateTo(std::move(transform), targetRot, duration, std::move(curve),
                                        std::move(onValueChanged), std::move(finishedCallback),
                                        clamp, unscaledTime));
}

// The target is relative to the parent, so the same targetRot gives a different world orientation
// under a turned parent than AutoRotateTo does.
Handle AutoExtensions::AutoRotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Ease ease, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::RotateToLocal(std::move(transform), targetRot, duration, ease,
                                             std::move(onValueChanged), std::move(finishedCallback),
                                             clamp, unscaledTime));
}

// Combines the local target with a Curve. A fix to argument order in one of the six rotation
// functions usually has to be checked in its partner too.
Handle AutoExtensions::AutoRotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Curve curve, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::RotateToLocal(std::move(transform), targetRot, duration,
                                             std::move(curve), std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
}

// First of the colour overloads, which share one name and are told apart by the type of the first
// argument. Each target type has its own CoroutineUtils function.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::Graphic> graphic,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Ease ease, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    // The value callback here is a ColourCallback, so it receives colours and not the progress of
    // the tween.
    return Run(CoroutineUtils::LerpGraphicColour(std::move(graphic), startColour, endColour,
                                                 duration, ease, std::move(onValueChanged),
                                                 std::move(finishedCallback), clamp, unscaledTime));
}

// Curve form for a Graphic. The start colour is passed in, so the graphic's present colour is not
// consulted here.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::Graphic> graphic,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Curve curve, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpGraphicColour(
        std::move(graphic), startColour, endColour, duration, std::move(curve),
        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// A SpriteRenderer has its own overload beside the one for Renderer. The exact type is the better
// match, so sprites reach LerpSpriteColour and not LerpRendererColour.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::SpriteRenderer> sprite,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Ease ease, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpSpriteColour(std::move(sprite), startColour, endColour, duration,
                                                ease, std::move(onValueChanged),
                                                std::move(finishedCallback), clamp, unscaledTime));
}

// Keeps the sprite path for Curve callers. Without this overload, a sprite call with a Curve could
// not use the Ease version above.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::SpriteRenderer> sprite,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Curve curve, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpSpriteColour(std::move(sprite), startColour, endColour, duration,
                                                std::move(curve), std::move(onValueChanged),
                                                std::move(finishedCallback), clamp, unscaledTime));
}

// Works on a material handed in directly, for callers that hold one without a renderer. Whatever
// else draws with that same material shows the change as well.
Handle AutoExtensions::AutoLerpColourTo(MaterialPtr material, engine::Color startColour,
                                        engine::Color endColour, float duration, Ease ease,
                                        ColourCallback onValueChanged, Callback finishedCallback,
                                        bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpMaterialColour(
        std::move(material), startColour, endColour, duration, ease, std::move(onValueChanged),
        std::move(finishedCallback), clamp, unscaledTime));
}

// Curve form for a material. The pointer is moved into the routine, which then holds what it needs
// after this function has returned.
Handle AutoExtensions::AutoLerpColourTo(MaterialPtr material, engine::Color startColour,
                                        engine::Color endColour, float duration, Curve curve,
                                        ColourCallback onValueChanged, Callback finishedCallback,
                                        bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpMaterialColour(
        std::move(material), startColour, endColour, duration, std::move(curve),
        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// Takes the renderer itself and leaves the choice of how its colour is reached to
// LerpRendererColour.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::Renderer> renderer,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Ease ease, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpRendererColour(
        std::move(renderer), startColour, endColour, duration, ease, std::move(onValueChanged),
        std::move(finishedCallback), clamp, unscaledTime));
}

// Last of the eight colour overloads. Supporting another target type means adding a pair like this
// one and a matching CoroutineUtils function.
Handle AutoExtensions::AutoLerpColourTo(engine::Ref<engine::Renderer> renderer,
                                        engine::Color startColour, engine::Color endColour,
                                        float duration, Curve curve, ColourCallback onValueChanged,
                                        Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpRendererColour(
        std::move(renderer), startColour, endColour, duration, std::move(curve),
        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime));
}

// Fades between two single alpha values, so the caller need not know the target's colour. The
// value callback is a FloatCallback accordingly.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                       float endAlpha, float duration, Ease ease,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    // The alpha overloads all call LerpAlpha, and the type of the moved first argument selects the
    // version. The colour overloads use separate names instead.
    return Run(CoroutineUtils::LerpAlpha(std::move(graphic), startAlpha, endAlpha, duration, ease,
                                         std::move(onValueChanged), std::move(finishedCallback),
                                         clamp, unscaledTime));
}

// Curve form of the Graphic fade. A fade out is the same call with the values exchanged, for
// example startAlpha 1 and endAlpha 0.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                       float endAlpha, float duration, Curve curve,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(graphic), startAlpha, endAlpha, duration,
                                         std::move(curve), std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

// Fades a material given directly. Its alpha shows on screen only if the material's shader and
// blending make use of it.
Handle AutoExtensions::AutoLerpAlphaTo(MaterialPtr material, float startAlpha, float endAlpha,
                                       float duration, Ease ease, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, ease,
                                         std::move(onValueChanged), std::move(finishedCallback),
                                         clamp, unscaledTime));
}

// Curve form of the material fade, differing from the Ease form just in moving the curve along
// with the callbacks.
Handle AutoExtensions::AutoLerpAlphaTo(MaterialPtr material, float startAlpha, float endAlpha,
                                       float duration, Curve curve, FloatCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration,
                                         std::move(curve), std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

// Fades through a renderer. Starting this while another fade runs on the same renderer does not
// stop the earlier one here, so the caller should end it through its handle first.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                       float endAlpha, float duration, Ease ease,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(renderer), startAlpha, endAlpha, duration, ease,
                                         std::move(onValueChanged), std::move(finishedCallback),
                                         clamp, unscaledTime));
}

// Curve form of the renderer fade, with the same need to manage overlapping fades.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                       float endAlpha, float duration, Curve curve,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(renderer), startAlpha, endAlpha, duration,
                                         std::move(curve), std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

// A CanvasGroup's alpha applies to the interface elements below it, so one tween can fade a whole
// panel where the Graphic overload handles a single element.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                       float endAlpha, float duration, Ease ease,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(group), startAlpha, endAlpha, duration, ease,
                                         std::move(onValueChanged), std::move(finishedCallback),
                                         clamp, unscaledTime));
}

// Curve form of the group fade. It changes alpha, so whether a faded panel still takes input is
// for the caller to settle, for instance in finishedCallback.
Handle AutoExtensions::AutoLerpAlphaTo(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                       float endAlpha, float duration, Curve curve,
                                       FloatCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::LerpAlpha(std::move(group), startAlpha, endAlpha, duration,
                                         std::move(curve), std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

// Has no target object: the values reach the caller through valueChangedCallback, which makes this
// the tween for quantities without an overload of their own. Ease follows the callbacks here,
// unlike in the other functions, and there is no Curve form.
Handle AutoExtensions::AutoLerpTo(float startValue, float endValue, float duration,
                                  FloatCallback valueChangedCallback, Callback finishedCallback,
                                  Ease ease, bool clamp) {
    // The final false stands where the other calls pass unscaledTime, so this tween cannot be
    // switched to unscaled time by its caller.
    return Run(CoroutineUtils::LerpFloat(startValue, endValue, duration,
                                         std::move(valueChangedCallback),
                                         std::move(finishedCallback), ease, clamp, false));
}

}  // namespace QvGameplay
