#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

// A sound's decoded samples: signed 16-bit, channels interleaved. Immutable once made and shared
// by everyone who plays it (std::shared_ptr<const AudioClip>), so a sound keeps playing when its
// loader lets go of the clip.
class AudioClip final : public Object {
public:
    static constexpr std::string_view kTypeName = "AudioClip";

    // `samples` holds frames x channels values; channels >= 1 and frequency > 0 (Hz).
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    std::string_view GetTypeName() const override { return kTypeName; }

    const std::string& GetName() const { return m_name; }
    // Sample frames (one value per channel each).
    std::int64_t GetSamples() const { return m_frames; }
    int GetChannels() const { return m_channels; }
    // Sample frames per second.
    int GetFrequency() const { return m_frequency; }
    // Seconds at pitch 1.
    double GetLength() const { return static_cast<double>(m_frames) / m_frequency; }
    std::span<const std::int16_t> GetData() const { return m_data; }

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::int64_t m_frames;
    std::vector<std::int16_t> m_data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
