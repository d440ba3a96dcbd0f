/*
 * Checks text measuring, rendering into a texture and the splitting of rich text into runs.
 * Rendering is judged by counting or locating covered pixels, not by comparing images, so the
 * limits leave room for the font's exact shapes. Parsed runs are turned into short strings, so a
 * whole result compares in one step.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using engine::Color;
using engine::TextSettings;
using engine::UiTexture;

namespace {

// Every test starts from the default font at 32 pixels, so sizes can be compared with that font's
// LineHeight(32) and LineSkip(32).
TextSettings Settings(std::string text) {
    TextSettings settings;
    settings.text = std::move(text);
    settings.font = engine::Font::Default();
    settings.pixelSize = 32;
    return settings;
}

// Pixels with any coverage in the rows [top, bottom) of the texture.
int InkInRows(const UiTexture& texture, int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < texture.GetWidth(); ++x) {
            ink += texture.GetPixel(x, y).a > 0 ? 1 : 0;
        }
    }
    return ink;
}

TEST(TextTest, GlyphsAreRasterisedWhereTheLinesAre) {
    // The font is dereferenced below, so the test has to end here without one.
    ASSERT_NE(engine::Font::Default(), nullptr);
    UiTexture texture(0, 0);
    const engine::Vector2 size = engine::RenderText(Settings("Wide\n\nWide"), texture);

    const int lineSkip = engine::Font::Default()->LineSkip(32);
    // The row ranges below rest on these sizes, so a mismatch ends the test before pixels are
    // read.
    ASSERT_EQ(texture.GetWidth(), static_cast<int>(size.x));
    ASSERT_EQ(texture.GetHeight(), static_cast<int>(size.y));
    EXPECT_GT(InkInRows(texture, 0, lineSkip), 50);
    // Line n starts at n x lineSkip. Two rows are left out at either end, so ink that just crosses
    // a line's border does not count.
    EXPECT_EQ(InkInRows(texture, lineSkip + 2, 2 * lineSkip - 2), 0);  // the empty line
    EXPECT_GT(InkInRows(texture, 2 * lineSkip, texture.GetHeight()), 50);
}

TEST(TextTest, MeasuresLinesAndWrapsBetweenWords) {
    const engine::Vector2 one = engine::MeasureText(Settings("W"));
    const engine::Vector2 two = engine::MeasureText(Settings("WW"));
    EXPECT_GT(one.x, 10.0f);
    // Two pixels of slack allow for rounding and for spacing between the glyphs.
    EXPECT_NEAR(two.x, 2.0f * one.x, 2.0f);
    EXPECT_EQ(one.y, engine::Font::Default()->LineHeight(32));

    TextSettings wrapped = Settings("Word word");
    const float unwrapped = engine::MeasureText(wrapped).x;
    // One unit too narrow for both words, which forces a break at the space. Each line then holds
    // one word, about half the full width and so below 0.6 of it.
    wrapped.wrapWidth = unwrapped - 1.0f;
    const engine::Vector2 size = engine::MeasureText(wrapped);
    EXPECT_LT(size.x, unwrapped * 0.6f);
    // A further line adds LineSkip, not LineHeight; empty text measures zero, without even one
    // line's height.
    EXPECT_EQ(size.y, one.y + engine::Font::Default()->LineSkip(32));
    EXPECT_EQ(engine::MeasureText(Settings("")), engine::Vector2(0, 0));
}

TEST(TextTest, StyleTagsDrawBoldAndSlantedGlyphs) {
    UiTexture plain(0, 0);
    UiTexture bold(0, 0);
    UiTexture italic(0, 0);
    engine::RenderText(Settings("l"), plain);
    engine::RenderText(Settings("<b>l</b>"), bold);
    engine::RenderText(Settings("<i>l</i>"), italic);
    const int rows = plain.GetHeight();
    // A quarter more ink is required: if the plain stroke had 80 pixels, the bold one would need
    // more than 100.
    EXPECT_GT(InkInRows(bold, 0, rows), InkInRows(plain, 0, rows) * 5 / 4) << "thicker strokes";
    // The slanted stroke leans right: its ink starts further right at the top than at the foot.
    const auto firstInk = [](const UiTexture& texture, int y) {
        // The threshold of 128 passes over faint edge pixels, which could move the result by a
        // column; -1 means the row has no such pixel.
        for (int x = 0; x < texture.GetWidth(); ++x) {
            if (texture.GetPixel(x, y).a > 128) {
                return x;
            }
        }
        return -1;
    };
    const int top = rows / 4;
    const int foot = rows * 2 / 3;
    // The upright stroke is the control: equal columns here show that the shift below comes from
    // the slant.
    EXPECT_EQ(firstInk(plain, top), firstInk(plain, foot));
    EXPECT_GT(firstInk(italic, top), firstInk(italic, foot));
}

TEST(TextTest, ColourTagsColourTheirGlyphs) {
    TextSettings settings = Settings("<color=#FF0000>H</color>H");
    settings.color = Color::Green;
    UiTexture texture(0, 0);
    engine::RenderText(settings, texture);

    int red = 0;
    int green = 0;
    // Both halves hold the same letter, so the middle of the texture separates the tagged glyph
    // from the one in the base colour.
    const int half = texture.GetWidth() / 2;
    for (int y = 0; y < texture.GetHeight(); ++y) {
        for (int x = 0; x < texture.GetWidth(); ++x) {
            const engine::Color32 pixel = texture.GetPixel(x, y);
            // Partly covered edge pixels are left out, so that only solid ones are tested for an
            // exact colour.
            if (pixel.a < 255) {
                continue;
            }
            if (x < half) {
                red += pixel.r == 255 && pixel.g == 0 ? 1 : 0;
            } else {
                green += pixel.g == 255 && pixel.r == 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
}

TEST(RichTextTest, SplitsRunsAtWellFormedColourAndStyleTags) {
    struct Case {
        std::string text;
        bool rich;
        std::vector<std::string> runs;  // "text:rrggbbaa", then "b" and "i" for the styles
    };
    // Closing a colour returns to the enclosing one, and six digits mean full alpha. Bold and
    // italic switch independently, so "<b>b<i>c</b>d</i>" gives b, bi, i. A malformed tag or a
    // closing tag with no opening one stays in the text, while an unclosed tag holds to the end.
    const std::vector<Case> cases = {
        {"plain", true, {"plain:ffffffff"}},
        {"a<color=#ff000080>b<color=#00FF00>c</color>d</color>e",
         true,
         {"a:ffffffff", "b:ff000080", "c:00ff00ff", "d:ff000080", "e:ffffffff"}},
        {"<color=#12>x</color>", true, {"<color=#12>x</color>:ffffffff"}},
        {"<color=#ff0000>x", true, {"x:ff0000ff"}},
        {"<color=#ff0000>x</color>", false, {"<color=#ff0000>x</color>:ffffffff"}},
        {"a<b>b<i>c</b>d</i>e",
         true,
         {"a:ffffffff", "b:ffffffffb", "c:ffffffffbi", "d:ffffffffi", "e:ffffffff"}},
        {"<b><color=#ff0000>x</color></b>", true, {"x:ff0000ffb"}},
        {"x</b><i>y", true, {"x</b>:ffffffff", "y:ffffffffi"}},
        {"<b>x</b>", false, {"<b>x</b>:ffffffff"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> runs;
        // White is the base colour, so untagged text reads ffffffff.
        for (const engine::TextRun& run : engine::ParseRichText(c.text, Color::White, c.rich)) {
            const engine::Color32 color = run.color.ToColor32();
            // Eight hex digits and the terminating zero.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
            runs.push_back(run.text + ":" + hex + (run.style.bold ? "b" : "") +
                           (run.style.italic ? "i" : ""));
        }
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

}  // namespace
