#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/object/Object.h"

namespace engine {

// A stored set of group volumes that the mixer can move to. Made by AudioMixer::AddSnapshot,
// owned by the mixer.
class AudioMixerSnapshot final : public Object {
public:
    static constexpr std::string_view kTypeName = "AudioMixerSnapshot";
    using GroupVolume = std::pair<AudioMixerGroup*, float>;

    AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::vector<GroupVolume> volumes);

    std::string_view GetTypeName() const override { return kTypeName; }
    const std::string& GetName() const { return m_name; }
    AudioMixer& GetAudioMixer() const { return *m_mixer; }

    // Decibels this snapshot gives the group (clamped like the group's own volume).
    void SetVolumeDecibels(const AudioMixerGroup& group, float decibels);
    // Groups added to the mixer after the snapshot was made are not in it and keep their volume.
    const std::vector<GroupVolume>& GetVolumes() const { return m_volumes; }

    // Same as GetAudioMixer().TransitionTo(*this, seconds).
    void TransitionTo(float seconds);

private:
    AudioMixer* m_mixer;
    std::string m_name;
    std::vector<GroupVolume> m_volumes;
};

// Groups in a fixed order (the first is the master, every other one below it) and snapshots of
// their volumes. Transitions blend each group's volume linearly in decibels over scaled seconds,
// advanced by the audio system once a frame. Main thread.
class AudioMixer final : public Object {
public:
    static constexpr std::string_view kTypeName = "AudioMixer";

    explicit AudioMixer(std::string name);

    std::string_view GetTypeName() const override { return kTypeName; }
    const std::string& GetName() const { return m_name; }

    // The first group is the master; later ones go under `parent` (a group of this mixer), the
    // master when none is given.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // In the order they were added.
    const std::vector<std::unique_ptr<AudioMixerGroup>>& GetGroups() const { return m_groups; }
    AudioMixerGroup* GetMasterGroup() const;
    // Groups whose path contains `subPath`, in mixer order; every group for "".
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // A snapshot holding every group's current volume.
    AudioMixerSnapshot& AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Moves every group in the snapshot from its volume now to the snapshot's over `seconds`;
    // 0 or less applies it at once. Replaces a transition under way, starting from where it is.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    bool IsInTransition() const { return m_transition.has_value(); }
    // The snapshot last transitioned to, or nullptr.
    const AudioMixerSnapshot* GetCurrentSnapshot() const { return m_currentSnapshot; }

    // Moves a transition on by scaled seconds.
    void Advance(float seconds);

private:
    struct Transition {
        const AudioMixerSnapshot* target;
        std::vector<float> from;  // decibels, one per entry of the target's volumes
        float duration;
        float elapsed = 0.0f;
    };

    void ApplyTransition(float fraction);

    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::optional<Transition> m_transition;
    const AudioMixerSnapshot* m_currentSnapshot = nullptr;
};

}  // namespace engine
