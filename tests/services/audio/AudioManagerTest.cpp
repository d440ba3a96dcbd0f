/*
 * Drives the audio manager and its channels, directly and through the Vorlane and Umbrella
 * facades, and reads the outcome from sources, the mixer's current snapshot, saved values,
 * analytics tables and live voices. Each test begins with the run made by AudioManagerTest: three
 * channels over a fresh mixer, with no snapshot in force until UpdateChannels or a switch applies
 * one. Time moves only through Frames, at 1/16 s each, so waits, delays and fades are checked to
 * the frame. Channel numbers outside the list take another path, where plays become detached
 * voices and other operations do nothing.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>
#include "AudioServiceTest.h"

#include "core/facade/Vorlane.h"
#include "engine/object/Scene.h"

namespace {

using audio_service_test::SilentClip;
using QvAudio::AudioChannel;
using QvAudio::AudioClipReference;
using QvAudio::AudioManager;
using QvCore::Umbrella;

// The clip lengths are whole numbers of frames: 0.5 s is 8, 1.0 s is 16 and 0.25 s is 4. Only
// quiet has a volume of its own, 0.8, which makes the clip's share visible in the expected gains.
class AudioChannelsTest : public audio_service_test::AudioManagerTest {
protected:
    AudioClipReference halfSecond{SilentClip("half", 0.5)};
    AudioClipReference oneSecond{SilentClip("one", 1.0)};
    AudioClipReference quiet{SilentClip("quiet", 0.25), 0.8f};
};

TEST_F(AudioChannelsTest, EachMixerGroupGetsAChannelInMixerOrderOnItsOwnPersistentObject) {
    const char* names[] = {"Master", "Music", "SFX"};
    ASSERT_EQ(manager->GetChannelCount(), 3);
    // A channel's object must be a root of the persistent scene, not of the active one, which is
    // also where StartRun looks for the last run's objects to destroy.
    const std::vector<engine::GameObject*> persistent =
        GetEngine().GetPersistentScene().GetRootGameObjects();
    for (int i = 0; i < 3; ++i) {
        AudioChannel* channel = Umbrella::Audio().GetChannel(i);
        ASSERT_NE(channel, nullptr) << i;
        EXPECT_EQ(channel->GetAudioMixerGroup()->GetName(), names[i]);
        EXPECT_EQ(channel->GetAudioSource()->GetOutputAudioMixerGroup(),
                  channel->GetAudioMixerGroup());
        EXPECT_EQ(channel->GetGameObject()->GetName(),
                  std::string(names[i]) + " Channel (" + std::to_string(i) + ")");
        EXPECT_NE(std::find(persistent.begin(), persistent.end(), channel->GetGameObject()),
                  persistent.end());
    }
    EXPECT_EQ(manager->GetChannel(AudioManager::CHANNEL_SFX)->GetAudioMixerGroup()->GetPath(),
              "Master/SFX");
}

struct SwitchCase {
    bool music;
    bool sfx;
    const char* snapshot;
};

TEST_F(AudioChannelsTest, TheSwitchesPickTheSnapshotAndLastAcrossARestart) {
    manager->UpdateChannels();
    EXPECT_STREQ(CurrentSnapshot(), "All");

    const SwitchCase cases[] = {
        {false, true, "SFX"}, {true, false, "Music"}, {false, false, "None"}, {true, true, "All"}};
    // The cases go through the facade, not a saved manager pointer, because every pass ends with a
    // new manager that the next pass has to use.
    for (const SwitchCase& c : cases) {
        Umbrella::Audio().SetMusicEnabled(c.music);
        Umbrella::Audio().SetSFXEnabled(c.sfx);
        EXPECT_STREQ(CurrentSnapshot(), c.snapshot);
        EXPECT_EQ(saveData->values.at("MUSIC_ENABLED"), c.music);
        EXPECT_EQ(saveData->values.at("SFX_ENABLED"), c.sfx);

        // The new run keeps the save data but gets a new mixer and manager, so the switches can
        // only have come from the saved values. The fresh mixer has no snapshot until
        // UpdateChannels runs.
        StartRun();
        EXPECT_EQ(Umbrella::Audio().MusicEnabled(), c.music);
        EXPECT_EQ(Umbrella::Audio().SFXEnabled(), c.sfx);
        EXPECT_STREQ(CurrentSnapshot(), "");
        manager->UpdateChannels();
        EXPECT_STREQ(CurrentSnapshot(), c.snapshot) << c.music << c.sfx;
    }
}

TEST_F(AudioChannelsTest, EachToggleIsLoggedWithItsContextAndValue) {
    manager->SetMusicEnabled(false);
    // The effects are already on at this point, so the second table shows that a call is logged
    // even when it leaves the switch as it was.
    manager->SetSFXEnabled(true);
    ASSERT_EQ(analytics->tables.size(), 2u);
    const std::pair<const char*, int> expected[] = {{"Audio Music", 0}, {"Audio SFX", 1}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QvAnalytics::Analytics::EventTable& table = analytics->tables[i];
        EXPECT_EQ(std::get<std::string>(table.at("app_action_context")), expected[i].first);
        EXPECT_EQ(std::get<std::string>(table.at("app_action_type")), "TOGGLED");
        EXPECT_EQ(std::get<std::int32_t>(table.at("app_action_value")), expected[i].second);
    }
}

TEST_F(AudioChannelsTest, TheEndCallbackRunsOnceTheClipsLengthHasPassed) {
    int ended = 0;
    Vorlane::PlaySFX(&halfSecond, 0, false, false, [&] { ++ended; });
    engine::AudioSource* source = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
    EXPECT_TRUE(source->IsPlaying());
    // Seven frames are 0.4375 s, just short of the 0.5 s clip; the eighth reaches its length. The
    // 16 frames after that would reveal a callback that repeats.
    Frames(7);
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(source->IsPlaying());
    Frames(16);
    EXPECT_EQ(ended, 1);
}

TEST_F(AudioChannelsTest, ABusyChannelIsInterruptedOnlyByAForcedPlay) {
    int firstEnded = 0;
    int secondEnded = 0;
    engine::AudioSource* source = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    Vorlane::PlayMusic(&oneSecond, 0, false, true, [&] { ++firstEnded; });
    Frames(4);

    // The third argument is the force flag and the fourth the loop flag. Unforced, this play is
    // dropped whole: the clip, the loop flag and the single voice all stay those of the first
    // play.
    Vorlane::PlayMusic(&halfSecond, 0, false, false, [&] { ++secondEnded; });
    EXPECT_EQ(source->GetClip(), oneSecond.GetClip());
    EXPECT_TRUE(source->GetLoop());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clipName, "one");

    Vorlane::PlayMusic(&halfSecond, 0, true, false, [&] { ++secondEnded; });
    EXPECT_EQ(source->GetClip(), halfSecond.GetClip());
    EXPECT_FALSE(source->GetLoop());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clipName, "half");

    // Each play's wait calls the channel's callback as it is when the wait ends: the first
    // clip's wait, still running, now calls the second callback too.
    Frames(8);
    // The second play began at frame 4 and lasts 8 frames, so its wait ends at frame 12. The first
    // play's wait ends at frame 16, four frames later, and makes the second call although that
    // clip was replaced.
    EXPECT_EQ(secondEnded, 1);
    Frames(4);
    EXPECT_EQ(secondEnded, 2);
    EXPECT_EQ(firstEnded, 0);
}

TEST_F(AudioChannelsTest, PlaysScaleByClipAndChannelVolumesAndWaitOutTheirDelay) {
    AudioChannel* sfx = manager->GetChannel(AudioManager::CHANNEL_SFX);
    sfx->SetVolume(0.5f);
    // The delay is in samples: 44100 / 4 is 0.25 s, or 4 frames, and no voice exists before then.
    // The source takes the volume at once, as clip volume 0.8 times channel volume 0.5, which is
    // 0.4.
    manager->Play(&quiet, AudioManager::CHANNEL_SFX, 44100 / 4, false, false, {}, 1.0f);
    EXPECT_FLOAT_EQ(sfx->GetAudioSource()->GetVolume(), 0.4f);
    EXPECT_TRUE(Voices().empty());
    Frames(4);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.4f);

    manager->PlayOneShot(&halfSecond, AudioManager::CHANNEL_SFX, 0.5f, 1.5f);
    ASSERT_EQ(Voices().size(), 2u);
    // The one-shot is scaled by the source's present volume, 0.5 times 0.4, not by the channel
    // volume alone, which would give 0.25. Its pitch is set on the channel's shared source.
    EXPECT_FLOAT_EQ(Voices()[1].gain, 0.2f);
    EXPECT_FLOAT_EQ(sfx->GetAudioSource()->GetPitch(), 1.5f);
}

TEST_F(AudioChannelsTest, ChannelsOutsideTheListPlayDetachedOneShotsTheSwitchesDoNotSilence) {
    Umbrella::Audio().SetMusicEnabled(false);
    Umbrella::Audio().SetSFXEnabled(false);
    Vorlane::PlayOneShotSFX(&quiet, 1.0f);
    ASSERT_EQ(Voices().size(), 1u);
    // The switches do not stop the play: a voice is made, and the mixer's None snapshot brings its
    // gain to 0.
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.0f);

    Vorlane::PlayOneShotSFX(&quiet, 0.5f, AudioManager::CHANNEL_ONESHOT);
    Vorlane::PlaySFX(&halfSecond, 0, false, false, {}, 7, 2.0f);
    const std::vector<engine::NullAudioBackend::VoiceView> voices = Voices();
    ASSERT_EQ(voices.size(), 3u);
    // Detached voices bypass the mixer groups, so only the clip and call volumes count: 0.8 times
    // 0.5 is 0.4. Channel 7 is in no list either, and its play still keeps the pitch it was given.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_EQ(voices[2].clipName, "half");
    EXPECT_FLOAT_EQ(voices[2].gain, 1.0f);
    EXPECT_FLOAT_EQ(voices[2].pitch, 2.0f);
}

TEST_F(AudioChannelsTest, OtherOperationsOnAChannelOutsideTheListAreIgnored) {
    // Music is left playing so that an operation landing on the wrong channel would show as a
    // stopped source, a changed volume or a set loop flag. The numbers tried are below the list,
    // one past its end and far beyond it.
    manager->Play(&oneSecond, AudioManager::CHANNEL_MUSIC, 0, false, false, {}, 1.0f);
    for (int channel : {-1, 3, 100}) {
        EXPECT_EQ(manager->GetChannel(channel), nullptr);
        EXPECT_EQ(manager->GetAudioSourceForChannel(channel), nullptr);
        manager->Stop(channel);
        manager->SetLooping(channel, true);
        manager->PauseChannel(channel, 0.0f);
        manager->UnpauseChannel(channel, 0.5f);
        manager->SetChannelVolumeInTime(channel, 0.0f, 0.0f);
    }
    engine::AudioSource* music = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
    EXPECT_FALSE(music->GetLoop());

    // A null reference and a reference without a clip both play nothing, so the music stays the
    // only voice.
    manager->Play(nullptr, AudioManager::CHANNEL_SFX, 0, false, false, {}, 1.0f);
    AudioClipReference empty;
    manager->PlayOneShot(&empty, AudioManager::CHANNEL_ONESHOT, 1.0f, 1.0f);
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(AudioChannelsTest, PausingFadesToSilenceThenPausesAndUnpausingFadesBack) {
    // The clip loops because the fades below take more playing time than its one second, and an
    // ended clip would look like a paused one.
    manager->Play(&oneSecond, AudioManager::CHANNEL_MUSIC, 0, false, true, {}, 1.0f);
    AudioChannel* music = manager->GetChannel(AudioManager::CHANNEL_MUSIC);
    engine::AudioSource* source = music->GetAudioSource();

    manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    // The channel counts as paused from the call on, but its source plays on through the 8-frame
    // fade and pauses only when the volume reaches 0. The voice is then kept, paused, rather than
    // removed.
    EXPECT_TRUE(music->GetChannelPaused());
    Frames(4);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].paused);

    manager->UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_FALSE(music->GetChannelPaused());
    // Resuming works the other way round: the source plays again at once, from silence, and the
    // volume climbs over 8 frames. The last four frames check that it stays at the target.
    EXPECT_TRUE(source->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(source->GetVolume(), music->GetVolume());
    Frames(4);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioChannelsTest, ZeroTimePausesAndResumesAtOnceAndAFadeCanResumeAHardPause) {
    manager->Play(&oneSecond, AudioManager::CHANNEL_MUSIC, 0, false, true, {}, 1.0f);
    engine::AudioSource* source = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    manager->UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    EXPECT_TRUE(source->IsPlaying());

    manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    // A timed resume after an immediate pause must both restart the source and leave it at full
    // volume once the 8 frames have passed.
    manager->UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(8);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioChannelsTest, ChannelVolumesChangeAtOnceOrFadeLinearlyToTheirTarget) {
    manager->Play(&oneSecond, AudioManager::CHANNEL_MUSIC, 0, false, true, {}, 1.0f);
    engine::AudioSource* source = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    Vorlane::SetChannelVolume(AudioManager::CHANNEL_MUSIC, 0.3f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.3f);

    // The fade first shows on the next frame. Halfway, after 4 of 8 frames, the volume is 0.3 plus
    // half of 0.6, so 0.6; after 7 it is 0.825, still below the target; after 8 it is exactly 0.9
    // and stays there.
    Vorlane::SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.9f, 0.5f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.3f);
    Frames(4);
    EXPECT_NEAR(source->GetVolume(), 0.6f, 1e-6);
    Frames(3);
    EXPECT_LT(source->GetVolume(), 0.9f);
    Frames(1);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.9f);
    Frames(8);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.9f);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.9f);
}

TEST_F(AudioChannelsTest, WithoutAHookThereAreNoChannelsAndEveryPlayIsDetached) {
    // The saved value is off, yet the manager reports music as on: without a hook the saved switch
    // is not taken over.
    saveData->values["MUSIC_ENABLED"] = false;
    StartRun(false);
    EXPECT_EQ(manager->GetChannelCount(), 0);
    EXPECT_TRUE(manager->GetMusicEnabled());
    EXPECT_EQ(manager->GetAudioSoundList(), nullptr);
    manager->UpdateChannels();
    EXPECT_STREQ(CurrentSnapshot(), "");

    Vorlane::PlayMusic(&halfSecond);
    Vorlane::PlayOneShotSFX(&quiet);
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(Voices()[1].gain, 0.8f);
}

TEST_F(AudioChannelsTest, StoppingAChannelEndsItsSoundAndItsOneShots) {
    manager->Play(&oneSecond, AudioManager::CHANNEL_SFX, 0, false, false, {}, 1.0f);
    manager->PlayOneShot(&quiet, AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
    ASSERT_EQ(Voices().size(), 2u);
    Vorlane::StopSFX(AudioManager::CHANNEL_SFX);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioChannelsTest, AnAdvertMutesEverythingUntilItEnds) {
    // This puts All in force first, so the change to None is the advert's doing. HandleAdShown is
    // the end signal, and All returns because both switches are on.
    manager->UpdateChannels();
    manager->HandleAdStartedShow();
    EXPECT_STREQ(CurrentSnapshot(), "None");
    manager->HandleAdShown();
    EXPECT_STREQ(CurrentSnapshot(), "All");
}

}  // namespace
