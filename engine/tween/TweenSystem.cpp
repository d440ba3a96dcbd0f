/*
 * Holds the tweens, steps them in the order they were added and drops the ended ones. Killing only
 * marks a tween; it stays in the list until the sweep at the end of AfterUpdate, which lets
 * callbacks add or kill tweens during the step. When two tweens write the same property, the one
 * added later has the last word in a frame.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Runs one step of a tween; a step that throws is logged and its tween killed.
template <class Step>
void Guarded(Tween& tween, Step step) {
    // Without this catch, one throwing callback would cut the loop short and leave the remaining
    // tweens without their step.
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string("Tween step failed: ") + error.what());
        tween.Kill();
    } catch (...) {
        Log::Error("Tween step failed");
        tween.Kill();
    }
}

}  // namespace

void TweenSystem::AfterUpdate() {
    const float scaled = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    // The count is fixed up front, so tweens added by callbacks wait for the next frame. Indexing
    // is needed because such an addition may reallocate the vector and invalidate iterators.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Callbacks may add tweens but nothing is removed before the sweep below.
        Tween& tween = *m_tweens[i];
        Guarded(tween, [&] { tween.Update(scaled, real); });
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->IsActive(); });
}

TweenHandle TweenSystem::Add(std::unique_ptr<TweenAnimator> animator, float duration,
                             Object* owner) {
    auto tween = std::make_shared<Tween>(std::move(animator), duration, owner);
    m_tweens.push_back(tween);
    return TweenHandle(tween);
}

int TweenSystem::Kill(const Object* target, bool complete) {
    // Tweens without an owner have a null target, so a null key would match all of them.
    if (!target) {
        return 0;
    }
    const void* key = target;
    return KillWhere([key](const Tween& tween) { return tween.Target() == key; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return tween->IsActive(); }));
}

int TweenSystem::KillWhere(const std::function<bool(const Tween&)>& selected, bool complete) {
    // Collected first, because completing a tween runs callbacks that may add to m_tweens and
    // break a loop over it.
    std::vector<std::shared_ptr<Tween>> found;
    for (const std::shared_ptr<Tween>& tween : m_tweens) {
        if (tween->IsActive() && selected(*tween)) {
            found.push_back(tween);
        }
    }
    for (const std::shared_ptr<Tween>& tween : found) {
        Guarded(*tween, [&] { complete ? tween->Complete() : tween->Kill(); });
    }
    return static_cast<int>(found.size());
}

}  // namespace engine
