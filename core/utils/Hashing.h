#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Result.h"

// The two hashes of texts the server and the identifiers use. Both hash the ASCII form of the
// text (ToAsciiText: every non-ASCII character becomes '?'), which the server relies on.
// Failures of the digest library come back as errors. Any thread.
namespace QvCore::Utils {

class Crypto {
public:
    // Base64 of HMAC-SHA256 over requestData, keyed with authCreationKey.
    static engine::Result<std::string> GetHMAC(std::string_view authCreationKey,
                                               std::string_view requestData);
};

class Encryption {
public:
    // MD5 as 32 upper-case hexadecimal digits.
    static engine::Result<std::string> CalculateMD5Hash(std::string_view input);
};

}  // namespace QvCore::Utils
