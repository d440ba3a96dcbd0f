#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioMixerGroupCodec.h"
#include "engine/object/Object.h"

namespace engine {

class AudioMixer;

// Quietest and loudest group volumes, in decibels; at the floor a group is silent.
inline constexpr float kMinimumDecibels = -80.0f;
inline constexpr float kMaximumDecibels = 20.0f;

// Linear gain of a volume in decibels: 0 dB is 1, about -6 dB is 0.5, the floor and below 0.
float DecibelsToGain(float decibels);

// One bus of a mixer. Every group but the master sits under a parent, and what is routed to it
// is scaled by its own volume and every ancestor's. Owned by its mixer; sources hold it by Ref.
class AudioMixerGroup final : public Object {
public:
    static constexpr std::string_view kTypeName = "AudioMixerGroup";

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    std::string_view GetTypeName() const override { return kTypeName; }

    const std::string& GetName() const { return m_name; }
    // Names from the master down, joined by "/" ("Master/Music").
    const std::string& GetPath() const { return m_path; }
    AudioMixer& GetAudioMixer() const { return *m_mixer; }
    AudioMixerGroup* GetParent() const { return m_parent; }

    // Clamped to [kMinimumDecibels, kMaximumDecibels]; snapshots set it too. 0 dB by default.
    float GetVolumeDecibels() const { return m_volumeDecibels; }
    void SetVolumeDecibels(float decibels);

    bool IsMuted() const { return m_muted; }
    void SetMuted(bool muted) { m_muted = muted; }

    // The gain applied to what plays here: the product of the group's and its ancestors' gains,
    // 0 when any of them is muted.
    float GetEffectiveGain() const;

private:
    AudioMixer* m_mixer;
    std::string m_name;
    std::string m_path;
    AudioMixerGroup* m_parent;
    float m_volumeDecibels = 0.0f;
    bool m_muted = false;
};

}  // namespace engine
