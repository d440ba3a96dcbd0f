/*
 * Turns tagged text into runs of equal colour and style in one left-to-right pass. At a position
 * ParseRichText tries an opening colour tag, then a closing one, then the bold and italic tags,
 * and takes one character as text when none fits. Open colours form a stack above baseColor while
 * bold and italic are counters, so tags of different kinds may close in any order.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

// Folds the digits from left to right, so "fF" gives 15 * 16 + 15 = 255. One character that is not
// a hex digit makes the caller reject the whole tag.
std::optional<std::uint8_t> HexByte(std::string_view digits) {
    int value = 0;
    for (char digit : digits) {
        const int c = std::tolower(static_cast<unsigned char>(digit));
        if (!std::isxdigit(c)) {
            return std::nullopt;
        }
        value = value * 16 + (std::isdigit(c) ? c - '0' : c - 'a' + 10);
    }
    return static_cast<std::uint8_t>(value);
}

// The colour of an opening tag at the start of text and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(kOpen)) {
        return std::nullopt;
    }
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // kOpen has 8 characters and no '>', so end is at least 8 and the subtraction cannot wrap. For
    // "<color=#FF0000>" end is 14, which leaves 6 digits and a tag length of 15.
    const std::string_view hex = text.substr(kOpen.size(), end - kOpen.size());
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    const auto r = HexByte(hex.substr(0, 2));
    const auto g = HexByte(hex.substr(2, 2));
    const auto b = HexByte(hex.substr(4, 2));
    const auto a = hex.size() == 8 ? HexByte(hex.substr(6, 2)) : std::optional<std::uint8_t>(255);
    if (!r || !g || !b || !a) {
        return std::nullopt;
    }
    return std::pair{Color::FromBytes(*r, *g, *b, *a), end + 1};
}

void Append(std::vector<TextRun>& runs, char c, Color color, FontStyle style) {
    // Tags that change nothing do not split a run: "a<b></b>b" gives the single run "ab".
    if (runs.empty() || runs.back().color != color || runs.back().style != style) {
        runs.push_back({{}, color, style});
    }
    runs.back().text.push_back(c);
}

// A style tag's open count: "<x>" raises it, "</x>" lowers it while it is above 0.
struct StyleTag {
    std::string_view open;
    std::string_view close;
    int depth = 0;

    // The length of the tag at the start of text, or 0.
    std::size_t Consume(std::string_view text) {
        if (text.starts_with(open)) {
            ++depth;
            return open.size();
        }
        if (depth > 0 && text.starts_with(close)) {
            --depth;
            return close.size();
        }
        return 0;
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool richText) {
    if (!richText) {
        return text.empty() ? std::vector<TextRun>{}
                            : std::vector<TextRun>{{std::string(text), baseColor, {}}};
    }
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    StyleTag bold{"<b>", "</b>"};
    StyleTag italic{"<i>", "</i>"};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (const auto tag = OpeningTag(rest)) {
            colors.push_back(tag->first);
            at += tag->second;
        } else if (rest.starts_with(kClose) && colors.size() > 1) {
            // The size check above keeps baseColor at the bottom of the stack, so colors.back() is
            // valid throughout the loop.
            colors.pop_back();
            at += kClose.size();
        } else if (const std::size_t length = bold.Consume(rest) + italic.Consume(rest)) {
            // The bold and italic tags differ, so at most one Consume matches and the sum is that
            // tag's length.
            at += length;
        } else {
            // Copying byte by byte keeps UTF-8 characters whole, because '<' does not occur inside
            // a multi-byte sequence.
            Append(runs, text[at], colors.back(), {bold.depth > 0, italic.depth > 0});
            ++at;
        }
    }
    return runs;
}

}  // namespace engine
