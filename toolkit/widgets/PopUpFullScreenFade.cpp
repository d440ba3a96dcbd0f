/*
 * Drives a full-screen cover through its fade-in, fade-out and idle animations, with callbacks
 * between the steps. Play starts one state and runs the next step when it ends, or at once when it
 * cannot be played, so a missing animation does not stall the chain. DoFade does the whole round
 * trip; DoUpFade and DoDownFade do one half each.
 */
#include "toolkit/widgets/PopUpFullScreenFade.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"

namespace QvGameplay {
namespace {

void CallIfSet(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

void PopUpFullScreenFade::Reflect(engine::TypeBuilder<PopUpFullScreenFade>& t) {
    t.Field("m_animator", &PopUpFullScreenFade::m_animator);
}

void PopUpFullScreenFade::Awake() {
    // An animator assigned in content wins over the one on the object.
    if (!m_animator) {
        m_animator = GetComponent<QvCore::UI::UIAnimator>();
    }
}

void PopUpFullScreenFade::Play(const char* state, Callback then) {
    QvCore::UI::UIAnimator* animator = m_animator.Get();
    engine::Ref<PopUpFullScreenFade> self(this);
    // The steps passed in capture a bare this, so they run only while self still refers to a
    // living pop-up.
    auto next = [self, then = std::move(then)] {
        if (self) {
            CallIfSet(then);
        }
    };
    // next is passed as a copy, which leaves it usable for the fallback below.
    if (animator && animator->PlayAnimation(state, next)) {
        return;
    }
    engine::Log::Warning(std::string("PopUpFullScreenFade: cannot play '") + state + "'");
    next();
}

void PopUpFullScreenFade::DoFade(Callback afterFadeInCallback, Callback finishedCallBack) {
    // A call during a running DoFade is dropped and neither of its callbacks runs.
    if (m_doingFade) {
        return;
    }
    m_doingFade = true;
    Play(ANIM_FADEIN, [this, afterFadeInCallback = std::move(afterFadeInCallback),
                       finishedCallBack = std::move(finishedCallBack)] {
        // Runs while the screen is covered, before the fade-out starts.
        CallIfSet(afterFadeInCallback);
        Play(ANIM_FADEOUT, [this, finishedCallBack] {
            Play(ANIM_IDLE, {});
            m_doingFade = false;
            CallIfSet(finishedCallBack);
            Close(true);
        });
    });
}

void PopUpFullScreenFade::DoUpFade(Callback afterFadeInCallback) {
    Play(ANIM_FADEIN, std::move(afterFadeInCallback));
}

// Despite its name, afterFadeInCallback runs once the fade-out has ended, just before the pop-up
// is closed or its object destroyed.
void PopUpFullScreenFade::DoDownFade(Callback afterFadeInCallback, bool close) {
    Play(ANIM_FADEOUT, [this, afterFadeInCallback = std::move(afterFadeInCallback), close] {
        CallIfSet(afterFadeInCallback);
        if (close) {
            Close(true);
        } else {
            engine::Destroy(GetGameObject());
        }
    });
}

}  // namespace QvGameplay
