/*
 * Computes MD5, SHA-256 and HMAC-SHA256 with OpenSSL's one-shot calls and turns bytes into
 * hexadecimal text. Both plain digests run through one template, and the HMAC makes the same two
 * checks itself: OpenSSL's status and the length it reports. A caller therefore gets either a
 * full-length result or an Error.
 */
#include "engine/codec/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>

namespace engine {
namespace {

// N must be the digest length of type, because OpenSSL writes its whole digest into the array
// before size is compared with N.
template <std::size_t N>
Result<std::array<std::uint8_t, N>> DigestOf(const EVP_MD* type, const char* name, ByteView data) {
    std::array<std::uint8_t, N> digest{};
    unsigned int size = 0;
    if (type == nullptr ||
        EVP_Digest(data.data(), data.size(), digest.data(), &size, type, nullptr) != 1 ||
        size != N) {
        return Error{std::string(name) + ": OpenSSL could not compute the digest"};
    }
    return digest;
}

}  // namespace

std::string ToHex(ByteView bytes, HexCase letterCase) {
    const char* digits = letterCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high four bits come first, so byte 0x3C gives "3c".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

Result<Md5Digest> Md5(ByteView data) {
    return DigestOf<16>(EVP_md5(), "MD5", data);
}

Result<std::string> Md5Hex(ByteView data, HexCase letterCase) {
    Result<Md5Digest> digest = Md5(data);
    if (!digest) {
        return Error{digest.ErrorText()};
    }
    return ToHex(*digest, letterCase);
}

Result<Sha256Digest> Sha256(ByteView data) {
    return DigestOf<32>(EVP_sha256(), "SHA-256", data);
}

Result<Sha256Digest> HmacSha256(ByteView key, ByteView message) {
    Sha256Digest mac{};
    unsigned int size = 0;
    // HMAC takes the key length as an int, so this check must precede the cast below.
    if (key.size() > INT_MAX) {
        return Error{"HMAC-SHA256: key longer than OpenSSL accepts"};
    }
    // OpenSSL refuses a null key pointer, which an empty view may hold.
    static constexpr std::uint8_t kNoKey = 0;
    const std::uint8_t* keyBytes = key.empty() ? &kNoKey : key.data();
    if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), message.data(), message.size(),
             mac.data(), &size) == nullptr ||
        size != mac.size()) {
        return Error{"HMAC-SHA256: OpenSSL could not compute the code"};
    }
    return mac;
}

}  // namespace engine
