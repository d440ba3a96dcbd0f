#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

// A stretch of text in one colour and style.
struct TextRun {
    std::string text;
    Color color;
    FontStyle style;
};

// Splits text at its tags: colour, <color=#RRGGBB> or <color=#RRGGBBAA> up to the matching
// </color>; bold, <b> to </b>; italic, <i> to </i> (nested tags stack); text outside any tag
// takes baseColor and no style. Without richText, or for anything that is not a well-formed tag
// (a closing tag with none open among them), the characters are kept as they are.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool richText);

}  // namespace engine
