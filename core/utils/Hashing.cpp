/*
 * Computes an HMAC and an MD5 hash, reducing each input to ASCII first. Texts that differ only in
 * which non-ASCII characters they hold can therefore hash alike.
 */
#include "core/utils/Hashing.h"

#include "core/utils/Utf8.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"

namespace QvCore::Utils {

engine::Result<std::string> Crypto::GetHMAC(std::string_view authCreationKey,
                                            std::string_view requestData) {
    const std::string key = ToAsciiText(authCreationKey);
    const std::string data = ToAsciiText(requestData);
    engine::Result<engine::Sha256Digest> mac =
        engine::HmacSha256(engine::AsBytes(key), engine::AsBytes(data));
    if (!mac) {
        return engine::Error{mac.ErrorText()};
    }
    // Encodes the 32 raw digest bytes, not their hexadecimal form, which gives 44 characters with
    // padding.
    return engine::Base64Encode(*mac);
}

engine::Result<std::string> Encryption::CalculateMD5Hash(std::string_view input) {
    const std::string ascii = ToAsciiText(input);
    return engine::Md5Hex(engine::AsBytes(ascii), engine::HexCase::Upper);
}

}  // namespace QvCore::Utils
