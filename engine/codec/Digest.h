#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/codec/Bytes.h"
#include "engine/codec/Result.h"

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

enum class HexCase { Lower, Upper };

// Two hexadecimal digits per byte, no separators.
std::string ToHex(ByteView bytes, HexCase letterCase = HexCase::Lower);

// Digests through OpenSSL; they fail only when OpenSSL refuses (e.g. MD5 under a FIPS-only set-up).
Result<Md5Digest> Md5(ByteView data);
// The MD5 digest as 32 hexadecimal digits.
Result<std::string> Md5Hex(ByteView data, HexCase letterCase = HexCase::Lower);
Result<Sha256Digest> Sha256(ByteView data);
// HMAC (RFC 2104) with SHA-256: the raw 32 bytes.
Result<Sha256Digest> HmacSha256(ByteView key, ByteView message);

}  // namespace engine
