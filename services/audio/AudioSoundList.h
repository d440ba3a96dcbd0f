/*
 * Holds the framework's named sounds as plain data that content fills in through reflection.
 * AudioManager hands the list out by pointer, and its play calls take a pointer to a clip
 * reference, so a caller can pass the address of a member here. The references are held by value,
 * so such an address is good only while the list itself lives.
 */
#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"
#include "services/audio/AudioClipReference.h"

namespace QvAudio {

// The framework's named sounds, each of which may be empty ("QvAudio.AudioSoundList" data asset,
// fields named as the members).
class AudioSoundList final : public engine::DataAsset {
    ENGINE_DATA_ASSET(AudioSoundList, "QvAudio.AudioSoundList")
public:
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference CoinWidgetTallyUp;
    AudioClipReference CoinWidgetTallyDown;

    // Ties each content key to its member. A new sound needs both a member and a line here, or
    // content cannot fill it. The key is a separate string, so renaming a member leaves existing
    // assets readable as long as the key stays the same.
    static void Reflect(engine::TypeBuilder<AudioSoundList>& t) {
        t.Field("Example", &AudioSoundList::Example)
            .Field("ButtonPositive", &AudioSoundList::ButtonPositive)
            .Field("ButtonNegative", &AudioSoundList::ButtonNegative)
            .Field("AutoButton", &AudioSoundList::AutoButton)
            .Field("MusicMain", &AudioSoundList::MusicMain)
            .Field("MusicMenu", &AudioSoundList::MusicMenu)
            .Field("UpgradeButton", &AudioSoundList::UpgradeButton)
            .Field("Talk", &AudioSoundList::Talk)
            .Field("NewRecord", &AudioSoundList::NewRecord)
            .Field("PrizeBoxCoins", &AudioSoundList::PrizeBoxCoins)
            .Field("PrizeBoxTopReward", &AudioSoundList::PrizeBoxTopReward)
            .Field("PrizeBoxKeyUnlocked", &AudioSoundList::PrizeBoxKeyUnlocked)
            .Field("ProgressRewardTargetHit", &AudioSoundList::ProgressRewardTargetHit)
            .Field("CoinWidgetTallyUp", &AudioSoundList::CoinWidgetTallyUp)
            .Field("CoinWidgetTallyDown", &AudioSoundList::CoinWidgetTallyDown);
    }
};

}  // namespace QvAudio
