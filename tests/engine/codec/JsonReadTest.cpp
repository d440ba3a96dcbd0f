/*
 * Checks the typed getters on JSON values. They return an empty optional when the value has
 * another type or cannot be held exactly, so nothing is truncated or converted from text. The
 * tests call them on bare values, then on members looked up by key, where a missing key gives the
 * same empty result as a wrong type.
 */
#include "engine/codec/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/codec/JsonParse.h"

namespace engine {
namespace {

TEST(JsonReadTest, IntegersNeverTruncate) {
    EXPECT_EQ(TryGetInt32(JsonTree(2147483647)), 2147483647);
    EXPECT_EQ(TryGetInt32(JsonTree(-2147483648LL)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TryGetInt32(JsonTree(2147483648LL)), std::nullopt);
    EXPECT_EQ(TryGetInt32(JsonTree(-2147483649LL)), std::nullopt);
    EXPECT_EQ(TryGetInt64(JsonTree(2147483648LL)), 2147483648LL);
    // 2^63 is one more than the largest signed 64-bit value. The unsigned 5 below fits, so
    // unsigned storage alone is no reason to refuse.
    EXPECT_EQ(TryGetInt64(JsonTree(std::uint64_t{1} << 63)), std::nullopt);
    EXPECT_EQ(TryGetInt64(JsonTree(std::uint64_t{5})), 5);
}

TEST(JsonReadTest, NoIntegerFromAFloatOrAnotherType) {
    // 3.0 is refused although it is a whole number: the stored type decides, not the value.
    for (const JsonTree& value : {JsonTree(3.0), JsonTree("3"), JsonTree(true), JsonTree()}) {
        EXPECT_EQ(TryGetInt32(value), std::nullopt) << value;
        EXPECT_EQ(TryGetInt64(value), std::nullopt) << value;
    }
}

TEST(JsonReadTest, FloatsAndDoublesRefuseInexactIntegers) {
    EXPECT_EQ(TryGetFloat(JsonTree(16777216)), 16777216.0f);
    // 2^24 + 1 is the first positive integer a float cannot hold; for a double that is 2^53 + 1.
    EXPECT_EQ(TryGetFloat(JsonTree(16777217)), std::nullopt);
    EXPECT_EQ(TryGetDouble(JsonTree((std::int64_t{1} << 53) + 1)), std::nullopt);
    // 2^63 - 1 would round up to 2^63, while the minimum, -2^63, is a power of two and exact.
    EXPECT_EQ(TryGetDouble(JsonTree(std::numeric_limits<std::int64_t>::max())), std::nullopt);
    EXPECT_EQ(TryGetDouble(JsonTree(std::numeric_limits<std::int64_t>::min())), -0x1p63);
    EXPECT_EQ(TryGetFloat(JsonTree(1e39)), std::nullopt);
    EXPECT_EQ(TryGetFloat(JsonTree(0.5)), 0.5f);
    EXPECT_EQ(TryGetDouble(JsonTree("1.5")), std::nullopt);
}

TEST(JsonReadTest, ServerFloatsReadBackAsTheFloatWritten) {
    const JsonTree tree = *ParseJson("[0.1, 123.456]");
    // The parser stored the nearest float, so reading it back gives exactly 0.1f.
    EXPECT_EQ(TryGetFloat(tree[0]), 0.1f);
    EXPECT_EQ(TryGetFloat(tree[1]), 123.456f);
}

TEST(JsonReadTest, MembersByKey) {
    const JsonTree reply =
        *ParseJson(R"({"code":200,"status":"ok","ratio":0.25,"live":true,"big":4294967296})");
    EXPECT_EQ(TryGetInt32(reply, "code"), 200);
    EXPECT_EQ(TryGetString(reply, "status"), "ok");
    EXPECT_EQ(TryGetFloat(reply, "ratio"), 0.25f);
    EXPECT_EQ(TryGetBool(reply, "live"), true);
    // 4294967296 is 2^32; cutting it to 32 bits would give 0, so it must be refused.
    EXPECT_EQ(TryGetInt32(reply, "big"), std::nullopt);
    EXPECT_EQ(TryGetInt64(reply, "big"), 4294967296LL);
    EXPECT_EQ(TryGetInt32(reply, "missing"), std::nullopt);
    EXPECT_EQ(TryGetString(reply, "code"), std::nullopt);
    EXPECT_EQ(TryGetBool(reply, "code"), std::nullopt);
}

TEST(JsonReadTest, FindMemberOnlyInObjects) {
    const JsonTree array = *ParseJson(R"([{"a":1}])");
    // The array's element has the key, but the lookup does not go into elements.
    EXPECT_EQ(FindMember(array, "a"), nullptr);
    EXPECT_EQ(TryGetInt32(array, "a"), std::nullopt);
    ASSERT_NE(FindMember(array[0], "a"), nullptr);
    EXPECT_EQ(FindMember(array[0], "b"), nullptr);
}

}  // namespace
}  // namespace engine
