/*
 * Checks gzip compression and decompression, both of which return a Result. The good paths cover
 * sizes from empty to 1 MiB, levels 0 to 9 and a compressor object used repeatedly. The rest
 * attack the decompressor's limits: an output cap, truncated prefixes, flipped bytes and data
 * after the end of the stream.
 */
#include "engine/codec/Gzip.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace engine {
namespace {

// A fixed seed makes the bytes the same on each run. Random data hardly compresses, so the output
// is about as large as the input.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Compresses at the default level. A failure is recorded and gives an empty buffer, so the calling
// test goes on.
Bytes Compressed(ByteView data) {
    Result<Bytes> gzip = GzipCompress(data);
    EXPECT_TRUE(gzip.Ok()) << gzip.ErrorText();
    return gzip.Ok() ? std::move(gzip).Value() : Bytes{};
}

TEST(GzipTest, RoundTripsEmptySmallAndLargeData) {
    const Bytes cases[] = {{}, Bytes{'c', 'r', 'a', 't', 'e'}, RandomBytes(1 << 20, 7)};
    for (const Bytes& data : cases) {
        const Bytes gzip = Compressed(data);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer; 0x1f 0x8b is its
        // signature.
        ASSERT_GE(gzip.size(), 18u);
        EXPECT_EQ(gzip[0], 0x1f);
        EXPECT_EQ(gzip[1], 0x8b);
        Result<Bytes> back = GzipDecompress(gzip);
        ASSERT_TRUE(back.Ok()) << back.ErrorText();
        EXPECT_EQ(*back, data);
    }
}

TEST(GzipTest, EveryLevelRoundTrips) {
    const Bytes data = RandomBytes(5000, 3);
    // Level 0 stores the data without compressing it.
    for (int level = 0; level <= 9; ++level) {
        Result<Bytes> gzip = GzipCompress(data, level);
        ASSERT_TRUE(gzip.Ok()) << level;
        EXPECT_EQ(*GzipDecompress(*gzip), data) << level;
    }
}

TEST(GzipTest, InvalidLevelIsAnError) {
    Result<Bytes> gzip = GzipCompress(AsBytes("x"), 42);
    ASSERT_FALSE(gzip.Ok());
    EXPECT_NE(gzip.ErrorText().find("cannot start compression"), std::string::npos);
}

TEST(GzipTest, ReusedCompressorGivesTheSameStreamsAsAFreshOne) {
    const std::string first = R"({"coins":120,"level":7})";
    const std::string second(3000, 'z');
    // The order matters: the first text is compressed again after a different, longer one, so
    // state left over from an earlier stream would change the bytes.
    GzipCompressor compressor;
    const Bytes firstOnce = *compressor.Compress(AsBytes(first));
    const Bytes secondOnce = *compressor.Compress(AsBytes(second));
    const Bytes firstAgain = *compressor.Compress(AsBytes(first));
    EXPECT_EQ(firstOnce, Compressed(AsBytes(first)));
    EXPECT_EQ(secondOnce, Compressed(AsBytes(second)));
    EXPECT_EQ(firstAgain, firstOnce);
}

TEST(GzipTest, OutputExactlyAtTheCapIsAllowedOneByteMoreIsNot) {
    const Bytes gzip = Compressed(Bytes(1000, 'a'));
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail a cap of 999.
    EXPECT_TRUE(GzipDecompress(gzip, 1000).Ok());
    Result<Bytes> over = GzipDecompress(gzip, 999);
    ASSERT_FALSE(over.Ok());
    EXPECT_NE(over.ErrorText().find("cap of 999 bytes"), std::string::npos) << over.ErrorText();
}

TEST(GzipTest, BombPastTheDefaultCapIsRejectedNamingTheCap) {
    // One zero byte more than the 64 MiB default cap. Zeros shrink so far that the input stays
    // under 1 MiB, so the compressed size gives no hint of the output.
    const Bytes bomb = *GzipCompress(Bytes(kGzipDefaultMaxOutput + 1, 0), 1);
    ASSERT_LT(bomb.size(), 1u << 20);
    Result<Bytes> out = GzipDecompress(bomb);
    ASSERT_FALSE(out.Ok());
    EXPECT_NE(out.ErrorText().find("67108864 bytes (64 MiB)"), std::string::npos)
        << out.ErrorText();
}

TEST(GzipTest, EveryTruncationIsAnError) {
    const Bytes gzip = Compressed(AsBytes("a small save file, compressed"));
    for (std::size_t size = 0; size < gzip.size(); ++size) {
        Result<Bytes> out = GzipDecompress(ByteView(gzip).first(size));
        EXPECT_FALSE(out.Ok()) << "prefix of " << size << " bytes";
    }
}

TEST(GzipTest, CorruptStreamsAreErrors) {
    const Bytes good = Compressed(AsBytes("the quick brown fox jumps over the lazy dog"));
    struct Case {
        const char* name;
        std::size_t offset;
    };
    // The gzip header's time and OS bytes are not checked, so corruption there goes unnoticed.
    const Case cases[] = {
        {"magic", 0},
        {"method", 2},
        {"deflate data", 12},
        {"CRC", good.size() - 8},
        {"size", good.size() - 2},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        // The mask is not zero, so the byte is sure to change. The trailer's last eight bytes are
        // the CRC and then the size, four each, so the offsets 8 and 2 from the end hit one of
        // each.
        bad[c.offset] ^= 0x5a;
        EXPECT_FALSE(GzipDecompress(bad).Ok()) << c.name;
    }
    EXPECT_FALSE(GzipDecompress(AsBytes("plain text, not gzip at all")).Ok());
}

TEST(GzipTest, BytesAfterTheStreamAreAnError) {
    Bytes gzip = Compressed(AsBytes("payload"));
    // The stream itself is still complete here; the extra byte alone makes the read fail.
    gzip.push_back(0);
    Result<Bytes> out = GzipDecompress(gzip);
    ASSERT_FALSE(out.Ok());
    EXPECT_NE(out.ErrorText().find("1 stray bytes"), std::string::npos) << out.ErrorText();
}

}  // namespace
}  // namespace engine
