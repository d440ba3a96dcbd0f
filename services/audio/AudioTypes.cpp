/*
 * Makes the audio components and data assets known to the type registry and teaches the resource
 * system to load audio clips. The types go into the registry passed in, while the clip loader goes
 * into ResourceKinds, which is reached through static calls and so is shared beyond that registry.
 */
#include "services/audio/AudioTypes.h"

#include <memory>

#include "engine/audio/AudioClipLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/ResourceKinds.h"
#include "services/audio/AudioAutoButton.h"
#include "services/audio/AudioChannel.h"
#include "services/audio/AudioInterface.h"
#include "services/audio/AudioMixerDefinition.h"
#include "services/audio/AudioSoundList.h"
#include "services/audio/PlayOneShotAudio.h"

namespace QvAudio {
namespace {

// Clips are immutable once decoded, so the cache may hand them out as the mutable type that
// resource references name.
engine::Result<std::shared_ptr<engine::AudioClip>> LoadClipResource(
    const engine::ResourceFile& file) {
    // A failed decode passes on its error text, as the two Result types differ. On success the
    // cast shares ownership with the loaded clip and copies no audio.
    engine::Result<engine::AudioClipPtr> clip = engine::LoadAudioClip(file.file);
    if (!clip) {
        return engine::Error{clip.ErrorText()};
    }
    return std::const_pointer_cast<engine::AudioClip>(clip.Value());
}

}  // namespace

void RegisterAudioTypes(engine::TypeRegistry& registry) {
    registry.Register<AudioInterface>();
    registry.Register<AudioAutoButton>();
    registry.Register<PlayOneShotAudio>();
    registry.Register<AudioChannel>();
    registry.Register<AudioSoundList>();
    registry.Register<AudioMixerDefinition>();
    // Looked up by C++ type, so a loader registered earlier stays in place.
    if (!engine::ResourceKinds::Find(typeid(engine::AudioClip))) {
        engine::ResourceKinds::Register<engine::AudioClip>("audio clip", {".wav", ".ogg"},
                                                           &LoadClipResource);
    }
}

}  // namespace QvAudio
