/*
 * Plays a generated sine tone through the SDL mixer backend with SDL's dummy audio driver, so no
 * sound hardware is needed. One test opens the backend, hands it to the engine's audio system, and
 * takes a source through its playback calls over three frames.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

using engine::LogLevel;

namespace {

class SdlMixerBackendTest : public testing_support::EngineTest {
protected:
    // SDL reads this variable when audio is opened, so it must be set before Open. The final 1
    // overrides a value already in the environment.
    SdlMixerBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    audio_test::TempDir dir;
};

TEST_F(SdlMixerBackendTest, OpensOnTheDummyDriverAndPlaysAGeneratedWav) {
    const auto path = dir / "tone.wav";
    audio_test::WriteFile(path, audio_test::SineWavBytes({1, 22050, 16, 441}));
    auto clip = engine::LoadAudioClip(path);
    ASSERT_TRUE(clip) << clip.ErrorText();

    // Capture starts before Open so that messages from opening count towards the zero checks at
    // the end.
    engine::ScopedLogCapture logs;
    auto backend = engine::SdlMixerBackend::Open();
    ASSERT_TRUE(backend) << backend.ErrorText();
    auto& audio = GetEngine().AddSystem<engine::AudioSystem>(std::move(*backend));
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(*clip);
    source->SetLoop(true);
    source->Play();
    source->SetPitch(1.5f);
    source->PlayOneShot(*clip, 0.5f);
    audio.PlayDetached(*clip);
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);
}

}  // namespace
