#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/Result.h"

namespace engine {

// Decodes a WAV (any PCM, float or ADPCM layout SDL reads) or Ogg Vorbis file into a clip named
// after the file's stem. Errors name the file and the reason; nothing is logged.
Result<AudioClipPtr> LoadAudioClip(const std::filesystem::path& path);

// The same from bytes already in memory (resource packs); the format is told by its header.
Result<AudioClipPtr> DecodeAudioClip(std::string name, ByteView bytes);

}  // namespace engine
