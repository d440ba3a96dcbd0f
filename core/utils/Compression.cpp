/*
 * Chains two codecs in each direction: text to gzip to Base64, and back. Each result is checked
 * before it is dereferenced, and the first failure ends the chain, its text carried over into the
 * returned error.
 */
#include "core/utils/Compression.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"

namespace QvCore::Utils {

engine::Result<std::string> Compression::CompressStringGZip(std::string_view inputString) {
    engine::Result<engine::Bytes> gzip = engine::GzipCompress(engine::AsBytes(inputString));
    if (!gzip) {
        return engine::Error{gzip.ErrorText()};
    }
    return engine::Base64Encode(*gzip);
}

engine::Result<std::string> Compression::DecompressStringGZip(std::string_view compressedString,
                                                              std::size_t maxTextBytes) {
    engine::Result<engine::Bytes> gzip = engine::Base64Decode(compressedString);
    if (!gzip) {
        return engine::Error{gzip.ErrorText()};
    }
    // The limit is on the unpacked size, so a short input that expands beyond it fails.
    engine::Result<engine::Bytes> text = engine::GzipDecompress(*gzip, maxTextBytes);
    if (!text) {
        return engine::Error{text.ErrorText()};
    }
    return engine::ToText(*text);
}

}  // namespace QvCore::Utils
