#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

namespace engine {
class AudioMixer;
class AudioSystem;
}  // namespace engine

namespace QvAudio {

// One group of a mixer: its name, the group it sits under (empty: the master) and its volume in
// decibels.
struct MixerGroupDefinition {
    std::string name;
    std::string parent;
    float volume = 0.0f;
    static void Reflect(engine::TypeBuilder<MixerGroupDefinition>& t) {
        t.Field("name", &MixerGroupDefinition::name)
            .Field("parent", &MixerGroupDefinition::parent)
            .Field("volume", &MixerGroupDefinition::volume);
    }
};

// The decibels a snapshot gives one group.
struct SnapshotGroupVolume {
    std::string group;
    float volume = 0.0f;
    static void Reflect(engine::TypeBuilder<SnapshotGroupVolume>& t) {
        t.Field("group", &SnapshotGroupVolume::group).Field("volume", &SnapshotGroupVolume::volume);
    }
};

// A snapshot: every group at its own volume except those listed.
struct SnapshotDefinition {
    std::string name;
    std::vector<SnapshotGroupVolume> volumes;
    static void Reflect(engine::TypeBuilder<SnapshotDefinition>& t) {
        t.Field("name", &SnapshotDefinition::name).Field("volumes", &SnapshotDefinition::volumes);
    }
};

// An authored audio mixer ("QvAudio.AudioMixerDefinition" data asset): its groups in order (the
// first is the master) and its snapshots. The engine mixer is made from it in the audio system.
class AudioMixerDefinition final : public engine::DataAsset {
    ENGINE_DATA_ASSET(AudioMixerDefinition, "QvAudio.AudioMixerDefinition")
public:
    std::string mixerName;
    std::vector<MixerGroupDefinition> groups;
    std::vector<SnapshotDefinition> snapshots;

    static void Reflect(engine::TypeBuilder<AudioMixerDefinition>& t) {
        t.Field("mixerName", &AudioMixerDefinition::mixerName)
            .Field("groups", &AudioMixerDefinition::groups)
            .Field("snapshots", &AudioMixerDefinition::snapshots);
    }

    // The system's mixer named mixerName, made from this definition when the system has none.
    // Unknown parent groups (the master is used) and snapshot groups (skipped) are logged.
    engine::AudioMixer& Instantiate(engine::AudioSystem& system) const;
};

}  // namespace QvAudio
