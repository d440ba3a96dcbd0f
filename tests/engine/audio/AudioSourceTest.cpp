/*
 * Checks the playback rules of an audio source: start, stop, pause, loop, delay, one-shots,
 * copying and destruction. The fixture gives each test a source with a half-second clip, and the
 * tests step frames of 1/8 s, then compare what the source reports with the voices alive in the
 * null back-end. The two views can differ on purpose: a delayed source is playing without a voice,
 * and a one-shot has a voice without making the source playing. A last fixture leaves out the
 * audio system to check the warning.
 */
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"

using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using engine::ScopedLogCapture;

namespace {

// The clips are member initialisers and so exist before the constructor body hands one to the
// source. The source belongs to its game object; the pointer here does not own it.
class AudioSourceTest : public audio_test::AudioTest {
protected:
    AudioSourceTest() {
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(halfSecond);
    }

    // Four frames long; the quarter clip below lasts two. The frame counts in the tests follow
    // from this.
    engine::AudioClipPtr halfSecond = audio_test::SilentClip("half", 0.5);
    engine::AudioClipPtr quarter = audio_test::SilentClip("quarter", 0.25);
    AudioSource* source;
};

TEST_F(AudioSourceTest, NonLoopingClipStopsOnceItsLengthHasPlayed) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.375f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, LoopingClipWrapsUntilLoopingIsSwitchedOff) {
    source->SetLoop(true);
    source->Play();
    // Nine frames are 1.125 s: two full passes of 0.5 s and 0.125 s into the third.
    Frames(9);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.125f);
    source->SetLoop(false);
    // Switching the loop off lets the current pass finish: two more frames reach 0.375 s, and the
    // third reaches the end.
    Frames(2);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeUntilUnPause) {
    source->Play();
    Frames(2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Far longer than the clip, so time running on during the pause would have ended it. The
    // paused voice stays alive in the back-end.
    Frames(10);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.25f);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].paused);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.375f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayIsPlayingAtOnceButSoundsAfterTheDelay) {
    // A quarter of a second, as samples at the reference rate and as seconds.
    for (const bool inSamples : {true, false}) {
        SCOPED_TRACE(inSamples ? "Play(samples)" : "PlayDelayed(seconds)");
        // Both calls ask for the same 0.25 s delay, which is two frames.
        inSamples ? source->Play(AudioSource::kDelaySampleRate / 4) : source->PlayDelayed(0.25f);
        EXPECT_TRUE(source->IsPlaying());
        Frames(1);
        EXPECT_TRUE(Voices().empty());
        EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
        // The delay ends on this frame: the voice appears at time zero, and the clip only moves on
        // with the next frame.
        Frames(1);
        ASSERT_EQ(Voices().size(), 1u);
        EXPECT_DOUBLE_EQ(Voices()[0].time, 0.0);
        Frames(1);
        EXPECT_FLOAT_EQ(source->GetTime(), 0.125f);
        source->Stop();
        EXPECT_TRUE(Voices().empty());
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
    source->Play();
    Frames(3);
    source->Play();
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    // A single voice shows that the second Play replaced the first instead of sounding over it.
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithIt) {
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(quarter, 0.5f);
    source->PlayOneShot(quarter);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 3u);
    // Voices are listed in starting order with the clip first. A one-shot's gain is its own scale
    // times the source volume, 0.5 * 0.8 = 0.4, and the scale is 1 when left out.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.8f);
    Frames(2);
    EXPECT_EQ(Voices().size(), 1u);  // the one-shots played out; the clip goes on
    EXPECT_TRUE(source->IsPlaying());

    source->PlayOneShot(quarter);
    source->Stop();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, OneShotAloneDoesNotMakeTheSourcePlaying) {
    source->PlayOneShot(quarter);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffStopsItAndRefusesPlay) {
    source->Play();
    source->PlayOneShot(quarter);
    source->SetEnabled(false);
    EXPECT_TRUE(Voices().empty());
    // Opened after the first Play, so the warning it finds can only come from the refused one.
    ScopedLogCapture logs;
    source->Play();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "switched off"));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    source->Play();
    // The source dies with its object, so from here on only the back-end may be asked, not the
    // pointer.
    engine::DestroyImmediate(source->GetGameObject());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, InstantiateCopiesSettingsNotPlayback) {
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->Play();
    auto* copy = engine::Instantiate(*source);
    // Compares pointers: the copy shares the clip rather than duplicating its samples.
    EXPECT_EQ(copy->GetClip(), halfSecond);
    EXPECT_FLOAT_EQ(copy->GetVolume(), 0.3f);
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DetachedOneShotPlaysOnceOutsideEveryMixer) {
    engine::AudioMixer& mixer = Audio().CreateMixer("Main");
    // A muted master would silence anything routed through this mixer, so the 0.6 gain below
    // proves that the detached sound goes around it.
    mixer.AddGroup("Master").SetMuted(true);
    Audio().PlayDetached(quarter, 0.6f);
    Frames(1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.6f);
    Frames(1);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, SoundsIgnoreTheTimeScale) {
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    // Four frames still play out the half second although game time stands still, unlike mixer
    // transitions, which follow the scale.
    Frames(4);
    EXPECT_FALSE(source->IsPlaying());
}

// Built on the plain engine fixture instead of AudioTest, which is the one that adds the audio
// system.
class AudioSourceWithoutSystemTest : public testing_support::EngineTest {};

TEST_F(AudioSourceWithoutSystemTest, PlaysNothingAndSaysSo) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(audio_test::SilentClip("half", 0.5));
    ScopedLogCapture logs;
    source->Play();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no AudioSystem"));
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
