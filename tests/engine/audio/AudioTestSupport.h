/*
 * Provides what the audio tests share: a temporary folder, WAV bytes with predictable content,
 * silent clips and an engine fixture whose sound output can be inspected. SineWavBytes and
 * SineSample use the same formula, so a test can encode a file and then work out the value of any
 * frame. AudioTest puts the audio system on a null back-end and keeps a pointer to that back-end,
 * through which Voices shows what is sounding.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/EngineTest.h"

namespace audio_test {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
public:
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folder.
    TempDir() {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("crateloft-audio-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        // The overload with an error code does not throw, which matters in a destructor: a file
        // that cannot be removed must not end the test run.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other is still using
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Tests fill this by position, as in WavFormat{1, 8000, 8, 200}, so the order of the fields
// matters. Empty braces give 0.01 s of 16-bit mono.
struct WavFormat {
    int channels = 1;
    int frequency = 44100;
    int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
    int frames = 441;
};

// Value of a 440 Hz sine at half scale, in 16-bit terms.
inline std::int16_t SineSample(int frame, int frequency) {
    return static_cast<std::int16_t>(
        std::lround(16000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * frame / frequency)));
}

// Builds a 44-byte header followed by interleaved samples, with the same value in every channel.
inline std::vector<std::uint8_t> SineWavBytes(const WavFormat& format) {
    const int bytesPerSample = format.bitsPerSample / 8;
    const std::uint32_t dataSize =
        static_cast<std::uint32_t>(format.frames * format.channels * bytesPerSample);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    auto text = [&bytes](const char* tag) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(tag[i]));
        }
    };
    // Writes the lowest byte first, as WAV requires: 44100 in four bytes becomes 44 AC 00 00 in
    // hex.
    auto number = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // Counts everything after this field: 36 more header bytes plus the data. The default format
    // has 441 * 2 = 882 data bytes, which gives 918.
    number(36 + dataSize, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(static_cast<std::uint32_t>(format.channels), 2);
    number(static_cast<std::uint32_t>(format.frequency), 4);
    number(static_cast<std::uint32_t>(format.frequency * format.channels * bytesPerSample), 4);
    number(static_cast<std::uint32_t>(format.channels * bytesPerSample), 2);
    number(static_cast<std::uint32_t>(format.bitsPerSample), 2);
    text("data");
    number(dataSize, 4);
    for (int frame = 0; frame < format.frames; ++frame) {
        const std::int16_t value = SineSample(frame, format.frequency);
        for (int channel = 0; channel < format.channels; ++channel) {
            if (bytesPerSample == 1) {
                // 8-bit WAV samples are unsigned with 128 as silence, so the high byte is shifted
                // up by 128.
                bytes.push_back(static_cast<std::uint8_t>((value >> 8) + 128));
            } else {
                number(static_cast<std::uint16_t>(value), 2);
            }
        }
    }
    return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps bytes that look like line ends from being changed on Windows.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A silent mono clip of the given length at 44100 Hz.
inline engine::AudioClipPtr SilentClip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 44100.0));
    // The vector starts out as zeros, which is silence. With one channel, samples and frames are
    // the same number: 0.25 s gives 11025.
    return std::make_shared<engine::AudioClip>(name, 1, 44100, std::vector<std::int16_t>(frames));
}

// An engine on 1/8 s frames (exact in binary, so lengths end on a frame) with an audio system
// on the null back-end.
class AudioTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 0.125;

    AudioTest() : EngineTest(kFrame) {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Taken before the move, which leaves the local pointer empty. The audio system owns the
        // back-end from then on, so this pointer is valid only as long as that system lives.
        m_backend = backend.get();
        m_audio = &GetEngine().AddSystem<engine::AudioSystem>(std::move(backend));
    }

    engine::AudioSystem& Audio() { return *m_audio; }
    // Returns a list of its own on each call, so a copy kept by a test does not follow later
    // frames.
    std::vector<engine::NullAudioBackend::VoiceView> Voices() const {
        return m_backend->GetLiveVoices();
    }

private:
    engine::NullAudioBackend* m_backend;
    engine::AudioSystem* m_audio;
};

}  // namespace audio_test
