/*
 * Checks the JSON writers' exact output, compact and indented, and how they treat values that JSON
 * cannot express.
 */
#include "engine/codec/JsonTree.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/codec/JsonParse.h"

namespace engine {
namespace {

// Already in compact form with keys out of alphabetical order, so writing it back unchanged also
// proves the order is kept.
const char* const kText = R"({"b":[1,2.5,"x"],"a":{"k":null},"e":{}})";

TEST(JsonTreeTest, CompactWriterHasNoSpaces) {
    EXPECT_EQ(WriteJsonCompact(*ParseJson(kText)), kText);
}

TEST(JsonTreeTest, PrettyWriterIndents) {
    EXPECT_EQ(WriteJsonPretty(*ParseJson(kText)),
              "{\n"
              "  \"b\": [\n"
              "    1,\n"
              "    2.5,\n"
              "    \"x\"\n"
              "  ],\n"
              "  \"a\": {\n"
              "    \"k\": null\n"
              "  },\n"
              "  \"e\": {}\n"
              "}");
    EXPECT_EQ(WriteJsonPretty(JsonTree{{"n", 1}}, 4), "{\n    \"n\": 1\n}");
}

TEST(JsonTreeTest, WritersNeverThrow) {
    JsonTree tree = JsonTree::object();
    tree["bad"] = std::string("\xff\xfe ok");
    tree["nan"] = std::numeric_limits<double>::quiet_NaN();
    // Each of the two invalid bytes becomes U+FFFD, the bytes ef bf bd, and NaN becomes null.
    EXPECT_EQ(WriteJsonCompact(tree), "{\"bad\":\"\xef\xbf\xbd\xef\xbf\xbd ok\",\"nan\":null}");
}

TEST(JsonTreeTest, EscapesControlCharactersAndKeepsUtf8) {
    const JsonTree tree = std::string("caf\xc3\xa9\t\"\\\x01/");
    EXPECT_EQ(WriteJsonCompact(tree), "\"caf\xc3\xa9\\t\\\"\\\\\\u0001/\"");
}

}  // namespace
}  // namespace engine
