/*
 * Turns a text and its settings into positioned pieces and, for rendering, into RGBA pixels.
 * LayOut parses the text into coloured runs, has Tokenise cut them into words, blanks and breaks,
 * measures each piece and lets Place append it to the current line, starting new lines as it goes.
 * MeasureText and RenderText both rely on LayOut, so they report the same size for the same
 * settings. RenderText then shifts each line by its alignment, and Draw and Blend composite the
 * glyph masks into a buffer that starts fully transparent.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Filled in stages: Tokenise sets the text and look and leaves x and width at 0, LayOut measures
// width, and Place sets x. x counts from the start of the line, before alignment.
struct Piece {
    std::string text;
    Color color;
    FontStyle style;
    int x = 0;
    int width = 0;
    bool blank = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;    // without trailing blanks
    int advance = 0;  // with them: where the next piece goes
};

struct Block {
    std::vector<Line> lines;
    int lineSkip = 0;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
};

// Words, runs of spaces and line breaks ("\n" pieces), in order.
std::vector<Piece> Tokenise(const std::vector<TextRun>& runs) {
    // Runs are cut separately, so a piece has a single colour and style. "Hi  you\n" gives "Hi",
    // two spaces as one blank piece, "you" and "\n". Only ' ' counts as blank; a tab is part of a
    // word.
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        std::size_t at = 0;
        while (at < run.text.size()) {
            const char first = run.text[at];
            std::size_t end = at + 1;
            if (first != '\n') {
                const bool blank = first == ' ';
                while (end < run.text.size() && run.text[end] != '\n' &&
                       (run.text[end] == ' ') == blank) {
                    ++end;
                }
            }
            pieces.push_back(
                {run.text.substr(at, end - at), run.color, run.style, 0, 0, first == ' '});
            at = end;
        }
    }
    return pieces;
}

// Blanks move advance but not width. After a word of 20 and a space of 5, width is 20 and advance
// 25; a following word of 30 starts at 25 and brings both to 55.
void Place(Line& line, Piece piece) {
    piece.x = line.advance;
    line.advance += piece.width;
    if (!piece.blank) {
        line.width = line.advance;
    }
    line.pieces.push_back(std::move(piece));
}

Block LayOut(const TextSettings& settings) {
    Block block;
    // Without a font, a positive size or any text, the block keeps no lines and measures 0 x 0, so
    // callers never reach the null font through a piece.
    if (!settings.font || settings.pixelSize <= 0 || settings.text.empty()) {
        return block;
    }
    Font& font = *settings.font;
    // The alpha of settings.color is not used: runs start from an opaque base colour.
    const Color base{settings.color.r, settings.color.g, settings.color.b, 1.0f};
    block.lines.emplace_back();
    bool wrapped = false;
    for (Piece& piece : Tokenise(ParseRichText(settings.text, base, settings.richText))) {
        if (piece.text == "\n") {
            block.lines.emplace_back();
            wrapped = false;
            continue;
        }
        piece.width = font.Measure(piece.text, settings.pixelSize, piece.style);
        Line* line = &block.lines.back();
        if (piece.blank && wrapped && line->pieces.empty()) {
            continue;
        }
        // Only a word can start a new line, and only if a word already stands on the current one,
        // so a word wider than wrapWidth stays whole instead of leaving an empty line. With
        // wrapWidth 50 and advance 25, a word of 30 reaches 55 and moves down.
        const bool overflows = settings.wrapWidth > 0.0f && !piece.blank && line->width > 0 &&
                               line->advance + piece.width > settings.wrapWidth;
        if (overflows) {
            block.lines.emplace_back();
            // Adding a line can reallocate the vector, so the pointer has to be taken again.
            line = &block.lines.back();
            wrapped = true;
        }
        Place(*line, std::move(piece));
    }
    block.lineSkip =
        static_cast<int>(std::lround(font.LineSkip(settings.pixelSize) * settings.lineSpacing));
    block.lineHeight = font.LineHeight(settings.pixelSize);
    for (const Line& line : block.lines) {
        block.width = std::max(block.width, line.width);
    }
    // The last line counts with its full height, the others with the skip: three lines with skip
    // 20 and height 18 give 2 * 20 + 18 = 58. At least one line exists here, so size() - 1 cannot
    // wrap around.
    block.height = static_cast<int>(block.lines.size() - 1) * block.lineSkip + block.lineHeight;
    // Text made only of blanks or breaks has no visible width, so it collapses to 0 x 0.
    if (block.width == 0) {
        block.height = 0;
    }
    return block;
}

// Straight-alpha "over" of one coloured coverage sample onto a pixel.
void Blend(std::uint8_t* pixel, const Color& color, std::uint8_t coverage) {
    const float source = coverage / 255.0f * color.a;
    const float below = pixel[3] / 255.0f;
    const float alpha = source + below * (1.0f - source);
    // Leaves the pixel alone and avoids dividing by a zero alpha below.
    if (alpha <= 0.0f) {
        return;
    }
    const float channels[] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        // Dividing by alpha keeps the colour straight. Half coverage of opaque red on an empty
        // pixel stays full red with alpha 0.5; on opaque blue it gives half red, half blue and
        // alpha 1.
        const float mixed =
            (channels[c] * source + pixel[c] / 255.0f * below * (1.0f - source)) / alpha;
        pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
}

void Draw(const GlyphMask& mask, const Color& color, int left, int top, int width, int height,
          std::vector<std::uint8_t>& pixels) {
    for (int y = 0; y < mask.height; ++y) {
        const int row = top + y;
        // Glyph parts outside the block are cut off, which keeps the pixel index within the
        // buffer.
        if (row < 0 || row >= height) {
            continue;
        }
        for (int x = 0; x < mask.width; ++x) {
            const int column = left + x;
            const std::uint8_t coverage =
                mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
            if (coverage == 0 || column < 0 || column >= width) {
                continue;
            }
            Blend(&pixels[(static_cast<std::size_t>(row) * width + column) * 4], color, coverage);
        }
    }
}

int LineOffset(const Block& block, const Line& line, LineAlignment alignment) {
    switch (alignment) {
        case LineAlignment::Left:
            return 0;
        case LineAlignment::Center:
            // line.width leaves out trailing blanks, so they do not shift the text. The space is
            // shared within the widest line, not wrapWidth: 100 against 40 gives 30.
            return (block.width - line.width) / 2;
        case LineAlignment::Right:
            return block.width - line.width;
    }
    return 0;
}

}  // namespace

Vector2 MeasureText(const TextSettings& settings) {
    const Block block = LayOut(settings);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

Vector2 RenderText(const TextSettings& settings, UiTexture& target) {
    const Block block = LayOut(settings);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(block.width) * block.height * 4, 0);
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const Line& line = block.lines[i];
        const int left = LineOffset(block, line, settings.alignment);
        const int top = static_cast<int>(i) * block.lineSkip;
        for (const Piece& piece : line.pieces) {
            if (!piece.blank) {
                Draw(settings.font->Render(piece.text, settings.pixelSize, piece.style),
                     piece.color, left + piece.x, top, block.width, block.height, pixels);
            }
        }
    }
    target.SetPixels(block.width, block.height, std::move(pixels));
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

}  // namespace engine
