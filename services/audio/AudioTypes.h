#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvAudio {

// The audio components and data assets content may name (AudioInterface, AudioAutoButton,
// PlayOneShotAudio, AudioChannel, AudioSoundList, AudioMixerDefinition), and audio clips as
// resources (".wav", ".ogg") unless the engine already loads them.
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace QvAudio
