/*
 * Checks Base64 in both directions: known text pairs, round trips over sizes 0 to 300, and text
 * the decoder must refuse. Decoding returns a Result, so malformed input shows up as a failed
 * Result with an error text.
 */
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        Result<Bytes> decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.Ok()) << encoded << ": " << decoded.ErrorText();
        EXPECT_EQ(ToText(*decoded), plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAndLength) {
    std::mt19937 random(11);
    for (std::size_t size = 0; size <= 300; ++size) {
        Bytes data(size);
        for (std::size_t i = 0; i < size; ++i) {
            // Below 256 bytes the data counts up from 0; longer buffers take the low byte of a
            // fixed-seed generator, so a failure repeats.
            data[i] = static_cast<std::uint8_t>(size < 256 ? i : random());
        }
        const std::string text = Base64Encode(data);
        // Each started group of three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        Result<Bytes> back = Base64Decode(text);
        ASSERT_TRUE(back.Ok()) << size;
        EXPECT_EQ(*back, data) << size;
    }
}

TEST(Base64Test, EncodesWithTheStandardAlphabet) {
    // These 24 bits split into the values 62, 63, 62, 63, the two places where the URL-safe
    // alphabet differs.
    const Bytes highBits = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64Encode(highBits), "+/+/");
}

TEST(Base64Test, IgnoresTheUnusedBitsBeforeThePadding) {
    // 'g' is 32 and 'h' is 33. With two padding signs the low four bits of that character are
    // dropped, so both decode to "f".
    EXPECT_EQ(*Base64Decode("Zh=="), *Base64Decode("Zg=="));
    EXPECT_EQ(*Base64Decode("Zm9="), *Base64Decode("Zm8="));
    EXPECT_EQ(Base64Encode(*Base64Decode("Zm9=")), "Zm8=");
}

TEST(Base64Test, RejectsInvalidText) {
    const char* invalid[] = {
        "Zg=",       // length not a multiple of 4
        "Zg",        // padding missing
        "Z===",      // too much padding
        "====",      // nothing but padding
        "Zm=v",      // padding inside
        "Zg==Zg==",  // padding in the middle of the text
        "Zm9-",      // URL-safe alphabet
        "Zm9_",      // URL-safe alphabet
        "Zm 9",      // white space
        "Zm9v\n",    // line break
        "Zm9\x80",   // non-ASCII
    };
    for (const char* text : invalid) {
        Result<Bytes> decoded = Base64Decode(text);
        EXPECT_FALSE(decoded.Ok()) << text;
    }
    // The position counts from zero: '-' is the fourth character.
    EXPECT_NE(Base64Decode("Zm9-").ErrorText().find("position 3"), std::string::npos);
}

}  // namespace
}  // namespace engine
