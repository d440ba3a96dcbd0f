/*
 * Declares one-call tweens for position, scale, rotation, colour, opacity and plain numbers, each
 * giving back a handle rather than a routine the caller has to run. Apart from AutoLerpTo, the
 * shapes come in pairs, one taking an Ease and one a Curve, and the type of that argument picks
 * the overload. Vectors, colours and numbers are passed by value, so later changes to the caller's
 * own variables do not reach a running tween. Whatever a callback captures must live as long as
 * the tween, or the handle must be stopped first. AutoLerpTo has no target object, so its value
 * callback is a required argument.
 */
#pragma once

#include "engine/routine/Routine.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace QvGameplay {

// Fire-and-forget tweens: each builds the CoroutineUtils routine of the same shape with exactly
// the arguments given and starts it at once on the shared, persistent routine host
// (QvCore::Utils::CoroutineHelper), so it outlives the caller and scene loads. The handle stops it
// (CoroutineHelper::Stop); two tweens on one target both run. Main thread.
class AutoExtensions {
public:
    using Ease = CoroutineUtils::Ease;
    using Curve = CoroutineUtils::Curve;
    using Callback = CoroutineUtils::Callback;
    using FloatCallback = CoroutineUtils::FloatCallback;
    using VectorCallback = CoroutineUtils::VectorCallback;
    using ColourCallback = CoroutineUtils::ColourCallback;
    using TransformRef = CoroutineUtils::TransformRef;
    using MaterialPtr = CoroutineUtils::MaterialPtr;
    using Handle = engine::RoutineHandle;

    // Asking for unscaled time means spelling out the arguments before it: (t, a, b, 0.5f,
    // Ease::LINEAR, {}, {}, true, true) passes clamp and then unscaledTime. A single true after
    // the callbacks sets clamp, which is the default already.
    static Handle AutoMoveTo(TransformRef transform, engine::Vector3 origin, engine::Vector3 target,
                             float duration, Ease ease = Ease::LINEAR,
                             VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                             bool clamp = true, bool unscaledTime = false);
    // curve has no default, so a call that stops after duration can only mean the Ease overload.
    // If both had one, that short call would be ambiguous.
    static Handle AutoMoveTo(TransformRef transform, engine::Vector3 origin, engine::Vector3 target,
                             float duration, Curve curve, VectorCallback onValueChanged = {},
                             Callback finishedCallback = {}, bool clamp = true,
                             bool unscaledTime = false);
    // The parameter list is the same as for AutoMoveTo, so the compiler cannot tell when a caller
    // picks the wrong one of the two.
    static Handle AutoMoveToLocal(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Ease ease = Ease::LINEAR,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    // The arguments after curve keep the order and defaults of the Ease form, so a call moves
    // between the two by changing that one argument.
    static Handle AutoMoveToLocal(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Curve curve,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    // The start comes from the caller, so carrying on from the present scale means passing that
    // scale in. Both ends are whole vectors: growing evenly from nothing to full size is (0, 0, 0)
    // to (1, 1, 1).
    static Handle AutoScaleTo(TransformRef transform, engine::Vector3 startScale,
                              engine::Vector3 endScale, float duration, Ease ease = Ease::LINEAR,
                              VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                              bool clamp = true, bool unscaledTime = false);
    static Handle AutoScaleTo(TransformRef transform, engine::Vector3 startScale,
                              engine::Vector3 endScale, float duration, Curve curve,
                              VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                              bool clamp = true, bool unscaledTime = false);
    // Takes a speed where the other tweens take a duration, and has no clamp, so the first bool
    // after the callbacks is unscaledTime. With (t, r, 90.0f, Ease::LINEAR, {}, {}, true) this
    // runs in unscaled time at speed 90, while AutoRotateTo given the same list runs clamped, in
    // scaled time, with 90 as its duration. Changing a call from one to the other means checking
    // both the number and the flags.
    static Handle AutoRotate(TransformRef transform, engine::Vector3 targetRot, float rotationSpeed,
                             Ease ease = Ease::LINEAR, VectorCallback onValueChanged = {},
                             Callback finishedCallback = {}, bool unscaledTime = false);
    // The number is still a speed here; choosing a curve does not turn it into a duration.
    static Handle AutoRotate(TransformRef transform, engine::Vector3 targetRot, float rotationSpeed,
                             Curve curve, VectorCallback onValueChanged = {},
                             Callback finishedCallback = {}, bool unscaledTime = false);
    // Unlike the move and scale tweens this has no argument for the start, so the one vector
    // passed is the end rotation.
    static Handle AutoRotateTo(TransformRef transform, engine::Vector3 targetRot, float duration,
                               Ease ease = Ease::LINEAR, VectorCallback onValueChanged = {},
                               Callback finishedCallback = {}, bool clamp = true,
                               bool unscaledTime = false);
    static Handle AutoRotateTo(TransformRef transform, engine::Vector3 targetRot, float duration,
                               Curve curve, VectorCallback onValueChanged = {},
                               Callback finishedCallback = {}, bool clamp = true,
                               bool unscaledTime = false);
    // Shares its parameter list with AutoRotateTo, so here too only the name at the call site
    // separates the two.
    static Handle AutoRotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Ease ease = Ease::LINEAR,
                                    VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    static Handle AutoRotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Curve curve, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);

    // Four kinds of target share this name, and the type of the first argument picks the overload.
    // The colours carry alpha, so a picture can also be faded out through this one. duration is in
    // seconds: FadeWidget divides its milliseconds by 1000 before it builds a colour routine, so
    // 500 becomes 0.5.
    static Handle AutoLerpColourTo(engine::Ref<engine::Graphic> graphic, engine::Color startColour,
                                   engine::Color endColour, float duration,
                                   Ease ease = Ease::LINEAR, ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // The value callback is a ColourCallback here and a FloatCallback in AutoLerpAlphaTo, so it
    // has to be written for the family it is passed to.
    static Handle AutoLerpColourTo(engine::Ref<engine::Graphic> graphic, engine::Color startColour,
                                   engine::Color endColour, float duration, Curve curve,
                                   ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // AutoLerpAlphaTo has no overload declared for a SpriteRenderer. To change just a sprite's
    // opacity, pass two colours that differ only in alpha, such as (1, 1, 1, 1) and (1, 1, 1, 0).
    static Handle AutoLerpColourTo(engine::Ref<engine::SpriteRenderer> sprite,
                                   engine::Color startColour, engine::Color endColour,
                                   float duration, Ease ease = Ease::LINEAR,
                                   ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    static Handle AutoLerpColourTo(engine::Ref<engine::SpriteRenderer> sprite,
                                   engine::Color startColour, engine::Color endColour,
                                   float duration, Curve curve, ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // Works on the material handed in, so anything else drawn with that same material object
    // changes along with it.
    static Handle AutoLerpColourTo(MaterialPtr material, engine::Color startColour,
                                   engine::Color endColour, float duration,
                                   Ease ease = Ease::LINEAR, ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    static Handle AutoLerpColourTo(MaterialPtr material, engine::Color startColour,
                                   engine::Color endColour, float duration, Curve curve,
                                   ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // ease has no default here, unlike in the other Ease overloads, so a call for a renderer must
    // name it, even for Ease::LINEAR. The arguments after it can still be left out.
    static Handle AutoLerpColourTo(engine::Ref<engine::Renderer> renderer,
                                   engine::Color startColour, engine::Color endColour,
                                   float duration, Ease ease, ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    static Handle AutoLerpColourTo(engine::Ref<engine::Renderer> renderer,
                                   engine::Color startColour, engine::Color endColour,
                                   float duration, Curve curve, ColourCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);

    // Takes opacities alone, so the caller need not know the target's colour: 0 to 1 shows it and
    // 1 to 0 hides it.
    static Handle AutoLerpAlphaTo(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                  float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    // When a target can be shown again in the middle of a fade, keep the handle and stop it before
    // starting the opposite one. Otherwise a 1 to 0 and a 0 to 1 tween both write the same
    // opacity.
    static Handle AutoLerpAlphaTo(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                  float endAlpha, float duration, Curve curve,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(MaterialPtr material, float startAlpha, float endAlpha,
                                  float duration, Ease ease = Ease::LINEAR,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(MaterialPtr material, float startAlpha, float endAlpha,
                                  float duration, Curve curve, FloatCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                  float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                  float endAlpha, float duration, Curve curve,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    // A canvas group has an alpha tween but no colour one. FadeWidget starts the matching routine
    // on itself instead, which lets it stop the fade when it is destroyed; a tween started here
    // needs its handle for that.
    static Handle AutoLerpAlphaTo(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                  float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                  float endAlpha, float duration, Curve curve,
                                  FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);

    // Always in scaled time.
    static Handle AutoLerpTo(float startValue, float endValue, float duration,
                             FloatCallback valueChangedCallback, Callback finishedCallback = {},
                             Ease ease = Ease::LINEAR, bool clamp = true);

private:
    // Being private, this keeps outside code to the tween shapes declared above; an arbitrary
    // routine cannot be started through this class.
    static Handle Run(engine::Routine routine);
};

}  // namespace QvGameplay
