#pragma once

#include <functional>

#include "core/ui/PopUpBase.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// A full-screen pop-up that plays its fade animations around a caller's work (a scene change):
// "FadeIn" covers the screen, "FadeOut" uncovers it, "Idle" rests. An animation that cannot
// play is logged and counts as finished, so a fade never stalls.
class PopUpFullScreenFade final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpFullScreenFade, "QvGameplay.PopUpFullScreenFade")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpFullScreenFade";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_FADEIN = "FadeIn";
    static constexpr const char* ANIM_FADEOUT = "FadeOut";
    using Callback = std::function<void()>;

    static void Reflect(engine::TypeBuilder<PopUpFullScreenFade>& t);

    // Fade in, afterFadeInCallback, fade out, idle, finishedCallBack, then Close(true). Ignored
    // while one runs.
    void DoFade(Callback afterFadeInCallback, Callback finishedCallBack = {});
    // Fade in, then afterFadeInCallback.
    void DoUpFade(Callback afterFadeInCallback);
    // Fade out, afterFadeInCallback, then Close(true) with `close`, else the object destroyed.
    void DoDownFade(Callback afterFadeInCallback, bool close);

    bool IsFading() const { return m_doingFade; }

    engine::Ref<QvCore::UI::UIAnimator> m_animator;  // the one beside it when unset

protected:
    void Awake() override;

private:
    // Plays the state, then `then`; at once when it cannot play.
    void Play(const char* state, Callback then);

    bool m_doingFade = false;
};

}  // namespace QvGameplay
