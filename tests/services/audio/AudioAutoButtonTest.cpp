/*
 * Checks that raising the event system's selectable-pressed signal makes an AudioAutoButton play
 * the sound list's AutoButton clip, and that a tag, the effects switch, a disabled component or an
 * empty clip reference each keep it silent. The fixture extends the AudioManagerTest run, whose
 * hook serves the sounds member to the manager, and the results are read back as live voices. The
 * last test covers PlayOneShotAudio in the same way.
 */
#include "services/audio/AudioAutoButton.h"

#include "AudioServiceTest.h"
#include "engine/ui/EventSystem.h"
#include "services/audio/PlayOneShotAudio.h"

namespace {

using audio_service_test::SilentClip;
using QvAudio::AudioAutoButton;
using QvAudio::AudioClipReference;

class AudioAutoButtonTest : public audio_service_test::AudioManagerTest {
protected:
    AudioAutoButtonTest() {
        sounds.AutoButton = AudioClipReference(SilentClip("tick", 0.1), 0.5f);
        autoButton = engine::GameObject::Create("Interface")->AddComponent<AudioAutoButton>();
        button = engine::GameObject::Create("Button");
    }
    void Press(engine::GameObject& control) {
        engine::EventSystem::SelectablePressed().Raise({&control, control.GetTag(), 0});
    }

    AudioAutoButton* autoButton;
    engine::GameObject* button;
};

TEST_F(AudioAutoButtonTest, APressPlaysTheAutoButtonSoundOnTheEffectsChannel) {
    Press(*button);
    const std::vector<engine::NullAudioBackend::VoiceView> voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clipName, "tick");
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);

    // Stopping the effects channel must end the voice, which ties the press sound to that channel;
    // a detached voice would live on.
    manager->GetChannel(QvAudio::AudioManager::CHANNEL_SFX)->Stop();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioAutoButtonTest, NoSoundForTaggedControlsWithEffectsOffWithoutASoundOrWhenOff) {
    engine::GameObject* quiet = engine::GameObject::Create("Quiet");
    quiet->SetTag(AudioAutoButton::DONT_TRIGGER_TAG);
    Press(*quiet);
    EXPECT_TRUE(Voices().empty());

    // Each cause of silence is undone before the next is tried, so one case cannot hide behind
    // another.
    manager->SetSFXEnabled(false);
    Press(*button);
    EXPECT_TRUE(Voices().empty());
    manager->SetSFXEnabled(true);

    autoButton->SetEnabled(false);
    Press(*button);
    EXPECT_TRUE(Voices().empty());
    autoButton->SetEnabled(true);

    sounds.AutoButton = AudioClipReference();
    Press(*button);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioAutoButtonTest, AOneShotComponentPlaysItsSoundOrOneOfItsList) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<QvAudio::PlayOneShotAudio>();
    player->m_audio = AudioClipReference(SilentClip("pop", 0.1));
    player->Play();
    // The list is still empty here, so this call must add no voice: only "pop" and one clip from
    // the later call are counted.
    player->PlayRandom();
    player->m_audioArray = {AudioClipReference(SilentClip("a", 0.1)),
                            AudioClipReference(SilentClip("b", 0.1))};
    player->PlayRandom();
    const std::vector<engine::NullAudioBackend::VoiceView> voices = Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clipName, "pop");
    EXPECT_TRUE(voices[1].clipName == "a" || voices[1].clipName == "b");
}

}  // namespace
