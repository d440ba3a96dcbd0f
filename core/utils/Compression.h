#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/codec/Gzip.h"
#include "engine/codec/Result.h"

namespace QvCore::Utils {

// Text compression for records: gzip of the text's bytes, as Base64 (standard alphabet, padding,
// no line breaks). Failures of the codecs come back as errors. Any thread.
class Compression {
public:
    static engine::Result<std::string> CompressStringGZip(std::string_view inputString);
    // Base64-decoded, gunzipped, the bytes as text (UTF-8, unchecked); a text that would be
    // longer than maxTextBytes fails.
    static engine::Result<std::string> DecompressStringGZip(
        std::string_view compressedString,
        std::size_t maxTextBytes = engine::kGzipDefaultMaxOutput);
};

}  // namespace QvCore::Utils
