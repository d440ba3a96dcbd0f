/*
 * Renders a label into a texture and draws it as a single quad. SettingsAt gathers what decides
 * the pixels, and Populate renders again only when there is no texture yet or these settings
 * differ from m_rendered; otherwise it reuses the texture and m_blockPixels. Rendering works in
 * pixels and layout in canvas units, so sizes are multiplied by the canvas scale on the way in and
 * divided by it on the way out.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

// TextAnchor lists its values in rows of three, so the remainder is the column: LowerCenter is 7,
// and 7 % 3 = 1. The cast needs LineAlignment to keep the same left-to-right order.
LineAlignment LineAlignmentOf(TextAnchor anchor) {
    return static_cast<LineAlignment>(static_cast<int>(anchor) % 3);
}

// Fractions of the free space left of and below the block.
Vector2 BlockPlacement(TextAnchor anchor) {
    // MiddleRight is 5, so column 2 and row 1 give {1.0, 0.5}. Rows count down from the top while
    // y grows upwards, hence the subtraction.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

// Whether two settings give the same pixels (the colour's alpha is applied when drawing).
bool SamePixels(const TextSettings& a, const TextSettings& b) {
    // A field of TextSettings that affects rendering must be compared here, or a change to it
    // would leave the old texture on screen.
    return a.font == b.font && a.pixelSize == b.pixelSize && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.richText == b.richText &&
           a.alignment == b.alignment && a.lineSpacing == b.lineSpacing &&
           a.wrapWidth == b.wrapWidth && a.text == b.text;
}

}  // namespace

Text::Text(const Text& other)
    : Graphic(other),
      m_text(other.m_text),
      m_font(other.m_font),
      m_fontSize(other.m_fontSize),
      m_alignment(other.m_alignment),
      m_richText(other.m_richText),
      m_lineSpacing(other.m_lineSpacing),
      m_horizontalOverflow(other.m_horizontalOverflow),
      m_resizeTextMaxSize(other.m_resizeTextMaxSize) {}

float Text::GetPreferredWidth() const {
    const float scale = CanvasScale();
    // A width of 0 means no wrapping, so this measures the lines at their full length.
    return MeasureText(SettingsAt(scale, 0.0f)).x / scale;
}

float Text::GetPreferredHeight() const {
    const float scale = CanvasScale();
    return MeasureText(SettingsAt(scale, GetRectTransform().GetRect().width)).y / scale;
}

void Text::Populate(UiMeshBuilder& builder) {
    const float scale = builder.GetCanvasScale();
    TextSettings settings = SettingsAt(scale, builder.GetRect().width);
    if (!m_texture || !SamePixels(settings, m_rendered)) {
        if (!m_texture) {
            m_texture = std::make_shared<UiTexture>(0, 0, "Text " + GetGameObject()->GetName());
        }
        m_blockPixels = RenderText(settings, *m_texture);
        m_rendered = std::move(settings);
    }
    // Nothing to draw, as for empty text; the settings are already stored, so the next call does
    // not render again.
    if (m_blockPixels.x <= 0.0f || m_blockPixels.y <= 0.0f) {
        return;
    }
    const Rect& rect = builder.GetRect();
    const Vector2 size = m_blockPixels / scale;
    const Vector2 placement = BlockPlacement(m_alignment);
    // A block 100 wide in a rectangle 200 wide starts 50 in when centred. For a larger block the
    // free space is negative and it spills over by the same fractions.
    const Vector2 origin = rect.position() + (rect.size() - size) * placement;
    const Color tint = GetTint();
    // The text colour is already in the pixels, so only the tint's red, green and blue are applied
    // here, with the builder's alpha.
    builder.SetColor({tint.r, tint.g, tint.b, builder.GetColor().a});
    builder.SetTexture(m_texture);
    // The v coordinate runs from 1 at the bottom to 0 at the top, which puts the texture's first
    // row at the top of the quad.
    builder.AddQuad({origin.x, origin.y, size.x, size.y}, {0.0f, 1.0f}, {1.0f, 0.0f});
}

TextSettings Text::SettingsAt(float scale, float width) const {
    TextSettings settings;
    settings.text = m_text;
    settings.font = GetFont();
    // Rounded to whole pixels: size 14 at scale 1.5 gives 21.
    settings.pixelSize = static_cast<int>(std::lround(m_fontSize * scale));
    settings.color = GetColor();
    settings.richText = m_richText;
    settings.alignment = LineAlignmentOf(m_alignment);
    settings.lineSpacing = m_lineSpacing;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap) {
        settings.wrapWidth = width * scale;
    }
    return settings;
}

float Text::CanvasScale() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    // Callers divide by this scale, so zero or a negative value falls back to 1.
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace engine
