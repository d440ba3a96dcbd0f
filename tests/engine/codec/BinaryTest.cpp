/*
 * Checks the binary writer and reader as a pair, first by round trip and then against exact bytes.
 * Values carry no type tags, so reads must follow the order of the writes. The failure tests feed
 * short or inconsistent data and expect a zero or empty value, with the reason kept in the
 * reader's error state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/codec/BinaryReader.h"
#include "engine/codec/BinaryWriter.h"

namespace engine {
namespace {

TEST(BinaryTest, PrimitivesRoundTrip) {
    BinaryWriter out;
    out.WriteUInt8(0xfe);
    out.WriteBool(true);
    out.WriteBool(false);
    out.WriteUInt16(0xbeef);
    out.WriteInt32(std::numeric_limits<std::int32_t>::min());
    out.WriteUInt32(std::numeric_limits<std::uint32_t>::max());
    out.WriteInt64(-1234567890123456789LL);
    out.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
    out.WriteFloat(-0.0f);
    out.WriteFloat(std::numeric_limits<float>::infinity());
    out.WriteDouble(0.1);
    out.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    out.WriteString("");
    // The explicit length of 7 keeps the embedded NUL and the 'x' after it; a plain C string would
    // end at the NUL.
    out.WriteString(std::string("caf\xc3\xa9\0x", 7));
    out.WriteBytes(Bytes{0, 1, 2, 255});
    out.WriteCount(2);
    out.WriteUInt8(7);
    out.WriteUInt8(8);

    BinaryReader in(out.Data());
    EXPECT_EQ(in.ReadUInt8(), 0xfe);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
    EXPECT_EQ(in.ReadUInt16(), 0xbeef);
    EXPECT_EQ(in.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(in.ReadUInt32(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(in.ReadInt64(), -1234567890123456789LL);
    EXPECT_EQ(in.ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
    const float negativeZero = in.ReadFloat();
    EXPECT_EQ(negativeZero, 0.0f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the sign survived.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(in.ReadFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(in.ReadDouble(), 0.1);
    // NaN is unequal even to itself, so equality cannot test it.
    EXPECT_TRUE(std::isnan(in.ReadDouble()));
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), std::string("caf\xc3\xa9\0x", 7));
    EXPECT_EQ(in.ReadBytes(), (Bytes{0, 1, 2, 255}));
    EXPECT_EQ(in.ReadCount(), 2u);
    EXPECT_EQ(in.ReadUInt8(), 7);
    EXPECT_EQ(in.ReadUInt8(), 8);
    EXPECT_TRUE(in.Ok()) << in.Error();
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(BinaryTest, LayoutIsLittleEndianWithLengthPrefixes) {
    BinaryWriter out;
    out.WriteInt32(0x01020304);
    out.WriteFloat(1.0f);
    out.WriteString("hi");
    out.WriteInt64(-2);
    // 1.0f is 0x3f800000, stored as 00 00 80 3f. The string has a four-byte length of 2 before its
    // characters, and -2 is fe followed by seven ff bytes.
    EXPECT_EQ(out.Data(), (Bytes{0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3f, 2,    0,   0, 0,
                                 'h',  'i',  0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

TEST(BinaryTest, ReadingPastTheEndFailsAndStaysFailed) {
    const Bytes data = {1, 2, 3};
    BinaryReader in(data);
    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.Error(), "needed 4 bytes at offset 0, 3 left");
    // Three bytes are still there, yet this one-byte read gives 0 and not 1: after the first
    // failure, later reads fail too and leave the first error in place.
    EXPECT_EQ(in.ReadUInt8(), 0);
    EXPECT_EQ(in.Error(), "needed 4 bytes at offset 0, 3 left");
}

TEST(BinaryTest, HugeLengthPrefixFailsWithoutAllocating) {
    // The first four bytes are a length of 4294967295 with two bytes behind it. The length has to
    // be compared with what is left before a buffer is sized from it.
    const Bytes data = {0xff, 0xff, 0xff, 0xff, 'a', 'b'};
    BinaryReader strings(data);
    EXPECT_EQ(strings.ReadString(), "");
    EXPECT_EQ(strings.Error(), "needed 4294967295 bytes at offset 4, 2 left");
    BinaryReader bytes(data);
    EXPECT_TRUE(bytes.ReadBytes().empty());
    EXPECT_FALSE(bytes.Ok());
}

TEST(BinaryTest, CountThatCannotFitFails) {
    BinaryWriter out;
    out.WriteCount(3);
    out.WriteInt32(1);
    out.WriteInt32(2);
    BinaryReader in(out.Data());
    // The argument is the least size of one element: 3 elements of 4 bytes need 12, but 8 are
    // left. Returning 0 keeps a caller's loop from running.
    EXPECT_EQ(in.ReadCount(4), 0u);
    EXPECT_EQ(in.Error(), "count 3 at offset 0 cannot fit in the 8 bytes left");
}

TEST(BinaryTest, BoolOtherThanZeroOrOneFails) {
    const Bytes data = {2};
    BinaryReader in(data);
    EXPECT_FALSE(in.ReadBool());
    EXPECT_EQ(in.Error(), "bool byte 2 at offset 0");
}

TEST(BinaryTest, FailKeepsTheFirstReason) {
    const Bytes data;
    BinaryReader in(data);
    in.Fail("first");
    in.Fail("second");
    EXPECT_EQ(in.Error(), "first");
}

}  // namespace
}  // namespace engine
