/*
 * Keeps a mixer's group tree and fades its group volumes towards stored snapshots. TransitionTo
 * records where each group in the snapshot stands now, Advance turns elapsed time into a fraction,
 * and ApplyTransition writes the blended volumes into the groups. Voices are not told about any of
 * this; they read the result through the group's effective gain. Groups and snapshots are held by
 * unique_ptr, so the raw pointers between them stay valid while the vectors grow.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Scalar.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name,
                                       std::vector<GroupVolume> volumes)
    : m_mixer(&mixer), m_name(std::move(name)), m_volumes(std::move(volumes)) {}

// Changes an existing entry and never adds one. A running transition reads its target's volumes at
// each step, so an edit made during the fade bends it towards the new value.
void AudioMixerSnapshot::SetVolumeDecibels(const AudioMixerGroup& group, float decibels) {
    const float clamped = Clamp(decibels, kMinimumDecibels, kMaximumDecibels);
    for (GroupVolume& entry : m_volumes) {
        if (entry.first == &group) {
            entry.second = clamped;
            return;
        }
    }
    Log::Error("AudioMixerSnapshot " + m_name + ": group " + group.GetPath() + " is not in it");
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    m_mixer->TransitionTo(*this, seconds);
}

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (parent && &parent->GetAudioMixer() != this) {
        Log::Error("AudioMixer " + m_name + ": parent of group " + name +
                   " belongs to another mixer; using the master");
        parent = nullptr;
    }
    // For the very first group GetMasterGroup() is still null, so that group stays without a
    // parent and becomes the master.
    if (!parent) {
        parent = GetMasterGroup();
    }
    m_groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent));
    return *m_groups.back();
}

AudioMixerGroup* AudioMixer::GetMasterGroup() const {
    return m_groups.empty() ? nullptr : m_groups.front().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : m_groups) {
        // The match is a plain substring test on the path: "Music" finds "Master/Music" and also
        // "Master/Music/Drums".
        if (group->GetPath().find(subPath) != std::string::npos) {
            found.push_back(group.get());
        }
    }
    return found;
}

// Names are not checked for uniqueness, so when two groups share one, the group added first is
// returned.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : m_groups) {
        if (group->GetName() == name) {
            return group.get();
        }
    }
    return nullptr;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    std::vector<AudioMixerSnapshot::GroupVolume> volumes;
    for (const auto& group : m_groups) {
        volumes.emplace_back(group.get(), group->GetVolumeDecibels());
    }
    m_snapshots.push_back(
        std::make_unique<AudioMixerSnapshot>(*this, std::move(name), std::move(volumes)));
    return *m_snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : m_snapshots) {
        if (snapshot->GetName() == name) {
            return snapshot.get();
        }
    }
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    if (&snapshot.GetAudioMixer() != this) {
        Log::Error("AudioMixer " + m_name + ": snapshot " + snapshot.GetName() +
                   " belongs to another mixer");
        return;
    }
    m_currentSnapshot = &snapshot;
    Transition transition{&snapshot, {}, seconds};
    // The start volumes are pushed in the order of the snapshot's entries, because ApplyTransition
    // pairs the two lists by index. The snapshot's list keeps its length after construction, so
    // the pairing holds for the whole fade.
    for (const auto& [group, decibels] : snapshot.GetVolumes()) {
        transition.from.push_back(group->GetVolumeDecibels());
    }
    m_transition = std::move(transition);
    // Applying the end state here also clears the transition, so Advance never divides by a zero
    // duration.
    if (seconds <= 0.0f) {
        ApplyTransition(1.0f);
    }
}

void AudioMixer::Advance(float seconds) {
    if (!m_transition) {
        return;
    }
    m_transition->elapsed += seconds;
    // With a duration of 2 seconds and 0.5 elapsed the fraction is 0.25, so a group going from 0
    // dB to -20 dB stands at -5 dB.
    ApplyTransition(m_transition->elapsed / m_transition->duration);
}

void AudioMixer::ApplyTransition(float fraction) {
    // The last step usually overshoots the duration; the cap makes the groups land on the target
    // volumes.
    const float t = std::min(fraction, 1.0f);
    const auto& volumes = m_transition->target->GetVolumes();
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        volumes[i].first->SetVolumeDecibels(Lerp(m_transition->from[i], volumes[i].second, t));
    }
    // Until this reset, each step overwrites any volume set by hand on a group in the snapshot.
    // Afterwards such changes stay.
    if (t >= 1.0f) {
        m_transition.reset();
    }
}

}  // namespace engine
