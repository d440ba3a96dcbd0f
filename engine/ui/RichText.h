#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
};

// Splits text at its colour tags: <color=#RRGGBB> or <color=#RRGGBBAA> up to the matching
// </color> (nested tags stack); text outside any tag takes baseColor. Without richText, or for
// anything that is not a well-formed colour tag, the characters are kept as they are.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool richText);

}  // namespace engine
