#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTexture.h"

namespace engine {

// Horizontal placement of each line within the block.
enum class LineAlignment { Left, Center, Right };

// What to lay out, in pixels.
struct TextSettings {
    std::string text;
    FontPtr font;
    int pixelSize = 14;
    Color color = Color::White;  // of text outside colour tags
    bool richText = true;
    LineAlignment alignment = LineAlignment::Left;
    float lineSpacing = 1.0f;  // times the font's line skip
    float wrapWidth = 0.0f;    // lines break between words beyond it; 0: only at '\n'
};

// The size in pixels of the laid-out block: its widest line by its lines' height.
Vector2 MeasureText(const TextSettings& settings);

// Lays out and rasterises the text into target, resized to the block (0 x 0 for no text):
// glyph coverage in the runs' colours, transparent elsewhere. Returns the block size.
Vector2 RenderText(const TextSettings& settings, UiTexture& target);

}  // namespace engine
