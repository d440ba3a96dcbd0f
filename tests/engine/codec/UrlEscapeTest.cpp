/*
 * Runs one table of cases in both directions: escaping a text must give its escaped form, and
 * unescaping that form must give the text back. Further tests cover the plus sign, whose meaning
 * depends on the style, and percent sequences that must be refused.
 */
#include "engine/codec/UrlEscape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EscapeCase {
    std::string_view text;
    UrlEscapeStyle style;
    std::string_view escaped;
};

constexpr auto kRfc = UrlEscapeStyle::Rfc3986;
constexpr auto kPlus = UrlEscapeStyle::PlusForSpace;

// The styles differ in more than the space: Rfc3986 writes upper-case hex digits and escapes ( )
// and *, while PlusForSpace writes lower-case digits and leaves those three alone. A new row must
// be reversible. Text with a NUL byte needs an explicit length, or it would end there.
const EscapeCase kEscapeCases[] = {
    {"", kRfc, ""},
    {"AZaz09-._~", kRfc, "AZaz09-._~"},
    {"a b", kRfc, "a%20b"},
    {"a+b&c=d", kRfc, "a%2Bb%26c%3Dd"},
    {"/?#[]@!$'()*,;:", kRfc, "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
    {"caf\xc3\xa9", kRfc, "caf%C3%A9"},
    {std::string_view("\x00\x1f\x7f", 3), kRfc, "%00%1F%7F"},
    {"", kPlus, ""},
    {"a b&c", kPlus, "a+b%26c"},
    {"AZaz09-._~*()", kPlus, "AZaz09-._~*()"},
    {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", kPlus,
     "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
    {"caf\xc3\xa9", kPlus, "caf%c3%a9"},
    {"tab\there\n\x7f", kPlus, "tab%09here%0a%7f"},
    {R"({"args":{"name":"a b"}})", kPlus, "%7b%22args%22%3a%7b%22name%22%3a%22a+b%22%7d%7d"},
};

TEST(UrlEscapeTest, EscapesByStyle) {
    for (const EscapeCase& c : kEscapeCases) {
        EXPECT_EQ(UrlEscape(c.text, c.style), c.escaped) << c.text;
    }
}

TEST(UrlEscapeTest, UnescapeReversesEscape) {
    for (const EscapeCase& c : kEscapeCases) {
        Result<std::string> back = UrlUnescape(c.escaped, c.style);
        ASSERT_TRUE(back.Ok()) << c.escaped << ": " << back.ErrorText();
        EXPECT_EQ(*back, c.text) << c.escaped;
    }
}

TEST(UrlEscapeTest, PlusIsASpaceOnlyInThePlusStyle) {
    EXPECT_EQ(*UrlUnescape("a+b", kRfc), "a+b");
    EXPECT_EQ(*UrlUnescape("a+b", kPlus), "a b");
    // Hex digits are read in either case, although this style writes them in lower case.
    EXPECT_EQ(*UrlUnescape("%2b%2B", kPlus), "++");
}

TEST(UrlEscapeTest, UnescapeRejectsBrokenPercentSequences) {
    for (const char* text : {"%", "%4", "abc%", "%zz", "%4g", "a%%20"}) {
        Result<std::string> out = UrlUnescape(text);
        EXPECT_FALSE(out.Ok()) << text;
    }
    // The position counts from zero: in "ab%x1" the percent sign is at index 2.
    EXPECT_NE(UrlUnescape("ab%x1").ErrorText().find("position 2"), std::string::npos);
}

}  // namespace
}  // namespace engine
