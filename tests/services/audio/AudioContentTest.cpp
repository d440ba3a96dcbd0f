/*
 * Builds the real start-up scene over the shipped audio content and checks that mixer groups,
 * snapshots and named sounds fit what the audio manager expects. The fixture prepares the engine,
 * and each test then calls BuildStartupScene, which provides both the AudioInterface hook on the
 * start-up object and the manager behind Umbrella::Audio(). Tests change state through that facade
 * and read the result from the hook's mixer or from the channel's source.
 */
#include "AudioServiceTest.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/CoreTypes.h"
#include "core/startup/StartupScene.h"
#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "services/audio/AudioAutoButton.h"
#include "services/audio/AudioInterface.h"
#include "services/audio/AudioTypes.h"

namespace {

using QvAudio::AudioManager;
using QvCore::Umbrella;

// The program's start-up scene over the shipped audio content, on the null back-end.
class AudioContentTest : public core_test::CoreTest {
protected:
    // All of this has to be in place before a test builds the scene: the audio system, the
    // resource root, the three sets of registered types and the factory for the audio manager. No
    // other service factory is set.
    AudioContentTest() {
        GetEngine().AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        QvAudio::RegisterAudioTypes(engine::TypeRegistry::Global());
        QvCore::ServiceFactories factories;
        factories.audioManager = &AudioManager::Create;
        QvCore::Bootstrap::SetServiceFactories(std::move(factories));
    }
};

TEST_F(AudioContentTest, StartUpBuildsAChannelPerShippedMixerGroupAndAppliesAllOnItsFirstFrame) {
    // Capture starts before the scene is built, so errors logged while the content loads are
    // counted at the end too.
    engine::ScopedLogCapture log;
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());
    auto* hook = startup->GetComponent<QvAudio::AudioInterface>();
    ASSERT_NE(hook, nullptr);
    EXPECT_NE(startup->GetComponent<QvAudio::AudioAutoButton>(), nullptr);

    const char* channelNames[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    for (int i = 0; i < 3; ++i) {
        QvAudio::AudioChannel* channel = Umbrella::Audio().GetChannel(i);
        ASSERT_NE(channel, nullptr) << i;
        EXPECT_EQ(channel->GetGameObject()->GetName(), channelNames[i]);
    }
    // Index 3 is one past the last group, so a null here shows that the shipped mixer gives three
    // channels and no more.
    EXPECT_EQ(Umbrella::Audio().GetChannel(3), nullptr);

    for (engine::AudioMixerSnapshot* snapshot :
         {hook->GetAllSnapshot(), hook->GetNoneSnapshot(), hook->GetMusicSnapshot(),
          hook->GetSFXSnapshot()}) {
        EXPECT_NE(snapshot, nullptr);
    }
    Frames(1);
    // Without this check, a missing current snapshot and a missing All snapshot would be two equal
    // null pointers and the comparison below would pass.
    ASSERT_NE(hook->GetAudioMixer()->GetCurrentSnapshot(), nullptr);
    EXPECT_EQ(hook->GetAudioMixer()->GetCurrentSnapshot(), hook->GetAllSnapshot());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AudioContentTest, TheSnapshotsSilenceExactlyTheSwitchedOffGroups) {
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());
    auto* hook = startup->GetComponent<QvAudio::AudioInterface>();
    engine::AudioMixer* mixer = hook->GetAudioMixer();
    ASSERT_NE(mixer, nullptr);
    const engine::AudioMixerGroup* music = mixer->FindGroup("Music");
    const engine::AudioMixerGroup* sfx = mixer->FindGroup("SFX");
    struct Case {
        bool musicOn;
        bool sfxOn;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Umbrella::Audio().SetMusicEnabled(c.musicOn);
        Umbrella::Audio().SetSFXEnabled(c.sfxOn);
        // The gain is only sorted into zero or above zero, so shipped levels may change freely,
        // but a switched-off group must reach exactly 0. With music off and effects on, music has
        // to give false and effects true.
        EXPECT_EQ(music->GetEffectiveGain() > 0.0f, c.musicOn) << c.musicOn << c.sfxOn;
        EXPECT_EQ(sfx->GetEffectiveGain() > 0.0f, c.sfxOn) << c.musicOn << c.sfxOn;
    }
}

TEST_F(AudioContentTest, EveryNamedSoundOfTheShippedListIsAShortClipThatPlays) {
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());
    QvAudio::AudioSoundList* sounds = Umbrella::Audio().AudioSoundList();
    ASSERT_NE(sounds, nullptr);
    // The same pointer is expected from both sides: the facade hands out the hook's own list, not
    // another one with equal contents.
    EXPECT_EQ(sounds, startup->GetComponent<QvAudio::AudioInterface>()->GetAudioSoundList());
    const QvAudio::AudioClipReference* named[] = {
        &sounds->ButtonPositive,
        &sounds->ButtonNegative,
        &sounds->AutoButton,
        &sounds->MusicMain,
        &sounds->MusicMenu,
        &sounds->UpgradeButton,
        &sounds->Talk,
        &sounds->NewRecord,
        &sounds->PrizeBoxCoins,
        &sounds->PrizeBoxTopReward,
        &sounds->PrizeBoxKeyUnlocked,
        &sounds->ProgressRewardTargetHit,
        &sounds->CoinWidgetTallyUp,
        &sounds->CoinWidgetTallyDown,
    };
    // A new named sound has to be added to the array above to be covered. The limits hold for the
    // music clips as well, so none may run longer than 6 seconds. The first message prints the
    // path, as there is no clip to name when loading fails.
    for (const QvAudio::AudioClipReference* sound : named) {
        const engine::AudioClipPtr clip = sound->GetClip();
        ASSERT_NE(clip, nullptr) << sound->audioClip.GetPath();
        EXPECT_GT(clip->GetLength(), 0.0) << clip->GetName();
        EXPECT_LE(clip->GetLength(), 6.0) << clip->GetName();
        EXPECT_GT(sound->volume, 0.0f) << clip->GetName();
    }
    Vorlane::PlayMusic(&sounds->MusicMain, 0, false, true);
    EXPECT_TRUE(
        Umbrella::Audio().GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioSource()->IsPlaying());
}

}  // namespace
