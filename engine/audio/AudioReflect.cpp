// The serialised fields of the audio components, and the JSON form of mixer groups.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/SharedResourceCodec.h"

namespace engine {

bool Codec<Ref<AudioMixerGroup>>::Read(const JsonTree& json, Ref<AudioMixerGroup>& value,
                                       ReadContext& context) {
    // Clearing first means a failed read leaves a null reference, not the previous group.
    value.Reset();
    if (json.is_null()) {
        return true;
    }
    if (!json.is_string()) {
        return context.Fail("expected a mixer group path or null, got " +
                            detail::DescribeJson(json));
    }
    const std::string& path = json.get_ref<const std::string&>();
    // The first slash ends the mixer's name and the rest is the group's path: "Main/Master/Music"
    // splits into "Main" and "Master/Music".
    const std::size_t slash = path.find('/');
    AudioSystem* audio = AudioSystem::Find();
    // A missing slash, a missing audio system and an unknown mixer all leave this null and end in
    // the same error below.
    AudioMixer* mixer =
        audio && slash != std::string::npos ? audio->FindMixer(path.substr(0, slash)) : nullptr;
    if (mixer) {
        const std::string_view groupPath = std::string_view(path).substr(slash + 1);
        for (const auto& group : mixer->GetGroups()) {
            // The whole path is compared, since groups under different parents may share a name.
            if (group->GetPath() == groupPath) {
                value = group.get();
                return true;
            }
        }
    }
    return context.Fail("no mixer group '" + path + "' (mixer name, then the group's path)");
}

// Writes the form that Read splits again, and JSON null for no group.
JsonTree Codec<Ref<AudioMixerGroup>>::Write(const Ref<AudioMixerGroup>& value) {
    const AudioMixerGroup* group = value.Get();
    return group ? JsonTree(group->GetAudioMixer().GetName() + "/" + group->GetPath()) : JsonTree();
}

void AudioSource::Settings::Reflect(TypeBuilder<Settings>& t) {
    t.Field("clip", &Settings::clip)
        .Field("volume", &Settings::volume)
        .Field("pitch", &Settings::pitch)
        .Field("loop", &Settings::loop)
        .Field("mute", &Settings::mute)
        .Field("group", &Settings::group);
}

// The voice handles and the paused flag are left out, as in the copy constructor: they describe
// sounds playing now, not the component's setup.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("m_settings", &AudioSource::m_settings)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
