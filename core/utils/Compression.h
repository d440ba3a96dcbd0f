#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Result.h"

namespace QvCore::Utils {

// Text compression for records: gzip of the text's bytes, as Base64 (standard alphabet, padding,
// no line breaks). Failures of the codecs come back as errors. Any thread.
class Compression {
public:
    static engine::Result<std::string> CompressStringGZip(std::string_view inputString);
    // Base64-decoded, gunzipped, the bytes as text (UTF-8, unchecked).
    static engine::Result<std::string> DecompressStringGZip(std::string_view compressedString);
};

}  // namespace QvCore::Utils
