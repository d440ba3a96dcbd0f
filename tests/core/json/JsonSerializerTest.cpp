/*
 * Checks the JSON reader and writer from the outside: single number texts go through
 * ParseJsonNumber, whole documents through JsonDecode and JsonEncode. The reader is looser than
 * standard JSON about commas and trailing text, but stricter about numbers, where an exponent
 * needs a decimal point. The round-trip tests tie the two halves together, since whatever number
 * form the writer picks has to be one that this reader accepts.
 */
#include "core/json/JsonSerializer.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/JsonNumber.h"
#include "engine/codec/JsonRead.h"

namespace {

using engine::JsonTree;
using QvCore::Utils::JsonNumberKind;
using QvCore::Utils::JsonSerializer;
using QvCore::Utils::ParseJsonNumber;

// gtest's ASSERT macros need a void function, so a failed decode is recorded with EXPECT and a
// null tree is returned, letting the caller's comparison run without touching an empty optional.
JsonTree Decode(std::string_view text) {
    std::optional<JsonTree> value = JsonSerializer::JsonDecode(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(JsonTree());
}

// Member order aside.
nlohmann::json Unordered(const JsonTree& tree) {
    // nlohmann::json keeps object members sorted by name, so the detour through text drops the
    // order that JsonTree preserves.
    return nlohmann::json::parse(tree.dump());
}

// A string literal passed here converts to a JsonTree string, so the argument is the value to
// write and not JSON text.
std::string Encode(const JsonTree& value, bool pretty = false) {
    std::optional<std::string> text = JsonSerializer::JsonEncode(value, pretty);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

struct NumberCase {
    const char* text;
    JsonNumberKind kind;
    std::int64_t integer;
};

// Up to nine characters, sign included, give Int; at ten and eleven the value decides; twelve give
// Long even for 12 behind leading zeros. -2147483648 would fit 32 bits, but its magnitude is above
// 2147483647, so Long is expected.
TEST(JsonNumberTest, IntegersAreTypedByTheLengthOfTheirText) {
    const std::vector<NumberCase> cases = {
        {"123456789", JsonNumberKind::Int, 123456789},              // 9 characters
        {"-12345678", JsonNumberKind::Int, -12345678},              // 9 with the sign
        {"2147483647", JsonNumberKind::Int, 2147483647},            // 10, fits
        {"1234567890", JsonNumberKind::Int, 1234567890},            // 10, fits
        {"2147483648", JsonNumberKind::Long, 2147483648},           // 10, too large
        {"-2147483647", JsonNumberKind::Int, -2147483647},          // 11, fits
        {"-2147483648", JsonNumberKind::Long, -2147483648LL},       // 11, magnitude too large
        {"12345678901", JsonNumberKind::Long, 12345678901},         // 11
        {"000000000012", JsonNumberKind::Long, 12},                 // 12, however small
        {"-9223372036854775808", JsonNumberKind::Long, INT64_MIN},  // the 64-bit edge
        {"+42", JsonNumberKind::Int, 42},
    };
    for (const NumberCase& c : cases) {
        engine::Result<QvCore::Utils::JsonNumber> number = ParseJsonNumber(c.text);
        ASSERT_TRUE(number.Ok()) << c.text;
        EXPECT_EQ(number->kind, c.kind) << c.text;
        EXPECT_EQ(number->integer, c.integer) << c.text;
    }
}

// The point alone selects Float; digits may be missing on one side of it, and the exponent is
// optional.
TEST(JsonNumberTest, ADecimalPointMakesAFloatOfAnyPlainStyle) {
    const std::vector<std::pair<const char*, float>> cases = {
        {"1.5", 1.5f},   {"-0.25", -0.25f},  {"+.5", 0.5f},      {"3.", 3.0f},
        {"1.5E3", 1500}, {"2.5e-2", 0.025f}, {"1.0E+20", 1e20f},
    };
    for (const auto& [text, expected] : cases) {
        engine::Result<QvCore::Utils::JsonNumber> number = ParseJsonNumber(text);
        ASSERT_TRUE(number.Ok()) << text;
        EXPECT_EQ(number->kind, JsonNumberKind::Float) << text;
        EXPECT_EQ(number->real, expected) << text;
    }
    // Values outside the float range still parse: they become infinity with the text's sign, or
    // zero.
    EXPECT_EQ(ParseJsonNumber("1.0E+300")->real, std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseJsonNumber("-1.0E+300")->real, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseJsonNumber("1.0E-300")->real, 0.0f);
    // These exponents are the limits of a 64-bit integer, so adjusting them without a range check
    // would overflow.
    EXPECT_EQ(ParseJsonNumber("1.0E9223372036854775807")->real,
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseJsonNumber("1.0E-9223372036854775808")->real, 0.0f);
}

TEST(JsonNumberTest, TextsThatDoNotParseAsTheirTypeFail) {
    // An exponent without a point fails, as do misplaced signs and a second point.
    // 9223372036854775808 is one above the largest 64-bit integer, and it fails instead of
    // wrapping.
    for (const char* text : {"1E5", "1e5", "-", "1-2", "--1", "+-1", "1.2.3", ".", "1.5e",
                             "9223372036854775808", "123456789012345678901"}) {
        EXPECT_FALSE(ParseJsonNumber(text).Ok()) << text;
    }
}

TEST(JsonSerializerReadTest, NumbersLandInTheTreeByTheirType) {
    const JsonTree tree = Decode("[9, 2147483648, -2147483648, 0.1, 123456789012]");
    EXPECT_EQ(engine::TryGetInt32(tree[0]), 9);
    EXPECT_EQ(engine::TryGetInt64(tree[1]), 2147483648LL);
    EXPECT_EQ(engine::TryGetInt64(tree[2]), -2147483648LL);
    ASSERT_TRUE(tree[3].is_number_float());
    // The reader parses to float and then widens, so the tree holds about 0.10000000149 and would
    // not equal the double 0.1.
    EXPECT_EQ(tree[3].get<double>(), static_cast<double>(0.1f));
    EXPECT_EQ(engine::TryGetInt64(tree[4]), 123456789012LL);
    // One number that does not parse fails the whole document, however deep it sits.
    EXPECT_FALSE(JsonSerializer::JsonDecode("1E5").has_value());
    EXPECT_FALSE(JsonSerializer::JsonDecode("{\"a\": [1, 1E5]}").has_value());
}

TEST(JsonSerializerReadTest, TheGrammarIsLenient) {
    EXPECT_EQ(Decode("[1,,2,]"), JsonTree::parse("[1,2]"));
    EXPECT_EQ(Decode("[,]"), JsonTree::array());
    EXPECT_EQ(Decode(R"({"a":1 "b":2,,})"), JsonTree::parse(R"({"a":1,"b":2})"));
    EXPECT_EQ(Decode(" \t\r\n true trailing text"), JsonTree(true));
    EXPECT_EQ(Decode("false"), JsonTree(false));
    EXPECT_EQ(Decode("null"), JsonTree(nullptr));
}

TEST(JsonSerializerReadTest, ARepeatedNameKeepsItsPlaceAndTheLastValue) {
    EXPECT_EQ(Decode(R"({"a":1, "b":2, "a":3})").dump(), R"({"a":3,"b":2})");
    // The same rule in a larger object: k7 is first written as 7 and given again as 99 at the end,
    // so 99 must appear in the eighth place.
    std::string large = "{";
    std::string expected = "{";
    for (int i = 0; i < 40; ++i) {
        large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        expected += std::string(i > 0 ? "," : "") + "\"k" + std::to_string(i) +
                    "\":" + std::to_string(i == 7 ? 99 : i);
    }
    EXPECT_EQ(Decode(large + "\"k7\":99}").dump(), expected + "}");
}

TEST(JsonSerializerReadTest, StringsUnescape) {
    EXPECT_EQ(Decode(R"("q\" b\\ s\/ \b\f\n\r\t")"), JsonTree("q\" b\\ s/ \b\f\n\r\t"));
    EXPECT_EQ(Decode(R"("\u00e9\u20AC")"), JsonTree("\xC3\xA9\xE2\x82\xAC"));
    // The two escapes are a surrogate pair and must join into one code point of four UTF-8 bytes.
    EXPECT_EQ(Decode(R"("\ud83d\ude00")"), JsonTree("\xF0\x9F\x98\x80"));
    EXPECT_EQ(Decode(R"("\ud83dx")"), JsonTree("\xEF\xBF\xBDx"));  // a lone surrogate
    EXPECT_EQ(Decode(R"("\q")"), JsonTree("q"));
    EXPECT_EQ(Decode("\"caf\xC3\xA9\""), JsonTree("caf\xC3\xA9"));
}

TEST(JsonSerializerReadTest, MalformedTextsFail) {
    // A leading plus is valid for ParseJsonNumber, which takes +42, but a value in a document may
    // not start with one.
    for (const char* text : {"", "   ", "[1, 2", "{\"a\" 1}", "{\"a\":}", "{1:2}", "\"open",
                             "\"\\u12\"", "\"\\u12g4\"", "tru", "nul", "+1", ".5", "[}", "x"}) {
        // Starts as true so that the check below proves the reader cleared it.
        bool success = true;
        const JsonTree value = JsonSerializer::JsonDecode(text, success);
        EXPECT_FALSE(success) << text;
        EXPECT_TRUE(value.is_null()) << text;
    }
}

TEST(JsonSerializerReadTest, DeepNestingFailsInsteadOfExhaustingTheStack) {
    // Depth 500 must be accepted. The second text is also unclosed, so the point is that the call
    // returns at all.
    EXPECT_TRUE(JsonSerializer::JsonDecode(std::string(500, '[') + std::string(500, ']')));
    EXPECT_FALSE(JsonSerializer::JsonDecode(std::string(100000, '[')));
}

TEST(JsonSerializerReadTest, BytesAreReadAsAscii) {
    const std::string text = "[\"caf\xC3\xA9\"]";
    const std::optional<JsonTree> value = JsonSerializer::JsonDecode(engine::AsBytes(text));
    ASSERT_TRUE(value);
    // The byte overload turns each byte above 127 into a question mark, so the two bytes of one
    // accented letter become two.
    EXPECT_EQ((*value)[0], JsonTree("caf??"));
}

TEST(JsonSerializerWriteTest, StringsEscapeEverythingOutsidePrintableAscii) {
    EXPECT_EQ(Encode("\xC3\xA9"), R"("\u00e9")");
    EXPECT_EQ(Encode("\xF0\x9F\x98\x80"), R"("\ud83d\ude00")");
    EXPECT_EQ(Encode("a\"b\\c/d\b\f\n\r\t"), R"("a\"b\\c/d\b\f\n\r\t")");
    EXPECT_EQ(Encode(std::string("\x01\x1f\x7f", 3)), R"("\u0001\u001f\u007f")");
    // \xC3 opens a two-byte sequence that the space cannot complete, so that byte alone is
    // replaced and the space survives.
    EXPECT_EQ(Encode("bad \xC3 byte"), R"("bad \ufffd byte")");
}

TEST(JsonSerializerWriteTest, CompactFormSeparatesWithACommaAndASpace) {
    const JsonTree tree = JsonTree::parse(R"({"b":[1,2,{"x":true}],"a":null,"c":"t"})");
    EXPECT_EQ(Encode(tree), R"({"b":[1, 2, {"x":true}], "a":null, "c":"t"})");
}

TEST(JsonSerializerWriteTest, PrettyFormSortsNamesAndKeepsArraysCompact) {
    // Sorting stops at arrays: abc, inner and list are reordered, while the object inside list
    // stays on one line with z before y.
    const JsonTree tree =
        JsonTree::parse(R"({"list":[{"z":1,"y":2}],"inner":{"b":1,"a":{}},"abc":"x"})");
    EXPECT_EQ(Encode(tree, true),
              "{\n"
              "   \"abc\": \"x\",\n"
              "   \"inner\": {\n"
              "      \"a\": {\n"
              "\n"
              "      },\n"
              "      \"b\": 1\n"
              "   },\n"
              "   \"list\": [{\"z\":1, \"y\":2}]\n"
              "}");
}

TEST(JsonSerializerWriteTest, NumbersAreWrittenSoTheReaderTakesThemBack) {
    // Doubles get at most 15 significant digits. An exponent form carries a point, as in 1.0E+20,
    // because the reader rejects 1E+20. NaN and infinity have no JSON form and are written as 0.
    const std::vector<std::pair<JsonTree, const char*>> cases = {
        {JsonTree(1.0), "1"},
        {JsonTree(0.5), "0.5"},
        {JsonTree(static_cast<double>(0.1f)), "0.100000001490116"},
        {JsonTree(1e20), "1.0E+20"},
        {JsonTree(1.5e-7), "1.5E-07"},
        {JsonTree(0.0001), "0.0001"},
        {JsonTree(123456789012345678.0), "1.23456789012346E+17"},
        {JsonTree(std::numeric_limits<double>::quiet_NaN()), "0"},
        {JsonTree(-std::numeric_limits<double>::infinity()), "0"},
        {JsonTree(INT64_MAX), "9223372036854775807"},
        {JsonTree(INT64_MIN), "-9223372036854775808"},
        {JsonTree(UINT64_MAX), "18446744073709551615"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Encode(value), text);
    }
}

TEST(JsonSerializerWriteTest, EveryNumberWrittenReadsBack) {
    const std::vector<double> doubles = {0.0,   -0.0,    1.0,          -1.0, 0.5,    1e20,
                                         -1e20, 1.5e-7,  1e15,         1e14, 3.4e38, 1e-40,
                                         1e300, 123.456, 2147483648.0, 1e-5};
    for (double value : doubles) {
        const std::string text = Encode(JsonTree(value));
        const std::optional<JsonTree> back = JsonSerializer::JsonDecode(text);
        ASSERT_TRUE(back && back->is_number()) << text;
        // The reader keeps float precision, so the comparison is made in float. 1e300 is beyond
        // that range and casting it would be undefined, hence the explicit infinity.
        const float expected = std::fabs(value) > std::numeric_limits<float>::max()
                                   ? std::copysign(std::numeric_limits<float>::infinity(), value)
                                   : static_cast<float>(value);
        EXPECT_EQ(static_cast<float>(back->get<double>()), expected) << text;
    }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
    // show up here.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{2147483648}, INT64_MAX, INT64_MIN,
                               std::int64_t{-2147483648LL}, std::int64_t{9007199254740993}}) {
        const std::optional<JsonTree> back = JsonSerializer::JsonDecode(Encode(JsonTree(value)));
        ASSERT_TRUE(back);
        EXPECT_EQ(engine::TryGetInt64(*back), value);
    }
}

TEST(JsonSerializerWriteTest, TheFloatPointOneRoundTrips) {
    const std::optional<JsonTree> back =
        JsonSerializer::JsonDecode(Encode(JsonTree(static_cast<double>(0.1f))));
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<float>(back->get<double>()), 0.1f);
}

TEST(JsonSerializerWriteTest, BinaryValuesCannotBeWritten) {
    JsonTree tree = JsonTree::object();
    tree["blob"] = JsonTree::binary({1, 2, 3});
    EXPECT_FALSE(JsonSerializer::JsonEncode(tree).has_value());
}

TEST(JsonSerializerWriteTest, ATreeReadBackEqualsItself) {
    const JsonTree tree = JsonTree::parse(
        R"({"name":"caf\u00e9 \ud83d\ude00","n":[1,-2,2147483648,0.5],"o":{"t":true,"f":null}})");
    // Whole-tree equality works because 0.5 is exact as a float; 0.1 would come back changed. The
    // pretty form sorts names, so its comparison ignores order.
    EXPECT_EQ(Decode(Encode(tree)), tree);
    EXPECT_EQ(Unordered(Decode(Encode(tree, true))), Unordered(tree));
}

}  // namespace
