/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, piece by piece into a
 * buffer sized beforehand. Decoding first checks the whole text itself, then decodes and cuts off
 * the bytes that stand for padding.
 */
#include "engine/codec/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// OpenSSL counts in int; longer inputs are handled in pieces of these sizes (3 bytes make 4
// characters, so the pieces join without padding in between).
constexpr std::size_t kEncodeChunk = std::size_t{3} << 24;
// Must stay a multiple of 4, so that no group of characters is split between pieces.
constexpr std::size_t kDecodeChunk = std::size_t{4} << 24;

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Counts at most two '=' at the end. Any further one is left among the data characters and fails
// validation: "A===" is refused at position 1.
std::size_t PaddingOf(std::string_view text) {
    const std::size_t size = text.size();
    if (size >= 2 && text[size - 1] == '=' && text[size - 2] == '=') {
        return 2;
    }
    return size >= 1 && text[size - 1] == '=' ? 1 : 0;
}

// Needed because EVP_DecodeBlock is more lenient: it skips white space at the ends of its input.
std::optional<Error> ValidateBase64(std::string_view text, std::size_t padding) {
    if (text.size() % 4 != 0) {
        return Error{"Base64: length " + std::to_string(text.size()) + " is not a multiple of 4"};
    }
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t i = 0; i < dataChars; ++i) {
        if (!IsAlphabet(text[i])) {
            return Error{"Base64: invalid character at position " + std::to_string(i)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string Base64Encode(ByteView data) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string text((data.size() + 2) / 3 * 4, '\0');
    std::size_t written = 0;
    // The terminating zero of one piece is overwritten by the first character of the next.
    for (std::size_t start = 0; start < data.size(); start += kEncodeChunk) {
        const std::size_t size = std::min(kEncodeChunk, data.size() - start);
        // Writes a terminating zero after the characters: at most at text[text.size()].
        written += EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                   data.data() + start, static_cast<int>(size));
    }
    return text;
}

Result<Bytes> Base64Decode(std::string_view text) {
    const std::size_t padding = PaddingOf(text);
    if (auto error = ValidateBase64(text, padding)) {
        return *error;
    }
    // Sized with padding included, since OpenSSL writes 3 bytes for every 4 characters: "Zg=="
    // fills 3 and keeps 1.
    Bytes data(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t start = 0; start < text.size(); start += kDecodeChunk) {
        const std::size_t size = std::min(kDecodeChunk, text.size() - start);
        const int decoded = EVP_DecodeBlock(
            data.data() + written, reinterpret_cast<const unsigned char*>(text.data() + start),
            static_cast<int>(size));
        if (decoded < 0) {
            return Error{"Base64: OpenSSL rejected the text"};
        }
        written += static_cast<std::size_t>(decoded);
    }
    // OpenSSL decodes '=' as zero bits and counts those bytes too.
    data.resize(written - padding);
    return data;
}

}  // namespace engine
