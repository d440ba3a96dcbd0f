/*
 * Turns encoded sound bytes into a shared clip of signed 16-bit samples. Both entry points pass
 * through DecodeByHeader, which picks a decoder from the leading bytes and ignores any file
 * extension. The decoders return a bare reason on failure, and Named then adds the label the
 * caller knows the sound by, so the decoders need not know whether the bytes came from a file or
 * from memory.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// The size is compared first, so input shorter than offset plus tag gives false and memcmp stays
// inside the view.
bool StartsWith(ByteView bytes, std::size_t offset, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

Error ClipError(const std::string& name, const std::string& reason) {
    return Error{"Audio clip \"" + name + "\": " + reason};
}

Error Reason(std::string reason) {
    return Error{std::move(reason)};
}

// SDL's WAV reader, then its converter to signed 16-bit at the file's own rate and channels.
Result<AudioClipPtr> DecodeWav(std::string name, ByteView bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wavLength = 0;
    // The argument 1 makes SDL close the stream itself, on failure as well as success, so no path
    // here frees it.
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &wav, &wavLength)) {
        return Reason(std::string("unreadable WAV data (") + SDL_GetError() + ")");
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(wav);
        return Reason(std::string("unsupported WAV sample format (") + SDL_GetError() + ")");
    }
    // SDL converts in place, and the intermediate data can be larger than the input. The buffer is
    // therefore len_mult times the WAV length, with the source bytes at its front.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wavLength) * convert.len_mult);
    std::memcpy(buffer.data(), wav, wavLength);
    SDL_FreeWAV(wav);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(wavLength);
    // SDL_ConvertAudio sets len_cvt, but it is skipped when the data is already signed 16-bit.
    // Setting it here gives the copy below a valid length in that case too.
    convert.len_cvt = convert.len;
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        return Reason(std::string("WAV conversion failed (") + SDL_GetError() + ")");
    }
    // len_cvt counts bytes and each sample takes two, so 2000 converted bytes become 1000 values,
    // which is 500 frames in stereo.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(convert.len_cvt) / 2);
    std::memcpy(samples.data(), buffer.data(), samples.size() * 2);
    return AudioClipPtr(
        std::make_shared<AudioClip>(std::move(name), spec.channels, spec.freq, std::move(samples)));
}

// stb_vorbis allocates the output with malloc and returns frames per channel, or a negative number
// on failure. The buffer is released with std::free on both paths; if it was never allocated, the
// pointer is still null and freeing it does nothing.
Result<AudioClipPtr> DecodeOggVorbis(std::string name, ByteView bytes) {
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &frequency, &decoded);
    if (frames < 0 || channels < 1 || frequency < 1) {
        std::free(decoded);
        return Reason("unreadable Ogg Vorbis data");
    }
    // 1000 frames in stereo are 2000 interleaved values. Widening frames before the multiplication
    // keeps the product out of int range limits.
    std::vector<std::int16_t> samples(decoded,
                                      decoded + static_cast<std::size_t>(frames) * channels);
    std::free(decoded);
    return AudioClipPtr(
        std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples)));
}

// The clip, or the bare reason it could not be decoded.
Result<AudioClipPtr> DecodeByHeader(std::string name, ByteView bytes) {
    // RIFF is a container for several formats, so the form type at byte 8, after the four-byte
    // chunk size, must also say WAVE.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        return DecodeWav(std::move(name), bytes);
    }
    if (StartsWith(bytes, 0, "OggS")) {
        return DecodeOggVorbis(std::move(name), bytes);
    }
    return Reason("not a WAV or Ogg Vorbis file");
}

Result<AudioClipPtr> Named(Result<AudioClipPtr> clip, const std::string& name) {
    if (!clip) {
        return ClipError(name, clip.ErrorText());
    }
    return clip;
}

}  // namespace

Result<AudioClipPtr> LoadAudioClip(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return ClipError(path.string(), "cannot open the file");
    }
    const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return ClipError(path.string(), "cannot read the file");
    }
    // The clip gets the short name and errors get the whole path: "sounds/hit.wav" makes a clip
    // called "hit", while a failure quotes "sounds/hit.wav".
    return Named(DecodeByHeader(path.stem().string(), bytes), path.string());
}

Result<AudioClipPtr> DecodeAudioClip(std::string name, ByteView bytes) {
    // The name is moved into the decoder, so a copy is kept for the error text.
    const std::string label = name;
    return Named(DecodeByHeader(std::move(name), bytes), label);
}

}  // namespace engine
