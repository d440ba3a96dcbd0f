#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Runs every tween once per frame, after Update and the routines. A tween made before that
// point plays its first step in the same frame; one made during the tween step (in a tween's
// callback) or later plays from the next frame. Main thread.
class TweenSystem final : public EngineSystem {
public:
    void AfterUpdate() override;

    TweenHandle Add(std::unique_ptr<TweenAnimator> animator, float duration, Object* owner);
    // Ends every playing tween of the target (its owner): where it is, or at its end value with
    // its callbacks. Returns how many there were.
    int Kill(const Object* target, bool complete);
    // Ends every playing tween.
    int KillAll(bool complete);
    std::size_t ActiveCount() const;

private:
    int KillWhere(const std::function<bool(const Tween&)>& selected, bool complete);

    std::vector<std::shared_ptr<Tween>> m_tweens;
};

}  // namespace engine
