/*
 * Plays clips by converting each to the device's format, putting it on a mixer channel and keeping
 * an estimated timeline beside it. Start fetches or makes the converted sound, takes a channel and
 * records the voice under a new id; the other calls find the voice by that id and act on its
 * channel. Two tables must agree: the voices by id, and the voice id on each channel, which is 0
 * when none is there. Advance has to be called regularly, as it restarts loops that the mixer does
 * not repeat itself and clears away finished voices.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/VoiceTimeline.h"
#include "engine/log/Log.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Keeps the sound system's own complaints off the terminal while the device opens (with no
// device, the ALSA library prints a page of them); the caller reports the outcome in one line.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text buffered so far belongs on the real stream, so it goes out before the switch.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved descriptor there would be no way back, so the stream is then left as it
        // is.
        if (m_saved >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStandardError() {
        // Flushed while still redirected, so what was buffered meanwhile goes to /dev/null too.
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

}  // namespace

// What the device holds: converted clips and the voices playing them.
namespace sdl_mixer {

// A clip in the device's format at one pitch. The chunk points into `pcm`.
struct DeviceSound {
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;

    DeviceSound() = default;
    // A copy would free the same chunk twice and point into another object's samples.
    DeviceSound(const DeviceSound&) = delete;
    DeviceSound& operator=(const DeviceSound&) = delete;
    // The body runs before the members are destroyed, so the chunk goes first and the samples it
    // points into afterwards.
    ~DeviceSound() {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
};

// One conversion, found by clip and pitch together. The weak pointer lets the clip die; its entry
// is dropped at the next SoundFor, while voices still playing hold the sound themselves.
struct CachedSound {
    std::weak_ptr<const AudioClip> clip;
    float pitch;
    std::shared_ptr<DeviceSound> sound;
};

struct Voice {
    int channel;
    std::shared_ptr<DeviceSound> sound;  // kept until the channel has let go of it
    VoiceTimeline timeline;
    // Differs from timeline.loop once looping is switched during play; SetLooping needs both to
    // know what the channel will do by itself.
    bool playingLooped;  // the channel was started to loop for ever
};

}  // namespace sdl_mixer

namespace {

// Maps a linear gain to SDL_mixer's 0 to 128 steps: 0.5 gives 64, and 1.7 is clamped and gives
// 128.
int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(Clamp01(gain) * MIX_MAX_VOLUME));
}

std::string SdlError(const std::string& context) {
    return "SdlMixerBackend: " + context + " (" + SDL_GetError() + ")";
}

}  // namespace

struct SdlMixerBackend::Device {
    int frequency = 0;
    Uint16 format = AUDIO_S16SYS;
    int channels = 0;
    std::vector<sdl_mixer::CachedSound> cache;
    std::map<VoiceId, sdl_mixer::Voice> voices;
    std::vector<VoiceId> channelVoice;  // per mixing channel, the voice on it or 0
    VoiceId nextId = 1;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // The order matters: channels stop before their sounds are freed, and the chunks are freed
    // before the mixer closes.
    ~Device() {
        Mix_HaltChannel(-1);
        voices.clear();
        cache.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A looping voice counts as live even when its channel has run out, because Advance will start
    // it again; otherwise FreeChannel could give its channel away in between. A paused channel
    // still counts as playing.
    bool IsLive(const sdl_mixer::Voice& voice) const {
        return Mix_Playing(voice.channel) != 0 || voice.timeline.loop;
    }

    sdl_mixer::Voice* Find(VoiceId id) {
        const auto found = voices.find(id);
        return found != voices.end() ? &found->second : nullptr;
    }

    std::shared_ptr<sdl_mixer::DeviceSound> SoundFor(const AudioClipPtr& clip, float pitch) {
        std::erase_if(cache,
                      [](const sdl_mixer::CachedSound& cached) { return cached.clip.expired(); });
        for (const sdl_mixer::CachedSound& cached : cache) {
            // Pitch is compared exactly, so even slightly different pitches get their own
            // conversions.
            if (cached.pitch == pitch && cached.clip.lock() == clip) {
                return cached.sound;
            }
        }
        std::shared_ptr<sdl_mixer::DeviceSound> sound = Convert(*clip, pitch);
        // Failures are not cached, so the next Start with this clip and pitch tries again.
        if (sound) {
            cache.push_back({clip, pitch, sound});
        }
        return sound;
    }

    // The clip's samples in the device's format; pitch p plays it as if recorded at p times its
    // rate. Empty when SDL cannot convert them.
    std::vector<Uint8> ToDeviceFormat(const AudioClip& clip, float pitch) const {
        // Pitch becomes a false source rate: 44100 Hz at pitch 2 is declared as 88200, so
        // resampling to a 44100 Hz device yields half the frames and plays in half the time.
        const int sourceRate =
            std::max(1, static_cast<int>(std::lround(clip.GetFrequency() * pitch)));
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, clip.GetChannels(), sourceRate,
                                                     format, channels, frequency);
        if (!stream) {
            return {};
        }
        std::vector<Uint8> pcm;
        const auto data = clip.GetData();
        // The flush pushes out the samples the resampler holds back; without it the end of the
        // clip could be missing.
        if (SDL_AudioStreamPut(stream, data.data(), static_cast<int>(data.size_bytes())) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = SDL_AudioStreamGet(stream, pcm.data(), static_cast<int>(pcm.size()));
            pcm.resize(static_cast<std::size_t>(std::max(got, 0)));
        }
        SDL_FreeAudioStream(stream);
        return pcm;
    }

    std::shared_ptr<sdl_mixer::DeviceSound> Convert(const AudioClip& clip, float pitch) const {
        auto sound = std::make_shared<sdl_mixer::DeviceSound>();
        sound->pcm = ToDeviceFormat(clip, pitch);
        if (!sound->pcm.empty()) {
            // Mix_QuickLoad_RAW does not copy the samples, so the vector must not be resized from
            // here on.
            sound->chunk =
                Mix_QuickLoad_RAW(sound->pcm.data(), static_cast<Uint32>(sound->pcm.size()));
        }
        if (!sound->chunk) {
            Log::Error(SdlError("cannot convert clip " + clip.GetName()));
            return nullptr;
        }
        return sound;
    }

    // A channel with no live voice (the ended one on it is forgotten); more when all are busy.
    int FreeChannel() {
        // Ids start at 1, so a channel marked 0 finds no occupant and is free at once.
        for (std::size_t channel = 0; channel < channelVoice.size(); ++channel) {
            const auto occupant = voices.find(channelVoice[channel]);
            if (occupant == voices.end()) {
                return static_cast<int>(channel);
            }
            if (!IsLive(occupant->second)) {
                voices.erase(occupant);
                channelVoice[channel] = 0;
                return static_cast<int>(channel);
            }
        }
        // Doubling makes the old count the first new channel: with 32 busy, 64 are allocated and
        // channel 32 is returned. This relies on Open having allocated at least one.
        const int first = static_cast<int>(channelVoice.size());
        channelVoice.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
        return first;
    }

    // Asks the channel to end after the pass under way.
    void EndAfterThisPass(const sdl_mixer::Voice& voice) {
        const VoiceTimeline& timeline = voice.timeline;
        // Clip seconds divided by pitch give real seconds: length 10, position 4 and pitch 2 leave
        // 3 s, so 3000 ms. The minimum of 1 is needed because SDL_mixer takes 0 as no time limit.
        const double remaining = (timeline.length - timeline.position) / timeline.pitch;
        Mix_ExpireChannel(voice.channel,
                          std::max(1, static_cast<int>(std::ceil(remaining * 1000.0))));
    }
};

Result<std::unique_ptr<SdlMixerBackend>> SdlMixerBackend::Open(const SdlMixerOptions& options) {
    // Standard error stays silenced until Open returns, so failures are handed back as errors
    // rather than logged here.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Error{SdlError("no audio subsystem")};
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.outputChannels,
                      options.bufferFrames) != 0) {
        // The message is built before the subsystem shuts down, while SDL's reason is still the
        // current one.
        Error error{SdlError("cannot open the audio device")};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    // From here on the Device's destructor closes the mixer and the subsystem.
    auto device = std::make_unique<Device>();
    // The device may open with other settings than those asked for, and conversions must match the
    // real ones.
    Mix_QuerySpec(&device->frequency, &device->format, &device->channels);
    device->channelVoice.assign(
        static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, options.mixingChannels))), 0);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Device> device) : m_device(std::move(device)) {}

SdlMixerBackend::~SdlMixerBackend() = default;

// Returns 0 for a clip without samples, a failed conversion or a channel that will not play. The
// voice is recorded only after the channel has started, so a failure leaves no entry in either
// table.
VoiceId SdlMixerBackend::Start(const AudioClipPtr& clip, const VoiceStart& start) {
    if (clip->GetSamples() == 0) {
        Log::Warning("SdlMixerBackend: clip " + clip->GetName() + " has no samples");
        return 0;
    }
    std::shared_ptr<sdl_mixer::DeviceSound> sound = m_device->SoundFor(clip, start.pitch);
    if (!sound) {
        return 0;
    }
    const int channel = m_device->FreeChannel();
    // Set before playing, so the first samples do not sound at the gain of the channel's previous
    // voice.
    Mix_Volume(channel, ToMixVolume(start.gain));
    if (Mix_PlayChannel(channel, sound->chunk, start.loop ? -1 : 0) < 0) {
        Log::Error(SdlError("cannot play clip " + clip->GetName()));
        return 0;
    }
    const VoiceId id = m_device->nextId++;
    VoiceTimeline timeline{clip->GetLength(), start.pitch, start.loop};
    m_device->voices.emplace(id, sdl_mixer::Voice{channel, std::move(sound), timeline, start.loop});
    m_device->channelVoice[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixerBackend::Stop(VoiceId id) {
    const auto found = m_device->voices.find(id);
    if (found == m_device->voices.end()) {
        return;
    }
    // Halted before the voice is erased, since the voice may hold the last reference to the
    // samples being played.
    Mix_HaltChannel(found->second.channel);
    m_device->channelVoice[static_cast<std::size_t>(found->second.channel)] = 0;
    m_device->voices.erase(found);
}

void SdlMixerBackend::SetPaused(VoiceId id, bool paused) {
    if (sdl_mixer::Voice* voice = m_device->Find(id)) {
        voice->timeline.paused = paused;
        paused ? Mix_Pause(voice->channel) : Mix_Resume(voice->channel);
    }
}

void SdlMixerBackend::SetGain(VoiceId id, float gain) {
    if (sdl_mixer::Voice* voice = m_device->Find(id)) {
        Mix_Volume(voice->channel, ToMixVolume(gain));
    }
}

// Switches looping without a break in the sound. What is needed depends on how the channel was
// started: an endless one is given or relieved of a time limit, a single pass is left to run out.
void SdlMixerBackend::SetLooping(VoiceId id, bool loop) {
    sdl_mixer::Voice* voice = m_device->Find(id);
    if (!voice || voice->timeline.loop == loop) {
        return;
    }
    voice->timeline.loop = loop;
    if (!voice->playingLooped) {
        return;  // started without looping: Advance restarts it when its pass ends
    }
    if (loop) {
        // Lifts the limit that an earlier switch to not looping may have set.
        Mix_ExpireChannel(voice->channel, -1);
    } else {
        m_device->EndAfterThisPass(*voice);
    }
}

bool SdlMixerBackend::IsLive(VoiceId id) const {
    const auto found = m_device->voices.find(id);
    return found != m_device->voices.end() && m_device->IsLive(found->second);
}

double SdlMixerBackend::GetTime(VoiceId id) const {
    const auto found = m_device->voices.find(id);
    if (found == m_device->voices.end()) {
        return 0.0;
    }
    const VoiceTimeline& timeline = found->second.timeline;
    // The estimate can end before the mixer does, and the timeline then resets its position to 0;
    // the full length is reported so that time does not jump back.
    return timeline.ended ? timeline.length : timeline.position;
}

void SdlMixerBackend::Advance(double seconds) {
    auto& voices = m_device->voices;
    for (auto it = voices.begin(); it != voices.end();) {
        sdl_mixer::Voice& voice = it->second;
        voice.timeline.Advance(seconds);
        // The mixer decides whether a voice is over, not the estimate, so a voice whose timeline
        // has ended stays until its channel falls silent.
        if (Mix_Playing(voice.channel) != 0) {
            ++it;
        } else if (voice.timeline.loop &&
                   Mix_PlayChannel(voice.channel, voice.sound->chunk, -1) >= 0) {
            // The channel now repeats by itself, so switching looping off later has to set a time
            // limit.
            voice.playingLooped = true;
            voice.timeline.position = 0.0;
            ++it;
        } else {
            // Reached when a voice that does not loop has finished, or when a restart failed.
            m_device->channelVoice[static_cast<std::size_t>(voice.channel)] = 0;
            it = voices.erase(it);
        }
    }
}

}  // namespace engine
