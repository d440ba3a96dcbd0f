/*
 * Converts decibels to linear gain and combines a group's gain with those of its ancestors on
 * request, so a change to a parent needs no update of its children.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

float DecibelsToGain(float decibels) {
    // The formula would give 0.0001 at -80 dB, which is not quite silence, hence the explicit
    // zero.
    if (decibels <= kMinimumDecibels) {
        return 0.0f;
    }
    return std::pow(10.0f, Clamp(decibels, kMinimumDecibels, kMaximumDecibels) / 20.0f);
}

// m_path is built from the member m_name, which is declared earlier and already holds the moved
// name.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : m_mixer(&mixer),
      m_name(std::move(name)),
      m_path(parent ? parent->GetPath() + "/" + m_name : m_name),
      m_parent(parent) {}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    m_volumeDecibels = Clamp(decibels, kMinimumDecibels, kMaximumDecibels);
}

float AudioMixerGroup::GetEffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->m_parent) {
        if (group->m_muted) {
            return 0.0f;
        }
        // Two levels at -20 dB each give 0.1 x 0.1 = 0.01.
        gain *= DecibelsToGain(group->m_volumeDecibels);
    }
    return gain;
}

}  // namespace engine
