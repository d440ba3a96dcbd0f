/*
 * Checks the money formatter against a table of values, patterns and expected texts.
 */
#include "metagame/bank/MoneyFormat.h"

#include <gtest/gtest.h>

namespace {

using QvGameplay::FormatMoney;

TEST(MoneyFormatTest, PatternsWriteTheNumberAsTheirPlaceholdersSay) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    // A 0 pads with zeros (7 as 007), while # leaves a zero out. Text around the placeholders is
    // kept. INT64_MIN has no positive counterpart in 64 bits, so it catches a formatter that
    // simply negates the value.
    const Case cases[] = {
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {1234567, "#,##0", "1,234,567"},
        {-1234, "#,##0", "-1,234"},
        {7, "000", "007"},
        {0, "#", ""},
        {1500, "#,##0 coins", "1,500 coins"},
        {12, "$#0.00", "$12.00"},
        {250, "", "250"},
        {250, "-KEY NOT FOUND-", "250"},
        {INT64_MIN, "0", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.value, c.format), c.expected) << c.value << " as " << c.format;
    }
}

}  // namespace
