/*
 * Gives out easing curves in two ways: GetEase turns an enum value or an authored curve into a
 * callable, and the named functions evaluate one fixed curve directly. Both end in the engine's
 * evaluator, apart from authored curves, which evaluate themselves. The enum route depends on
 * kEases having the same order as QvEase::Type, because the enum value is used as the index.
 */
#include "toolkit/easing/QvEase.h"

#include <array>

#include "engine/tween/Ease.h"

// The curves themselves are the engine's (engine/tween/Ease); this is the framework's face of them.
namespace QvGameplay {

namespace {

using engine::Ease;

// Indexed by QvEase::Type, LINEAR to IN_OUT_BOUNCE.
constexpr std::array<Ease, 31> kEases = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InBack,
    Ease::OutBack,     Ease::InOutBack,  Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,     Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,       Ease::OutCirc,    Ease::InOutCirc,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

// IN_QUAD, for example, has the value 7, and entry 7 of kEases is Ease::InQuad. Inserting an
// enumerator without a table entry at the same position would shift every later curve.
QvEase::EaseFunction QvEase::GetEase(Type type) {
    const auto index = static_cast<std::size_t>(type);
    // The table covers 0 to 30, so NONE, which is 31, fails this test and becomes Linear. A
    // negative value cast to size_t turns into a huge number and ends up here too.
    if (index >= kEases.size()) {
        return &Linear;
    }
    // The chosen Ease is captured by value, so the returned function holds no reference to the
    // table.
    return [ease = kEases[index]](float x) { return engine::Evaluate(ease, x); };
}

QvEase::EaseFunction QvEase::GetEase(const std::optional<engine::AnimationCurve>& curve) {
    if (!curve)
        return &Linear;
    // The closure owns its own copy of the curve, so it stays usable after the caller's optional
    // has gone or changed.
    return [curve = *curve](float x) { return curve.Evaluate(x); };
}

float QvEase::Linear(float x) {
    return engine::Evaluate(Ease::Linear, x);
}
// The named curves from here on do not consult kEases. Changing a table entry therefore alters
// what GetEase returns but not these functions, and the two have to be kept in step.
float QvEase::EaseInSine(float x) {
    return engine::Evaluate(Ease::InSine, x);
}
float QvEase::EaseOutSine(float x) {
    return engine::Evaluate(Ease::OutSine, x);
}
float QvEase::EaseInOutSine(float x) {
    return engine::Evaluate(Ease::InOutSine, x);
}
float QvEase::EaseInBack(float x) {
    return engine::Evaluate(Ease::InBack, x);
}
float QvEase::EaseOutBack(float x) {
    return engine::Evaluate(Ease::OutBack, x);
}
float QvEase::EaseInOutBack(float x) {
    return engine::Evaluate(Ease::InOutBack, x);
}
float QvEase::EaseInQuad(float x) {
    return engine::Evaluate(Ease::InQuad, x);
}
float QvEase::EaseOutQuad(float x) {
    return engine::Evaluate(Ease::OutQuad, x);
}
float QvEase::EaseInOutQuad(float x) {
    return engine::Evaluate(Ease::InOutQuad, x);
}
float QvEase::EaseInCubic(float x) {
    return engine::Evaluate(Ease::InCubic, x);
}
float QvEase::EaseOutCubic(float x) {
    return engine::Evaluate(Ease::OutCubic, x);
}
float QvEase::EaseInOutCubic(float x) {
    return engine::Evaluate(Ease::InOutCubic, x);
}
float QvEase::EaseInQuart(float x) {
    return engine::Evaluate(Ease::InQuart, x);
}
float QvEase::EaseOutQuart(float x) {
    return engine::Evaluate(Ease::OutQuart, x);
}
float QvEase::EaseInOutQuart(float x) {
    return engine::Evaluate(Ease::InOutQuart, x);
}
float QvEase::EaseInQuint(float x) {
    return engine::Evaluate(Ease::InQuint, x);
}
float QvEase::EaseOutQuint(float x) {
    return engine::Evaluate(Ease::OutQuint, x);
}
float QvEase::EaseInOutQuint(float x) {
    return engine::Evaluate(Ease::InOutQuint, x);
}
float QvEase::EaseInExpo(float x) {
    return engine::Evaluate(Ease::InExpo, x);
}
float QvEase::EaseOutExpo(float x) {
    return engine::Evaluate(Ease::OutExpo, x);
}
float QvEase::EaseInOutExpo(float x) {
    return engine::Evaluate(Ease::InOutExpo, x);
}
float QvEase::EaseInCirc(float x) {
    return engine::Evaluate(Ease::InCirc, x);
}
float QvEase::EaseOutCirc(float x) {
    return engine::Evaluate(Ease::OutCirc, x);
}
float QvEase::EaseInOutCirc(float x) {
    return engine::Evaluate(Ease::InOutCirc, x);
}
float QvEase::EaseInElastic(float x) {
    return engine::Evaluate(Ease::InElastic, x);
}
float QvEase::EaseOutElastic(float x) {
    return engine::Evaluate(Ease::OutElastic, x);
}
float QvEase::EaseInOutElastic(float x) {
    return engine::Evaluate(Ease::InOutElastic, x);
}
float QvEase::EaseInBounce(float x) {
    return engine::Evaluate(Ease::InBounce, x);
}
float QvEase::EaseOutBounce(float x) {
    return engine::Evaluate(Ease::OutBounce, x);
}
// Counterpart of entry 30, the last in kEases. A further curve needs an enumerator before NONE and
// a table entry in the same place.
float QvEase::EaseInOutBounce(float x) {
    return engine::Evaluate(Ease::InOutBounce, x);
}

}  // namespace QvGameplay
