/*
 * Shows or hides one key icon and plays its animations. The box switches the picture through
 * UseKey and ShowKey as keys are spent and refilled, while the animation methods leave that
 * visibility alone.
 */
#include "metagame/prizebox/PrizeBoxKeyCell.h"

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {

// A missing picture reads as a key that is not shown.
bool PrizeBoxKeyCell::IsKeyShown() const {
    const engine::GameObject* key = m_keyImage.Get();
    return key && key->IsActiveSelf();
}

void PrizeBoxKeyCell::SetKeyShown(bool shown) {
    if (engine::GameObject* key = m_keyImage.Get()) {
        key->SetActive(shown);
    }
}

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callback) {
    auto finished = [callback = std::move(callback)] {
        if (QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList()) {
            Vorlane::PlayOneShotSFX(&sounds->PrizeBoxKeyUnlocked, 1.0f,
                                    QvCore::Services::CHANNEL_SFX, 1.0f);
        }
        if (callback) {
            callback();
        }
    };
    QvCore::UI::UIAnimator* anim = m_anim.Get();
    // The animator is passed the named closure without a move, so it is still intact for the
    // direct call below when the state is refused.
    if (!anim || !anim->PlayAnimation(ANIM_KEY_AWARDED, finished)) {
        finished();
    }
}

void PrizeBoxKeyCell::Play(const char* state) {
    if (QvCore::UI::UIAnimator* anim = m_anim.Get()) {
        anim->PlayAnimation(state);
    }
}

void PrizeBoxKeyCell::PlayLockedAnim() {
    Play(ANIM_KEY_LOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim() {
    Play(ANIM_KEY_UNLOCKED);
}

}  // namespace QvGameplay
