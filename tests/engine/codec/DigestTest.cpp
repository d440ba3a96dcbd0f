/*
 * Compares MD5, SHA-256 and HMAC-SHA256 results with published digests, written as hex text. The
 * hash functions return a Result; most tests dereference it directly, while the HMAC tables go
 * through a helper that reports the error text. A last test joins the digest to the Base64 encoder
 * and checks the length.
 */
#include "engine/codec/Digest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/Base64.h"

namespace engine {
namespace {

// Uses EXPECT because a fatal ASSERT returns without a value, which a function returning a string
// cannot do. On failure it gives an empty string, so the caller's comparison fails as well.
std::string HexOfHmac(ByteView key, ByteView message) {
    Result<Sha256Digest> mac = HmacSha256(key, message);
    EXPECT_TRUE(mac.Ok()) << mac.ErrorText();
    return mac.Ok() ? ToHex(*mac) : std::string();
}

TEST(DigestTest, Md5Rfc1321Suite) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // MD5 works on 64-byte blocks. The 62-character message has no room left for the padding byte
    // and eight-byte length, so it spills into a second block, as does the 80-digit one.
    for (const auto& [message, hex] : vectors) {
        EXPECT_EQ(*Md5Hex(AsBytes(message)), hex) << message;
    }
}

TEST(DigestTest, Md5InUpperCaseHex) {
    EXPECT_EQ(*Md5Hex(AsBytes("abc"), HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(DigestTest, Sha256Vectors) {
    EXPECT_EQ(ToHex(*Sha256(AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(*Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DigestTest, HmacSha256Rfc4231Vectors) {
    struct Case {
        Bytes key;
        Bytes message;
        const char* hex;
    };
    Bytes key25;
    // The key is the bytes 0x01 to 0x19 in order.
    for (std::uint8_t i = 1; i <= 25; ++i) {
        key25.push_back(i);
    }
    // Copies the text into a buffer the case owns, since AsBytes gives a view.
    const auto bytes = [](std::string_view text) {
        const ByteView view = AsBytes(text);
        return Bytes(view.begin(), view.end());
    };
    // SHA-256 has a 64-byte block. The 131-byte keys are longer, so HMAC must hash them first; the
    // shorter keys are padded with zeros instead.
    const Case cases[] = {
        {Bytes(20, 0x0b), bytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {bytes("Jefe"), bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key25, Bytes(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {Bytes(131, 0xaa), bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes(131, 0xaa),
         bytes("This is a test using a larger than block-size key and a larger than block-size "
               "data. The key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexOfHmac(c.key, c.message), c.hex);
    }
}

TEST(DigestTest, HmacWithAnEmptyKeyAndMessage) {
    // Both views are empty, so the HMAC must accept zero-length input and not report it as an
    // error.
    EXPECT_EQ(HexOfHmac({}, {}),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(DigestTest, HmacInBase64IsFortyFourCharacters) {
    // The digest is 32 bytes: (32 + 2) / 3 * 4 = 44 characters, one of them padding.
    const Sha256Digest mac = *HmacSha256(AsBytes("1700000000000"), AsBytes("42424242"));
    EXPECT_EQ(Base64Encode(mac).size(), 44u);
}

}  // namespace
}  // namespace engine
