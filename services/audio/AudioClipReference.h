#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"

namespace QvAudio {

// A sound as data: the clip (a resource path, "Audio/Sounds/ButtonPositive") and its volume.
// JSON form: {"audioClip": "Audio/Sounds/ButtonPositive", "volume": 0.8}. Main thread.
class AudioClipReference {
public:
    AudioClipReference() = default;
    // A clip made in code, not named by a path.
    explicit AudioClipReference(engine::AudioClipPtr clip, float clipVolume = 1.0f)
        : volume(clipVolume), m_clip(std::move(clip)) {}

    static void Reflect(engine::TypeBuilder<AudioClipReference>& t) {
        t.Field("audioClip", &AudioClipReference::audioClip)
            .Field("volume", &AudioClipReference::volume);
    }

    // The clip given in code, else the one at the path (loaded on first use); null for none.
    engine::AudioClipPtr GetClip() const { return m_clip ? m_clip : audioClip.Lock(); }
    bool HasClip() const { return GetClip() != nullptr; }

    engine::AssetRef<engine::AudioClip> audioClip;
    float volume = 1.0f;

private:
    engine::AudioClipPtr m_clip;
};

}  // namespace QvAudio
