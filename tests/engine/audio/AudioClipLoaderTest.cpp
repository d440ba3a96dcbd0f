/*
 * Checks that audio files and in-memory bytes become clips with the right format, name and
 * samples, and that unusable input gives an error telling what went wrong. WAV input is built by
 * SineWavBytes, so the expected samples can be worked out with SineSample instead of being stored.
 * The error cases are made by damaging such a file or by writing a few bytes by hand.
 */
#include "engine/audio/AudioClipLoader.h"

#include "AudioTestSupport.h"

using audio_test::WavFormat;
using testing::HasSubstr;

namespace {

class AudioClipLoaderTest : public testing::Test {
protected:
    audio_test::TempDir dir;
};

TEST_F(AudioClipLoaderTest, WavFilesGiveTheirLengthRateChannelsAndSamples) {
    for (const WavFormat& format :
         {WavFormat{1, 44100, 16, 441}, WavFormat{2, 22050, 16, 300}, WavFormat{1, 8000, 8, 200}}) {
        SCOPED_TRACE(std::to_string(format.channels) + " channels, " +
                     std::to_string(format.frequency) + " Hz, " +
                     std::to_string(format.bitsPerSample) + " bits");
        const auto path = dir / "tone.wav";
        audio_test::WriteFile(path, audio_test::SineWavBytes(format));
        auto clip = engine::LoadAudioClip(path);
        ASSERT_TRUE(clip) << clip.ErrorText();
        const engine::AudioClip& loaded = **clip;
        // A clip loaded from a file is named after it without folder or extension.
        EXPECT_EQ(loaded.GetName(), "tone");
        EXPECT_EQ(loaded.GetFrequency(), format.frequency);
        EXPECT_EQ(loaded.GetChannels(), format.channels);
        EXPECT_EQ(loaded.GetSamples(), format.frames);
        EXPECT_DOUBLE_EQ(loaded.GetLength(), static_cast<double>(format.frames) / format.frequency);
        // Samples come back as signed 16-bit, whatever the file's width.
        const int frame = 5;
        // The 8-bit file keeps only the high byte of each sample, so up to 255 is lost. At 8000 Hz
        // frame 5 is 15803; its high byte 61 stands for 15616, which is 187 off. 16-bit samples
        // have to match exactly.
        const int tolerance = format.bitsPerSample == 8 ? 256 : 0;
        // Channels are interleaved, so frame times channels is the first channel of that frame:
        // index 10 for frame 5 in stereo.
        EXPECT_NEAR(loaded.GetData()[frame * format.channels],
                    audio_test::SineSample(frame, format.frequency), tolerance);
    }
}

TEST_F(AudioClipLoaderTest, DecodesFromMemoryUnderTheGivenName) {
    const auto bytes = audio_test::SineWavBytes({});
    // Here the name is kept as given, slash included, unlike the name taken from a file path.
    auto clip = engine::DecodeAudioClip("Sounds/Tone", bytes);
    ASSERT_TRUE(clip) << clip.ErrorText();
    EXPECT_EQ((*clip)->GetName(), "Sounds/Tone");
}

TEST_F(AudioClipLoaderTest, BadFilesAreClearErrors) {
    auto wav = audio_test::SineWavBytes({});
    // The format fields fill bytes 20 to 35, so 30 bytes keep the RIFF and WAVE tags but end
    // partway through them.
    auto truncated = std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30);
    auto badFormat = wav;
    // Byte 20 is the low byte of the encoding number, which SineWavBytes writes as 1 for PCM.
    badFormat[20] = 0x77;  // no such WAV encoding
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The reasons follow the content and not the extension: .wav files without a known tag are
    // refused as neither format, while those with a RIFF or OggS tag fail in the reader for that
    // format.
    const std::vector<Case> cases = {
        {"empty.wav", {}, "not a WAV or Ogg Vorbis file"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
        {"truncated.wav", truncated, "unreadable WAV data"},
        {"encoding.wav", badFormat, "unreadable WAV data"},
        {"broken.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "unreadable Ogg Vorbis data"},
    };
    for (const Case& c : cases) {
        const auto path = dir / c.file;
        audio_test::WriteFile(path, c.bytes);
        auto clip = engine::LoadAudioClip(path);
        ASSERT_FALSE(clip) << c.file;
        EXPECT_THAT(clip.ErrorText(), HasSubstr(path.string()));
        EXPECT_THAT(clip.ErrorText(), HasSubstr(c.reason));
    }
    auto missing = engine::LoadAudioClip(dir / "missing.wav");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.ErrorText(), HasSubstr("cannot open the file"));
}

}  // namespace
