/*
 * Simulates playback without sound: a map holds one clip, timeline and gain per voice id, and
 * Advance is what moves time on. A voice leaves the map on Stop, or in the Advance that ends its
 * timeline, so being in the map is what counts as live. Calls with an id that is gone change
 * nothing, and GetTime then gives 0.
 */
#include "engine/audio/NullAudioBackend.h"

#include <iterator>

namespace engine {

// The clip must not be null, since its length is read here. Ids count up from 1, so 0 stays free
// to mean no voice and map order is start order.
VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, const VoiceStart& start) {
    const VoiceId id = m_nextId++;
    VoiceTimeline timeline{clip->GetLength(), start.pitch, start.loop};
    m_voices.emplace(id, Voice{clip, timeline, start.gain});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    m_voices.erase(voice);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* found = Find(voice)) {
        found->timeline.paused = paused;
    }
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* found = Find(voice)) {
        found->gain = gain;
    }
}

void NullAudioBackend::SetLooping(VoiceId voice, bool loop) {
    if (Voice* found = Find(voice)) {
        found->timeline.loop = loop;
    }
}

bool NullAudioBackend::IsLive(VoiceId voice) const {
    return m_voices.contains(voice);
}

double NullAudioBackend::GetTime(VoiceId voice) const {
    const auto found = m_voices.find(voice);
    return found != m_voices.end() ? found->second.timeline.position : 0.0;
}

void NullAudioBackend::Advance(double seconds) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        it->second.timeline.Advance(seconds);
        // Erasing hands back the next iterator, because the erased one can no longer be stepped.
        it = it->second.timeline.ended ? m_voices.erase(it) : std::next(it);
    }
}

std::vector<NullAudioBackend::VoiceView> NullAudioBackend::GetLiveVoices() const {
    std::vector<VoiceView> views;
    for (const auto& [id, voice] : m_voices) {
        const VoiceTimeline& timeline = voice.timeline;
        views.push_back({id, voice.clip->GetName(), voice.gain, static_cast<float>(timeline.pitch),
                         timeline.loop, timeline.paused, timeline.position});
    }
    return views;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const auto found = m_voices.find(voice);
    return found != m_voices.end() ? &found->second : nullptr;
}

}  // namespace engine
