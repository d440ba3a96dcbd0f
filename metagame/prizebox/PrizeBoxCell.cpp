/*
 * Turns a press on a chest into one opening of the box. OnPress asks the parent box whether a
 * chest may open, takes the next value from it, shows the coins or the cosmetic and hands the
 * winnings back, then has the box use up a key. The chest pays nothing itself; the box does that
 * on closing. SetParent must have been called, or presses are ignored.
 */
#include "metagame/prizebox/PrizeBoxCell.h"

#include <string>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/ui/PopUpBase.h"
#include "metagame/bank/MoneyFormat.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"
#include "metagame/prizebox/PopUpPrizeBox.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {
namespace {

// Takes a pointer to member so the caller can choose a sound before the list is known to exist;
// without a list nothing plays.
void PlayPrizeSound(QvAudio::AudioClipReference QvAudio::AudioSoundList::*sound) {
    if (QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList()) {
        Vorlane::PlayOneShotSFX(&(sounds->*sound), 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
    }
}

}  // namespace

// Leaves out the open state, the value and the parent, so a copy is a closed chest that still
// needs SetParent.
PrizeBoxCell::PrizeBoxCell(const PrizeBoxCell& other)
    : BaseBehaviour(other),
      m_anim(other.m_anim),
      m_prizeAmount(other.m_prizeAmount),
      m_prizeImage(other.m_prizeImage),
      m_prizeFormat(other.m_prizeFormat) {}

void PrizeBoxCell::Reflect(engine::TypeBuilder<PrizeBoxCell>& t) {
    t.Field("m_anim", &PrizeBoxCell::m_anim)
        .Field("m_prizeAmount", &PrizeBoxCell::m_prizeAmount)
        .Field("m_prizeImage", &PrizeBoxCell::m_prizeImage)
        .Field("m_prizeFormat", &PrizeBoxCell::m_prizeFormat)
        .Method("OnPress", &PrizeBoxCell::OnPress);
}

void PrizeBoxCell::Wiggle() {
    QvCore::UI::UIAnimator* anim = m_anim.Get();
    if (m_isOpen || !anim) {
        return;
    }
    engine::Ref<QvCore::UI::UIAnimator> settle = anim;
    anim->PlayAnimation(ANIM_IDLE_SHAKE, [this, settle] {
        // The chest may have been opened during the shake; returning to the default state then
        // would cut into the opening animation.
        if (!m_isOpen && settle.Get()) {
            settle->PlayAnimation(ANIM_DEFAULT);
        }
    });
}

// Needs a live parent, which OnPress has checked. The start is counted before playing, so a
// refused state, which finishes at once, still leaves the box's count balanced.
void PrizeBoxCell::PlayOpening(const char* state) {
    PopUpPrizeBox* parent = m_parent.Get();
    parent->OpenAnimStarted();
    engine::Ref<PopUpPrizeBox> box = parent;
    const auto finished = [box] {
        if (PopUpPrizeBox* shown = box.Get()) {
            shown->OpenAnimFinished();
        }
    };
    QvCore::UI::UIAnimator* anim = m_anim.Get();
    // A state the animator refuses counts as finished.
    if (!anim || !anim->PlayAnimation(state, finished)) {
        finished();
    }
}

void PrizeBoxCell::OnPress() {
    PopUpPrizeBox* parent = m_parent.Get();
    if (m_isOpen || !parent || !parent->CanOpenMore()) {
        return;
    }
    m_isOpen = true;
    // From here the place in the order is spent, so the checks above must stay ahead of this call.
    m_prizeValue = parent->GetNextUnlockValue();
    if (m_prizeValue != PopUpPrizeBox::COSMETIC_VALUE) {
        PlayOpening(ANIM_CHEST_OPEN);
        if (engine::Text* amount = m_prizeAmount.Get()) {
            amount->SetText(FormatMoney(m_prizeValue, m_prizeFormat));
        }
        parent->AddToPrizeMoney(m_prizeValue);
        PlayPrizeSound(&QvAudio::AudioSoundList::PrizeBoxCoins);
    } else {
        CosmeticManager* cosmetics = CosmeticManager::Instance();
        const CosmeticPtr cosmetic = cosmetics ? cosmetics->GetNextUnlock(true) : nullptr;
        // Only the ID is stored now; the unlock itself waits for the box to close. Without a
        // cosmetic the ID stays empty and the visit counts as one without a win.
        parent->SetUnlockID(cosmetic ? cosmetic->clientID : std::string());
        PlayOpening(ANIM_TOP_PRIZE_OPEN);
        if (engine::Image* image = m_prizeImage.Get()) {
            image->SetSprite(cosmetic ? cosmetic->displayImage : nullptr);
        }
        if (auto* shown = QvCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(
                PopUpCosmeticUnlock::PREFAB_NAME)) {
            shown->Config(cosmetic, {}, true, false);
        }
        PlayPrizeSound(&QvAudio::AudioSoundList::PrizeBoxTopReward);
    }
    // Must follow PlayOpening: on the last key this starts a routine that waits for the running
    // animations, and it would not see this one otherwise.
    parent->OpenBox();
}

}  // namespace QvGameplay
