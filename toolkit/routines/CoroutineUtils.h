/*
 * Builds time-driven routines: plain waits, and tweens that carry a value or a target's property
 * from one end to another a step at a time. A caller shapes a tween through overloads, giving
 * either a named ease or an optional animation curve, while the loops declared last take an ease
 * function instead. The class has no data members, so progress belongs to each routine, and two
 * tweens running on one target know nothing of each other. Callbacks are kept and run after the
 * factory has returned, so whatever they capture by reference must outlive the routine.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "toolkit/easing/QvEase.h"

namespace QvGameplay {

// Routine factories: each call makes a routine that does nothing until the caller starts it (on
// a behaviour or the shared routine host) or awaits it inside its own routine. Waits run an
// optional callback afterwards; tweens ease a transform or a value over `duration` seconds
// (real seconds when `unscaledTime`), one step per frame, the first when the routine starts.
// A routine whose target or required callback is absent, or whose target is destroyed, ends
// quietly at that step with a log line and no callbacks. Main thread only.
class CoroutineUtils {
public:
    using Callback = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(engine::Vector3)>;
    using ColourCallback = std::function<void(engine::Color)>;
    using Curve = std::optional<engine::AnimationCurve>;  // absent: linear
    using Ease = QvEase::Type;
    using EaseFunction = QvEase::EaseFunction;
    using TransformRef = engine::Ref<engine::Transform>;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // Waits.
    static engine::Routine Delay(float delayInSeconds, Callback finishedCallback);
    // Counts real seconds, as the tweens do with unscaledTime set. Use the two together when a
    // sequence has to keep running while game time is slowed or paused; mixing this wait with a
    // scaled tween lets their timings drift apart. The callback has no default, so pass an empty
    // one when the wait itself is all that is needed.
    static engine::Routine DelayRealtime(float delayInSeconds, Callback finishedCallback);
    // No wait at all for frames <= 0.
    static engine::Routine WaitFrames(int frames, Callback finishedCallback);
    // Takes neither a duration nor a count: the callback is tied to a point within the frame. Use
    // WaitFrames where a number of frames must pass.
    static engine::Routine WaitForEndOfFrame(Callback finishedCallback);

    // Transform tweens. Position and scale tweens end exactly on their target.
    static engine::Routine MoveTo(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Ease ease = Ease::LINEAR,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    // The curve has no default, so a call that stops at duration, such as MoveTo(t, a, b, 1.0f),
    // can match just the Ease overload and runs linearly. Passing std::nullopt selects this one
    // and is linear too. Giving the curve a default here would make the short call ambiguous and
    // break existing callers.
    static engine::Routine MoveTo(TransformRef transform, engine::Vector3 origin,
                                  engine::Vector3 target, float duration, Curve curve,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    // Origin and target are in the parent's space, where MoveTo works in world space. Under an
    // unrotated, unscaled parent at (10, 0, 0), a local target of (1, 0, 0) ends at world (11, 0,
    // 0). The parameter lists are identical, so picking the wrong one of the pair compiles without
    // complaint.
    static engine::Routine MoveToLocal(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration,
                                       Ease ease = Ease::LINEAR, VectorCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true,
                                       bool unscaledTime = false);
    // The origin comes from the caller and is not read from the transform. Pass the current local
    // position to start without a jump; a stale value, for instance one saved well before the
    // routine is started, snaps the object back first.
    static engine::Routine MoveToLocal(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration, Curve curve,
                                       VectorCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true,
                                       bool unscaledTime = false);
    // Both ends are absolute scales, not factors on the present one: going from (1, 1, 1) to (2,
    // 2, 2) linearly passes (1.5, 1.5, 1.5) halfway, whatever scale the object had before. There
    // is no local and world pair as there is for position and rotation.
    static engine::Routine ScaleTo(TransformRef transform, engine::Vector3 startScale,
                                   engine::Vector3 endScale, float duration,
                                   Ease ease = Ease::LINEAR, VectorCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // The two trailing flags are neighbouring bools, so swapping them compiles silently. To ask
    // for unscaled time, clamp has to be written out as well, and both callbacks before it, even
    // if they are empty.
    static engine::Routine ScaleTo(TransformRef transform, engine::Vector3 startScale,
                                   engine::Vector3 endScale, float duration, Curve curve,
                                   VectorCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    // Turns the world rotation towards targetRot (Euler degrees), rotationSpeed of the way per
    // second; the Euler angles go to onValueChanged.
    static engine::Routine Rotate(TransformRef transform, engine::Vector3 targetRot,
                                  float rotationSpeed, Ease ease = Ease::LINEAR,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool unscaledTime = false);
    // Takes a rate where RotateTo takes a duration, in the same position and of the same type. A
    // value of 0.5 covers half the way each second, so a linear turn needs about 2 seconds here,
    // but half a second in RotateTo. There is also no clamp: the single flag is unscaledTime,
    // which sits where RotateTo has clamp, so changing a call from one to the other needs both
    // arguments checked.
    static engine::Routine Rotate(TransformRef transform, engine::Vector3 targetRot,
                                  float rotationSpeed, Curve curve,
                                  VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool unscaledTime = false);
    // No starting rotation can be passed, unlike the position and scale tweens, which take both
    // ends. The promise of an exact end made for those two does not mention rotation, so code that
    // depends on the final angles should not assume it.
    static engine::Routine RotateTo(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Ease ease = Ease::LINEAR,
                                    VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    // Compare reported Euler angles as angles, not as raw numbers: 350 and -10 degrees about one
    // axis are the same orientation, so a plain equality test against targetRot can fail on a
    // finished turn.
    static engine::Routine RotateTo(TransformRef transform, engine::Vector3 targetRot,
                                    float duration, Curve curve, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    // The target is relative to the parent, so an object under a parent turned by 90 degrees about
    // an axis, given a local target of 0, ends facing as its parent does, not at world 0.
    static engine::Routine RotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Ease ease = Ease::LINEAR,
                                         VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool clamp = true,
                                         bool unscaledTime = false);
    // Shares RotateToInternal's shape with the world version; the isLocal flag there is what tells
    // the two apart. Keep the parameter order of the four RotateTo and RotateToLocal overloads in
    // step, since callers switch between them by name.
    static engine::Routine RotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Curve curve,
                                         VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool clamp = true,
                                         bool unscaledTime = false);

    // Value tweens (the value callback is required). Without clamp they may end overshooting.
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback,
                                     Callback finishedCallback = {}, Ease ease = Ease::LINEAR,
                                     bool clamp = true, bool unscaledTime = false);
    // finishedCallback loses its default here because a parameter without one, the curve, follows
    // it. A caller with a curve and nothing to run at the end passes an empty callback:
    // LerpFloat(0, 10, 2, onValue, {}, curve). The vector and colour tweens put the curve before
    // finishedCallback and so avoid this.
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Callback finishedCallback,
                                     Curve curve, bool clamp = true, bool unscaledTime = false);
    // The argument order differs from LerpFloat: the ease comes straight after the value callback,
    // and finishedCallback follows it. A linear run from (0, 0, 0) to (4, 8, 0) over 2 seconds
    // passes (1, 2, 0) at 0.5 seconds, each component using the same eased fraction.
    static engine::Routine LerpVector(engine::Vector3 startValue, engine::Vector3 endValue,
                                      float duration, VectorCallback valueChangedCallback,
                                      Ease ease = Ease::LINEAR, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    // No target object is passed, so the routine cannot notice that something used inside the
    // callback has been destroyed. Callbacks that touch an object must check it themselves, or the
    // routine must be stopped before that object goes.
    static engine::Routine LerpVector(engine::Vector3 startValue, engine::Vector3 endValue,
                                      float duration, VectorCallback valueChangedCallback,
                                      Curve curve, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    // Alpha is part of the colour and is eased with the rest. With clamp off, a fraction past 1
    // carries channels beyond their ends: at 1.2 of the way from 0 to 1 a channel reads 1.2, so
    // leave clamp on when the receiver expects values from 0 to 1.
    static engine::Routine LerpColour(engine::Color startColour, engine::Color endColour,
                                      float duration, ColourCallback valueChangedCallback,
                                      Ease ease = Ease::LINEAR, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    // The value callback comes before the curve here, while in the tweens that write to a target
    // it comes after. The types differ, so a mix-up fails to compile instead of misbehaving.
    static engine::Routine LerpColour(engine::Color startColour, engine::Color endColour,
                                      float duration, ColourCallback valueChangedCallback,
                                      Curve curve, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);

    // Colour tweens written to a target, then passed to onValueChanged.
    static engine::Routine LerpGraphicColour(engine::Ref<engine::Graphic> graphic,
                                             engine::Color startColour, engine::Color endColour,
                                             float duration, Ease ease = Ease::LINEAR,
                                             ColourCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    // Because the write comes before the callback, onValueChanged can read the new colour from the
    // graphic, and a colour it sets there itself replaces the tween's for that step. The callback
    // is optional, since the tween already has somewhere to put its result.
    static engine::Routine LerpGraphicColour(engine::Ref<engine::Graphic> graphic,
                                             engine::Color startColour, engine::Color endColour,
                                             float duration, Curve curve,
                                             ColourCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    // LerpAlpha has no overload declared for sprites. To fade one, give this two colours that
    // differ in alpha alone: from (1, 1, 1, 1) to (1, 1, 1, 0) a linear fade stands at (1, 1, 1,
    // 0.5) halfway.
    static engine::Routine LerpSpriteColour(engine::Ref<engine::SpriteRenderer> sprite,
                                            engine::Color startColour, engine::Color endColour,
                                            float duration, Ease ease = Ease::LINEAR,
                                            ColourCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false);
    static engine::Routine LerpSpriteColour(engine::Ref<engine::SpriteRenderer> sprite,
                                            engine::Color startColour, engine::Color endColour,
                                            float duration, Curve curve,
                                            ColourCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false);
    // Writes to the very material passed in, so everything drawn with that material changes colour
    // together. Use LerpRendererColour to affect one renderer. The pointer is shared and taken by
    // value, because the steps run after this call has returned and a reference to the caller's
    // pointer could dangle by then.
    static engine::Routine LerpMaterialColour(MaterialPtr material, engine::Color startColour,
                                              engine::Color endColour, float duration,
                                              Ease ease = Ease::LINEAR,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // A null pointer counts as an absent target, so the tween ends at once without running
    // finishedCallback. Do not hang work on that callback that has to happen even if there is no
    // material.
    static engine::Routine LerpMaterialColour(MaterialPtr material, engine::Color startColour,
                                              engine::Color endColour, float duration, Curve curve,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // On the renderer's own material instance, taken now.
    static engine::Routine LerpRendererColour(engine::Ref<engine::Renderer> renderer,
                                              engine::Color startColour, engine::Color endColour,
                                              float duration, Ease ease,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // The instance is fetched by the factory call, not by the first step. Building the routine
    // therefore has an effect even if it is not started, and if the renderer is given another
    // material between the call and the start, the tween keeps colouring the earlier one. The Ease
    // form has no default ease, so callers must name one.
    static engine::Routine LerpRendererColour(engine::Ref<engine::Renderer> renderer,
                                              engine::Color startColour, engine::Color endColour,
                                              float duration, Curve curve,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);

    // Alpha tweens. On a colour: its red, green and blue with the alpha eased (its own alpha is
    // not used). On a graphic or material: over its colour as it is now. On a renderer: over its
    // material's colour read at every step. The eased alpha goes to onValueChanged.
    static engine::Routine LerpAlpha(engine::Color color, float startAlpha, float endAlpha,
                                     float duration, ColourCallback valueChangedCallback,
                                     Ease ease = Ease::LINEAR, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    // The callback receives the whole colour, while the overloads with a target report just the
    // alpha. For colour (1, 0, 0, 0.2) with alpha going from 0 to 1, the linear midpoint delivers
    // (1, 0, 0, 0.5); the 0.2 plays no part.
    static engine::Routine LerpAlpha(engine::Color color, float startAlpha, float endAlpha,
                                     float duration, ColourCallback valueChangedCallback,
                                     Curve curve, Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // Red, green and blue are fixed when the factory is called. If a red graphic is fading from 1
    // to 0 over 2 seconds and other code turns it blue, the step at 1 second writes (1, 0, 0, 0.5)
    // and the blue is lost. Build the routine after any colour change it should respect, and do
    // not run it beside LerpGraphicColour on the same graphic.
    static engine::Routine LerpAlpha(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                     float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // The start alpha is the caller's as well, not the graphic's present one. When a fade is
    // interrupted and reversed, pass the alpha it had reached, or the graphic jumps to the full
    // start value.
    static engine::Routine LerpAlpha(engine::Ref<engine::Graphic> graphic, float startAlpha,
                                     float endAlpha, float duration, Curve curve,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // Fades the given material itself, for everything that uses it, with its colour captured at
    // the call as for a graphic. A colour change made to the material during the fade is
    // overwritten by the next step.
    static engine::Routine LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha,
                                     float duration, Ease ease = Ease::LINEAR,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    static engine::Routine LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha,
                                     float duration, Curve curve, FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // Reading the colour at each step lets this run alongside code that recolours the same
    // material: its red, green and blue survive and just the alpha is replaced. Keep that read
    // inside the loop; moving it before the first step would bring back the overwriting described
    // for graphics.
    static engine::Routine LerpAlpha(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                     float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // LerpRendererColour, by contrast, writes all four channels, so running both on one renderer
    // makes them compete for alpha, and whichever steps later in the frame wins.
    static engine::Routine LerpAlpha(engine::Ref<engine::Renderer> renderer, float startAlpha,
                                     float endAlpha, float duration, Curve curve,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // Needs no captured colour, because what is eased and reported is a single number for the
    // group.
    static engine::Routine LerpAlpha(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                     float endAlpha, float duration, Ease ease = Ease::LINEAR,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    // As in the other target overloads, a group destroyed partway ends the fade without
    // finishedCallback. Code that hides or releases something after a fade needs another path for
    // that case.
    static engine::Routine LerpAlpha(engine::Ref<engine::CanvasGroup> group, float startAlpha,
                                     float endAlpha, float duration, Curve curve,
                                     FloatCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);

    // The shared loops, taking an ease function.
    static engine::Routine MoveToInternal(bool isLocal, TransformRef transform,
                                          engine::Vector3 origin, engine::Vector3 target,
                                          float duration, EaseFunction ease,
                                          VectorCallback onValueChanged, Callback finishedCallback,
                                          bool clamp, bool unscaledTime);
    // The loops have no default arguments, so a parameter added to one must be supplied by each
    // caller, which the compiler enforces. They are public, so a custom ease function that is
    // neither a named ease nor a curve can be passed directly.
    static engine::Routine ScaleToInternal(TransformRef transform, engine::Vector3 startScale,
                                           engine::Vector3 endScale, float duration,
                                           EaseFunction ease, VectorCallback onValueChanged,
                                           Callback finishedCallback, bool clamp,
                                           bool unscaledTime);
    // Has no clamp parameter because the public Rotate overloads offer none. It stays separate
    // from RotateToInternal since its float is a rate, not a length of time.
    static engine::Routine RotateInternal(TransformRef transform, engine::Vector3 targetRot,
                                          float rotationSpeed, EaseFunction ease,
                                          VectorCallback onValueChanged, Callback finishedCallback,
                                          bool unscaledTime);
    // isLocal comes first, ahead of the transform, as in MoveToInternal. It has to select the same
    // space for reading the rotation and for writing it, or the object would turn from the wrong
    // start under a rotated parent.
    static engine::Routine RotateToInternal(bool isLocal, TransformRef transform,
                                            engine::Vector3 targetRot, float duration,
                                            EaseFunction ease, VectorCallback onValueChanged,
                                            Callback finishedCallback, bool clamp,
                                            bool unscaledTime);
    // Takes finishedCallback before the ease, following the public LerpFloat; the vector and
    // colour loops below have them the other way round. Mind this when copying a forwarding call
    // from one to another.
    static engine::Routine LerpFloatInternal(float startValue, float endValue, float duration,
                                             FloatCallback valueChangedCallback,
                                             Callback finishedCallback, EaseFunction ease,
                                             bool clamp, bool unscaledTime);
    // The value callback is this loop's one output, which is why it is required: without it the
    // steps would have no effect.
    static engine::Routine LerpVectorInternal(engine::Vector3 startValue, engine::Vector3 endValue,
                                              float duration, VectorCallback valueChangedCallback,
                                              EaseFunction ease, Callback finishedCallback,
                                              bool clamp, bool unscaledTime);
    // Works on colours alone and knows nothing of graphics, sprites or materials. A caller with a
    // target must supply the write through the callback, together with the check that the target
    // still exists.
    static engine::Routine LerpColourInternal(engine::Color startColour, engine::Color endColour,
                                              float duration, ColourCallback valueChangedCallback,
                                              EaseFunction ease, Callback finishedCallback,
                                              bool clamp, bool unscaledTime);
};

}  // namespace QvGameplay
