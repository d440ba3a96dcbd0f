/*
 * Forwards both calls to the Vorlane facade, passing the authored clips by address or list with
 * fixed settings.
 */
#include "services/audio/PlayOneShotAudio.h"

#include "core/facade/Vorlane.h"

namespace QvAudio {

void PlayOneShotAudio::Play() {
    Vorlane::PlayOneShotSFX(&m_audio, 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
}

void PlayOneShotAudio::PlayRandom() {
    Vorlane::PlayRandomOneShotSFX(m_audioArray, 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
}

}  // namespace QvAudio
