/*
 * Builds an engine mixer from the authored definition, or hands back the one the audio system
 * already holds under that name. Instantiate runs in two passes: groups go in first, in list
 * order, then each snapshot looks its groups up by name. A wrong name is logged and does not stop
 * the build.
 */
#include "services/audio/AudioMixerDefinition.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace QvAudio {
namespace {

void AddGroups(engine::AudioMixer& mixer, const std::vector<MixerGroupDefinition>& groups) {
    for (const MixerGroupDefinition& group : groups) {
        engine::AudioMixerGroup* parent = nullptr;
        // The first group skips the lookup, since there is nothing yet to sit under. A parent must
        // stand earlier in the list than its children: one listed later is not found here and
        // counts as unknown.
        if (!group.parent.empty() && !mixer.GetGroups().empty()) {
            parent = mixer.FindGroup(group.parent);
            if (!parent) {
                engine::Log::Error("Audio mixer " + mixer.GetName() + ": group " + group.name +
                                   " names the unknown parent " + group.parent +
                                   "; it goes under the master");
            }
        }
        mixer.AddGroup(group.name, parent).SetVolumeDecibels(group.volume);
    }
}

void AddSnapshot(engine::AudioMixer& mixer, const SnapshotDefinition& definition) {
    engine::AudioMixerSnapshot& snapshot = mixer.AddSnapshot(definition.name);
    for (const SnapshotGroupVolume& volume : definition.volumes) {
        if (const engine::AudioMixerGroup* group = mixer.FindGroup(volume.group)) {
            snapshot.SetVolumeDecibels(*group, volume.volume);
        } else {
            engine::Log::Error("Audio mixer " + mixer.GetName() + ": snapshot " + definition.name +
                               " names the unknown group " + volume.group);
        }
    }
}

}  // namespace

engine::AudioMixer& AudioMixerDefinition::Instantiate(engine::AudioSystem& system) const {
    // Repeated calls add no second set of groups, and later edits to the definition do not reach a
    // mixer already made.
    if (engine::AudioMixer* existing = system.FindMixer(mixerName)) {
        return *existing;
    }
    engine::AudioMixer& mixer = system.CreateMixer(mixerName);
    AddGroups(mixer, groups);
    for (const SnapshotDefinition& snapshot : snapshots) {
        AddSnapshot(mixer, snapshot);
    }
    return mixer;
}

}  // namespace QvAudio
