/*
 * Normalises the channel count and rate of a decoded sound and derives its frame count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

// Members initialise in declaration order, so samples.size() is read before m_data takes the
// vector. Raising channels to 1 also keeps that division defined.
AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : m_name(std::move(name)),
      m_channels(std::max(1, channels)),
      m_frequency(std::max(1, frequency)),
      m_frames(static_cast<std::int64_t>(samples.size()) / m_channels),
      m_data(std::move(samples)) {}

}  // namespace engine
