/*
 * Checks the JSON parser, above all how number text becomes a stored value. By default an integer
 * becomes a signed 32-bit or 64-bit value, and a number with a fraction or exponent is rounded to
 * float; a caller can replace that with its own number rule. Other tests cover key order, strings,
 * syntax errors with byte positions, and the nesting limit. Errors about a number or the depth
 * name the place by JSON pointer, and several tests write the tree back out to compare it.
 */
#include "engine/codec/JsonParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/codec/JsonRead.h"

namespace engine {
namespace {

// Int32 and Int64 tell whether the value fits 32 bits, not how the tree stores it. Error means the
// whole parse must fail.
enum class Kind { Int32, Int64, Float, Error };

// The value is the integer stored, or the float stored (as a double) for Kind::Float.
struct NumberCase {
    const char* text;
    Kind kind;
    std::int64_t integer;
    double real;
};

const NumberCase kServerNumberCases[] = {
    {"0", Kind::Int32, 0, 0},
    {"-0", Kind::Int32, 0, 0},
    {"2147483647", Kind::Int32, 2147483647, 0},
    {"-2147483648", Kind::Int32, -2147483648LL, 0},
    {"2147483648", Kind::Int64, 2147483648LL, 0},
    {"-2147483649", Kind::Int64, -2147483649LL, 0},
    {"9223372036854775807", Kind::Int64, std::numeric_limits<std::int64_t>::max(), 0},
    {"-9223372036854775808", Kind::Int64, std::numeric_limits<std::int64_t>::min(), 0},
    {"9223372036854775808", Kind::Error, 0, 0},
    {"12345678901234567890", Kind::Error, 0, 0},
    {"123456789012345678901234567890", Kind::Error, 0, 0},
    {"1.5", Kind::Float, 0, 1.5},
    {"1e3", Kind::Float, 0, 1000},
    {"1E3", Kind::Float, 0, 1000},
    {"2.0", Kind::Float, 0, 2},
    {"0.1", Kind::Float, 0, static_cast<double>(0.1f)},
    {"16777217.0", Kind::Float, 0, 16777216},
    {"-2.5e-3", Kind::Float, 0, static_cast<double>(-2.5e-3f)},
    {"3.4e38", Kind::Float, 0, static_cast<double>(3.4e38f)},
    {"3.5e38", Kind::Error, 0, 0},
    {"1e-50", Kind::Float, 0, 0},
    {"1e400", Kind::Error, 0, 0},
    // Exponents at the limits of 64 bits.
    {"1e9223372036854775807", Kind::Error, 0, 0},
    {"0.01e9223372036854775807", Kind::Error, 0, 0},
    {"1e99999999999999999999", Kind::Error, 0, 0},
    {"1e-9223372036854775808", Kind::Float, 0, 0},
    {"100e-9223372036854775808", Kind::Float, 0, 0},
    {"1e-99999999999999999999", Kind::Float, 0, 0},
};

// Expects a number. An integer that TryGetInt32 refuses counts as Int64.
Kind KindOf(const JsonTree& value) {
    if (value.is_number_float()) {
        return Kind::Float;
    }
    return TryGetInt32(value) ? Kind::Int32 : Kind::Int64;
}

TEST(JsonParseTest, ServerNumberRule) {
    for (const NumberCase& c : kServerNumberCases) {
        // The number is wrapped in an array, so it is read as an element with a delimiter after
        // it.
        Result<JsonTree> tree = ParseJson(std::string("[") + c.text + "]");
        if (c.kind == Kind::Error) {
            EXPECT_FALSE(tree.Ok()) << c.text;
            continue;
        }
        ASSERT_TRUE(tree.Ok()) << c.text << ": " << tree.ErrorText();
        const JsonTree& number = tree->at(0);
        EXPECT_EQ(KindOf(number), c.kind) << c.text;
        if (c.kind == Kind::Float) {
            // Exact comparison is right here: the table holds the float widened to double, so a
            // value kept at full double precision, such as 0.1, would fail.
            EXPECT_EQ(number.get<double>(), c.real) << c.text;
        } else {
            EXPECT_EQ(number.get<std::int64_t>(), c.integer) << c.text;
        }
        // Non-negative integers too must be stored as signed, so one kind of integer comes out
        // whatever the sign.
        EXPECT_FALSE(number.is_number_unsigned()) << c.text;
    }
}

TEST(JsonParseTest, NumberPastSixtyFourBitsNamesTheNumberAndWhere) {
    Result<JsonTree> tree = ParseJson(R"({"player":{"coins":12345678901234567890}})");
    ASSERT_FALSE(tree.Ok());
    EXPECT_EQ(tree.ErrorText(),
              "JSON number at \"/player/coins\": number 12345678901234567890 does not fit a "
              "64-bit integer");
}

TEST(JsonParseTest, TinyFloatsKeepTheirSign) {
    const JsonTree tree = *ParseJson("[-1e-60]");
    // -1e-60 is too small for a float and becomes -0.0, which equals 0.0, so the sign bit has to
    // be tested.
    EXPECT_TRUE(std::signbit(tree[0].get<double>()));
}

TEST(JsonParseTest, CallerRuleSeesTheNumberTextAndDecidesTheValue) {
    std::vector<std::string> seen;
    JsonParseOptions options;
    // The rule replaces the default one. It keeps a copy of the text and stores it as a string, so
    // "1.50" keeps its last zero and 18446744073709551615, too large for a signed 64-bit integer,
    // is accepted.
    options.numberRule = [&seen](std::string_view text) -> Result<JsonTree> {
        seen.emplace_back(text);
        return JsonTree(std::string(text));
    };
    const JsonTree tree = *ParseJson(R"([7, -12, 1.50, 2e10, 18446744073709551615])", options);
    const std::vector<std::string> expected = {"7", "-12", "1.50", "2e10", "18446744073709551615"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(tree[2], "1.50");
}

TEST(JsonParseTest, RuleErrorGivesTheJsonPointerOfTheNumber) {
    JsonParseOptions options;
    options.numberRule = [](std::string_view text) -> Result<JsonTree> {
        if (text == "2") {
            return Error{"two is refused"};
        }
        return JsonTree(1);
    };
    Result<JsonTree> tree = ParseJson(R"({"a":[1,{"x":1,"b~/c":2}]})", options);
    ASSERT_FALSE(tree.Ok());
    // In a JSON pointer '~' is written "~0" and '/' is written "~1", so the key "b~/c" appears as
    // "b~0~1c". The 1 before it is the array index, counted from zero.
    EXPECT_EQ(tree.ErrorText(), "JSON number at \"/a/1/b~0~1c\": two is refused");
}

TEST(JsonParseTest, KeysKeepTheirOrder) {
    const std::string text = R"({"zeta":1,"alpha":{"y":true,"b":null},"mid":[3,"x"]})";
    const JsonTree tree = *ParseJson(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // The input has no spaces, so the compact writer must reproduce it exactly, nested keys
    // included.
    EXPECT_EQ(WriteJsonCompact(tree), text);
}

TEST(JsonParseTest, RepeatedKeyKeepsItsPlaceAndTheLastValue) {
    const JsonTree tree = *ParseJson(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(WriteJsonCompact(tree), R"({"a":3,"b":2})");
}

// An object of 100,000 members (each inserted in constant time), with a repeat at its end.
TEST(JsonParseTest, LargeObjectsKeepEveryMemberInOrder) {
    constexpr int kMembers = 100000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // Repeats the first key after all the others. The size must stay at 100000, with k0 still in
    // front but now holding -1.
    text += "\"k0\":-1}";
    const Result<JsonTree> tree = ParseJson(text);
    ASSERT_TRUE(tree.Ok()) << tree.ErrorText();
    ASSERT_EQ(tree->size(), static_cast<std::size_t>(kMembers));
    const auto& members = tree->get_ref<const JsonTree::object_t&>();
    EXPECT_EQ(members.front(), (JsonTree::object_t::value_type{"k0", -1}));
    EXPECT_EQ(members.back(), (JsonTree::object_t::value_type{"k99999", 99999}));
}

TEST(JsonParseTest, StringsAndLiterals) {
    const JsonTree tree = *ParseJson(R"(["caf\u00e9 \"x\"\n", true, false, null, {}, []])");
    EXPECT_EQ(tree[0], "caf\xc3\xa9 \"x\"\n");
    EXPECT_EQ(tree[1], true);
    EXPECT_EQ(tree[2], false);
    EXPECT_TRUE(tree[3].is_null());
    EXPECT_TRUE(tree[4].is_object());
    EXPECT_TRUE(tree[5].is_array());
}

TEST(JsonParseTest, BadJsonGivesAnErrorWithItsPosition) {
    const char* bad[] = {
        "",     "{",           "[1,2",    "[1,]",       "{\"a\":}", "{\"a\" 1}",
        "tru",  "{\"a\":1} x", "[1] [2]", "'single'",   "[01]",     "[+1]",
        "[.5]", "[1.]",        "[NaN]",   "[\"\xff\"]", "{a:1}",    "[\"tab\there\"]",
    };
    for (const char* text : bad) {
        Result<JsonTree> tree = ParseJson(text);
        ASSERT_FALSE(tree.Ok()) << text;
        EXPECT_NE(tree.ErrorText().find("JSON syntax error at byte "), std::string::npos)
            << tree.ErrorText();
    }
    // Byte positions count from one: 'x' is the seventh character. Finding the text at position 0
    // with rfind means the message starts with it.
    EXPECT_EQ(ParseJson("{\"a\": x}").ErrorText().rfind("JSON syntax error at byte 7: ", 0), 0u)
        << ParseJson("{\"a\": x}").ErrorText();
}

TEST(JsonParseTest, OnlyWhitespaceMayFollowTheValue) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes in the strings; a plain C string would be cut there and
    // parse as valid JSON.
    for (const std::string& text : {"[1]\0"s, "[1] \0x"s, "{\"a\":1}\n\0"s, "7\0"s}) {
        Result<JsonTree> tree = ParseJson(text);
        ASSERT_FALSE(tree.Ok()) << text;
        EXPECT_NE(tree.ErrorText().find("JSON syntax error at byte "), std::string::npos)
            << tree.ErrorText();
    }
    EXPECT_TRUE(ParseJson(" \t[1]\r\n ").Ok());
    // Here the NUL is inside a string, where JSON does not allow raw control characters.
    EXPECT_FALSE(ParseJson("[\"a\0b\"]"s).Ok());
}

TEST(JsonParseTest, NestingIsLimited) {
    // Builds that many arrays inside each other, the innermost one empty.
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    JsonParseOptions options;
    options.maxDepth = 8;
    EXPECT_TRUE(ParseJson(nested(8), options).Ok());
    Result<JsonTree> deep = ParseJson(nested(9), options);
    ASSERT_FALSE(deep.Ok());
    // The outermost array is level 1, so eight steps of "/0" lead to the ninth, the first one
    // refused.
    EXPECT_EQ(deep.ErrorText(), "JSON nested deeper than 8 levels at \"/0/0/0/0/0/0/0/0\"");
    // With default options a depth of 100000 must give an error and not exhaust the stack.
    EXPECT_FALSE(ParseJson(nested(100000)).Ok());
}

TEST(JsonParseTest, WrittenFloatsReadBackToTheSameTree) {
    const JsonTree tree = *ParseJson(R"({"a":0.1,"b":[1e-3,3.4e38,-7.25],"c":2147483648})");
    // The writer must give enough digits for each number to parse to the same float, and
    // 2147483648 must come back as an integer.
    const JsonTree again = *ParseJson(WriteJsonCompact(tree));
    EXPECT_EQ(again, tree);
}

}  // namespace
}  // namespace engine
