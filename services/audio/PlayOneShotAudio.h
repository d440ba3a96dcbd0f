#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "services/audio/AudioClipReference.h"

namespace QvAudio {

// A sound for buttons and animations to play on the effects channel (their persistent calls
// name Play and PlayRandom). Main thread.
class PlayOneShotAudio final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PlayOneShotAudio, "QvAudio.PlayOneShotAudio")
public:
    static void Reflect(engine::TypeBuilder<PlayOneShotAudio>& t) {
        t.Field("m_audio", &PlayOneShotAudio::m_audio)
            .Field("m_audioArray", &PlayOneShotAudio::m_audioArray)
            .Method("Play", &PlayOneShotAudio::Play)
            .Method("PlayRandom", &PlayOneShotAudio::PlayRandom);
    }

    // m_audio as a one-shot at volume 1, pitch 1.
    void Play();
    // One of m_audioArray, chosen uniformly, the same way; nothing for an empty list.
    void PlayRandom();

    AudioClipReference m_audio;
    std::vector<AudioClipReference> m_audioArray;
};

}  // namespace QvAudio
