/*
 * Runs a table of addresses through a recording opener and compares the result of each Open call.
 * The list kept by the opener must then hold just the accepted addresses, unchanged and in call
 * order. Capitals in the scheme pass, while a line break spoils an https address.
 */
#include "engine/net/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpenerTest, OnlyTheSharedSchemesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/page", true},
        {"HTTPS://example.org", true},
        {"mailto:someone@example.org", true},
        {"market://details?id=game", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"; rm -rf ~", false},
        {"no scheme", false},
        {"", false},
        {"https://example.org/\nsecond line", false},
    };
    engine::RecordingUrlOpener opener;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(opener.Open(c.url), c.opened) << c.url;
        if (c.opened) {
            expected.emplace_back(c.url);
        }
    }
    EXPECT_EQ(opener.Opened(), expected);
}

}  // namespace
