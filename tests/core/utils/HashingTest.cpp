/*
 * Checks the MD5 and HMAC helpers against fixed digests, and the gzip and Base64 text compression
 * by a round trip and by bad input. The fixed values pin the exact output format, so a change in
 * letter case or text encoding shows up as a failure.
 */
#include "core/utils/Hashing.h"

#include <gtest/gtest.h>

#include "core/utils/Compression.h"

namespace {

using QvCore::Utils::Compression;
using QvCore::Utils::Crypto;
using QvCore::Utils::Encryption;

TEST(HashingTest, Md5IsUpperCaseHex) {
    EXPECT_EQ(*Encryption::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(*Encryption::CalculateMD5Hash("The quick brown fox jumps over the lazy dog"),
              "9E107D9D372BB6826BD81D3542A419D6");
}

TEST(HashingTest, HmacIsBase64OfHmacSha256) {
    // RFC 4231, test case 2.
    EXPECT_EQ(*Crypto::GetHMAC("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // An empty key and an empty message are valid input and still give a full digest.
    EXPECT_EQ(*Crypto::GetHMAC("", ""), "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0=");
}

TEST(HashingTest, NonAsciiCharactersHashAsQuestionMarks) {
    EXPECT_EQ(*Encryption::CalculateMD5Hash("caf\xC3\xA9"), "333027B148FC48B3494F9B895F9C857A");
    // The three UTF-8 bytes here form one character, so they become one question mark, not three.
    EXPECT_EQ(*Encryption::CalculateMD5Hash("caf\xE2\x82\xAC"),
              *Encryption::CalculateMD5Hash("caf?"));
    // A character past U+FFFF is two UTF-16 units, so two marks.
    EXPECT_EQ(*Encryption::CalculateMD5Hash("\xF0\x9F\x98\x80"),
              *Encryption::CalculateMD5Hash("??"));
    // The replacement applies to the key as well as to the message.
    EXPECT_EQ(*Crypto::GetHMAC("k\xC3\xBCy", "caf\xC3\xA9"),
              "JTdLSP179NfwsMJ44G17K33r0f8RSIyMipUFF8Blq6w=");
}

TEST(CompressionTest, TextRoundTripsThroughGzipAndBase64) {
    const std::string text = "{\"caf\xC3\xA9\":[1, 2, 3]}";
    engine::Result<std::string> compressed = Compression::CompressStringGZip(text);
    ASSERT_TRUE(compressed.Ok());
    EXPECT_EQ(compressed->rfind("H4sI", 0), 0u);  // a gzip stream's magic bytes in Base64
    EXPECT_EQ(compressed->find('\n'), std::string::npos);
    EXPECT_EQ(*Compression::DecompressStringGZip(*compressed), text);
}

TEST(CompressionTest, FailuresOfTheCodecsReachTheCaller) {
    // The first text already fails as Base64; the second decodes properly and fails only when it
    // is unzipped.
    EXPECT_FALSE(Compression::DecompressStringGZip("not base64!").Ok());
    EXPECT_FALSE(Compression::DecompressStringGZip("aGVsbG8=").Ok());  // "hello": no gzip
}

}  // namespace
