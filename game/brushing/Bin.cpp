/*
 * Drives the bin from two gameplay events that Awake subscribes to. A start event leads through
 * the opening animation or slide to ShakeThatBin, and a completion event leads through the closing
 * one to ClearBin. The second half of each path runs in a completion callback, so it may come well
 * after the event, and Later guards it against the bin having been destroyed meanwhile.
 */
#include "game/brushing/Bin.h"

#include <functional>

#include "engine/tween/Tweens.h"
#include "game/events/GameplayEvents.h"

namespace {

// Runs the member on the bin if it still exists when the callback comes.
std::function<void()> Later(Bin& bin, void (Bin::*member)()) {
    // Captures a Ref and not the raw pointer, because an animation or tween can finish after the
    // bin is gone; the call is then dropped.
    return [self = engine::Ref<Bin>(&bin), member] {
        if (Bin* alive = self.Get()) {
            (alive->*member)();
        }
    };
}

}  // namespace

// m_binSucker and m_listeners are left out on purpose: the copy's own Awake finds its own sucker
// and subscribes for itself.
Bin::Bin(const Bin& other)
    : BaseBehaviour(other),
      m_binVisual(other.m_binVisual),
      m_binOutPos(other.m_binOutPos),
      m_binInPos(other.m_binInPos),
      m_binShakeCurve(other.m_binShakeCurve),
      m_rotateAmount(other.m_rotateAmount),
      m_animatorHelper(other.m_animatorHelper) {}

void Bin::Reflect(engine::TypeBuilder<Bin>& t) {
    t.Field("m_binVisual", &Bin::m_binVisual)
        .Field("m_binOutPos", &Bin::m_binOutPos)
        .Field("m_binInPos", &Bin::m_binInPos)
        .Field("m_binShakeCurve", &Bin::m_binShakeCurve)
        .Field("m_rotateAmount", &Bin::m_rotateAmount)
        .Field("m_animatorHelper", &Bin::m_animatorHelper);
}

void Bin::Awake() {
    // A helper assigned in the data wins; the one on this object is only a fallback.
    if (!m_animatorHelper) {
        m_animatorHelper = GetComponent<AnimatorHelper>();
    }
    m_binSucker = GetComponentInChildren<BinSucker>();
    m_listeners.Add(GameplayEvents::MiniGameStarted(),
                    [this](MinigameType type) { OnMiniGameStarted(type); });
    m_listeners.Add(GameplayEvents::MiniGameCompleted(),
                    [this](MinigameType type) { OnMiniGameCompleted(type); });
    // Parks the visual outside so that the first slide starts from there.
    if (m_binVisual && m_binOutPos) {
        m_binVisual->GetTransform()->SetPosition(m_binOutPos->GetTransform()->GetPosition());
    }
}

void Bin::OnMiniGameStarted(MinigameType type) {
    if (type != MinigameType::BRUSH) {
        return;
    }
    if (AnimatorHelper* animator = m_animatorHelper.Get()) {
        animator->Play(ANIM_KITCHENBINOPEN, Later(*this, &Bin::ShakeThatBin));
    }
    if (m_binVisual && m_binInPos) {
        engine::Tweens::MoveTo(m_binVisual->GetTransform(),
                               m_binInPos->GetTransform()->GetPosition(), BIN_TRANSITION_TIME)
            .SetEase(engine::Ease::InSine)
            .OnComplete(Later(*this, &Bin::ShakeThatBin));
    }
    // With no animation and no complete slide there is no callback to wait for, so the next step
    // runs directly. A visual without m_binInPos counts as no slide.
    if (!m_animatorHelper && !(m_binVisual && m_binInPos)) {
        ShakeThatBin();
    }
}

void Bin::ShakeThatBin() {
    if (BinSucker* sucker = m_binSucker.Get()) {
        sucker->SetEnableBinSucker(true);
    }
    if (m_binVisual) {
        // The punch is a vector of degrees per axis: a forward of (0, 0, 1) with m_rotateAmount
        // 100 gives (0, 0, 100).
        engine::Tweens::PunchRotation(m_binVisual->GetTransform(),
                                      GetTransform()->GetForward() * m_rotateAmount, BIN_SHAKE_TIME,
                                      BIN_SHAKE_VIBRATO, BIN_SHAKE_ELASTICITY)
            .SetEase(m_binShakeCurve);
    }
}

void Bin::OnMiniGameCompleted(MinigameType type) {
    if (type != MinigameType::BRUSH) {
        return;
    }
    // Switched off before the bin starts to close, so nothing more is swallowed on the way and the
    // list stays as it is until ClearBin.
    if (BinSucker* sucker = m_binSucker.Get()) {
        sucker->SetEnableBinSucker(false);
    }
    if (AnimatorHelper* animator = m_animatorHelper.Get()) {
        animator->Play(ANIM_KITCHENBINCLOSE, Later(*this, &Bin::ClearBin));
    }
    if (m_binVisual && m_binOutPos) {
        engine::Tweens::MoveTo(m_binVisual->GetTransform(),
                               m_binOutPos->GetTransform()->GetPosition(), BIN_TRANSITION_TIME)
            .SetEase(engine::Ease::Flash)
            .OnComplete(Later(*this, &Bin::ClearBin));
    }
    if (!m_animatorHelper && !(m_binVisual && m_binOutPos)) {
        ClearBin();
    }
}

// When an animation and a slide both finish, this runs twice; the second run finds the list
// already emptied.
void Bin::ClearBin() {
    if (BinSucker* sucker = m_binSucker.Get()) {
        sucker->ClearBin();
    }
}
