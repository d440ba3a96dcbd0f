/*
 * Checks how mixer groups, snapshots and transitions set volumes, and how these reach the gain of
 * a playing voice. The fixture builds a small tree with two snapshots, one audible and one silent,
 * and the tests move between them while stepping frames of 1/8 s. Group volumes are compared in
 * decibels, the voices of the null back-end in linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

using engine::AudioMixerGroup;
using engine::AudioMixerSnapshot;
using engine::AudioSource;
using testing::ElementsAre;

namespace {

// Half gain in decibels: 20 * log10(0.5) is about -6.0206.
constexpr float kHalfGainDecibels = -6.0206f;

TEST(DecibelsToGainTest, FollowsTwentyLogTenWithASilentFloor) {
    struct Case {
        float decibels;
        float gain;
    };
    // 30 dB gives the same gain as 20 dB, which shows the upper limit. At -80 dB the plain formula
    // would give 0.0001, more than the tolerance allows, so the silent floor is really tested.
    for (const Case& c : {Case{0, 1}, Case{kHalfGainDecibels, 0.5f}, Case{20, 10}, Case{30, 10},
                          Case{-80, 0}, Case{-120, 0}}) {
        EXPECT_NEAR(engine::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
    }
}

class AudioMixerTest : public audio_test::AudioTest {
protected:
    AudioMixerTest()
        : mixer(Audio().CreateMixer("Main")),
          master(mixer.AddGroup("Master")),
          music(mixer.AddGroup("Music")),
          sfx(mixer.AddGroup("SFX")),
          all(mixer.AddSnapshot("All")),
          none(mixer.AddSnapshot("None")) {
        // The master is left alone in both snapshots, so a transition to this one silences its
        // children while the master stays at 0 dB.
        none.SetVolumeDecibels(music, -80);
        none.SetVolumeDecibels(sfx, -80);
    }

    static std::vector<std::string> Names(const std::vector<AudioMixerGroup*>& groups) {
        std::vector<std::string> names;
        for (const AudioMixerGroup* group : groups) {
            names.push_back(group->GetName());
        }
        return names;
    }

    // The references are initialised in this order, so the mixer has to stay first. The order of
    // the groups matters too: the first one added becomes the parent of the others.
    engine::AudioMixer& mixer;
    AudioMixerGroup& master;
    AudioMixerGroup& music;
    AudioMixerGroup& sfx;
    AudioMixerSnapshot& all;
    AudioMixerSnapshot& none;
};

TEST_F(AudioMixerTest, GroupsKeepTheirOrderUnderTheMaster) {
    EXPECT_THAT(Names(mixer.FindMatchingGroups("")), ElementsAre("Master", "Music", "SFX"));
    EXPECT_THAT(Names(mixer.FindMatchingGroups("Master/S")), ElementsAre("SFX"));
    EXPECT_EQ(sfx.GetPath(), "Master/SFX");
    EXPECT_EQ(sfx.GetParent(), &master);
    EXPECT_EQ(Audio().FindMixer("Main"), &mixer);
    EXPECT_EQ(mixer.FindSnapshot("None"), &none);
}

TEST_F(AudioMixerTest, TransitionBlendsEachGroupInDecibelsOverScaledTime) {
    mixer.TransitionTo(none, 1.0f);
    std::vector<float> musicAt;
    // Two frames are 0.25 s, a quarter of the transition, so each step takes off 20 dB. The fifth
    // reading shows that the volume stays put once the end is reached.
    for (int i = 0; i < 5; ++i) {
        Frames(2);
        musicAt.push_back(music.GetVolumeDecibels());
    }
    EXPECT_THAT(musicAt, ElementsAre(-20, -40, -60, -80, -80));
    EXPECT_FLOAT_EQ(sfx.GetVolumeDecibels(), -80);
    EXPECT_FLOAT_EQ(master.GetVolumeDecibels(), 0);
    EXPECT_FALSE(mixer.IsInTransition());

    all.TransitionTo(2.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(music.GetVolumeDecibels(), -80);
    // At double speed two frames count as 0.5 s, a quarter of the 2 s transition, which brings -80
    // up to -60.
    engine::Time::SetTimeScale(2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(music.GetVolumeDecibels(), -60);
}

TEST_F(AudioMixerTest, ZeroTimeAppliesAtOnceAndANewTransitionStartsFromWhereItIs) {
    none.TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(music.GetVolumeDecibels(), -80);
    EXPECT_EQ(mixer.GetCurrentSnapshot(), &none);

    all.TransitionTo(1.0f);
    Frames(4);
    ASSERT_FLOAT_EQ(music.GetVolumeDecibels(), -40);
    // Starts halfway, at -40. After half of its 0.5 s it reads -60; starting from the "All" level
    // of 0 would have given -40.
    none.TransitionTo(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(music.GetVolumeDecibels(), -60);
    Frames(2);
    EXPECT_FLOAT_EQ(music.GetVolumeDecibels(), -80);
}

TEST_F(AudioMixerTest, GroupVolumesAndMutesReachWhatIsRoutedThere) {
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(audio_test::SilentClip("long", 10.0));
    source->SetOutputAudioMixerGroup(&sfx);
    source->Play();
    // Changes to a group are read after a frame has run. Changes made on the source itself are
    // checked further down without one. The four frames stepped through this helper also make up
    // the 0.5 s checked at the end.
    auto gainAfterAFrame = [&] {
        Frames(1);
        return Voices().at(0).gain;
    };
    master.SetVolumeDecibels(kHalfGainDecibels);
    EXPECT_NEAR(gainAfterAFrame(), 0.5f, 1e-5f);
    sfx.SetVolumeDecibels(kHalfGainDecibels);
    // Gains multiply along the path to the master: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(gainAfterAFrame(), 0.25f, 1e-5f);

    sfx.SetMuted(true);
    EXPECT_EQ(gainAfterAFrame(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->SetOutputAudioMixerGroup(&music);
    // The muted group no longer applies, but the master's half gain still does.
    EXPECT_NEAR(Voices().at(0).gain, 0.5f, 1e-5f);
    source->SetMute(true);
    EXPECT_EQ(Voices().at(0).gain, 0.0f);
    source->SetMute(false);
    source->SetOutputAudioMixerGroup(nullptr);
    // With no output group the voice bypasses the master as well, so its full gain returns.
    EXPECT_EQ(Voices().at(0).gain, 1.0f);

    source->SetOutputAudioMixerGroup(&music);
    none.TransitionTo(0.0f);
    EXPECT_EQ(gainAfterAFrame(), 0.0f);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.5f);  // silent all along, yet its time ran on
}

}  // namespace
