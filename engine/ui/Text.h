#pragma once

#include <string>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTexture.h"

namespace engine {

// Where the text block sits in its rectangle (and how its lines align).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode {
    Wrap,      // lines break between words at the rectangle's width
    Overflow,  // lines break only at '\n'
};

constexpr auto ReflectEnum(TextAnchor) {
    return std::array{EnumName<TextAnchor>{"UpperLeft", TextAnchor::UpperLeft},
                      EnumName<TextAnchor>{"UpperCenter", TextAnchor::UpperCenter},
                      EnumName<TextAnchor>{"UpperRight", TextAnchor::UpperRight},
                      EnumName<TextAnchor>{"MiddleLeft", TextAnchor::MiddleLeft},
                      EnumName<TextAnchor>{"MiddleCenter", TextAnchor::MiddleCenter},
                      EnumName<TextAnchor>{"MiddleRight", TextAnchor::MiddleRight},
                      EnumName<TextAnchor>{"LowerLeft", TextAnchor::LowerLeft},
                      EnumName<TextAnchor>{"LowerCenter", TextAnchor::LowerCenter},
                      EnumName<TextAnchor>{"LowerRight", TextAnchor::LowerRight}};
}
constexpr auto ReflectEnum(HorizontalWrapMode) {
    return std::array{EnumName<HorizontalWrapMode>{"Wrap", HorizontalWrapMode::Wrap},
                      EnumName<HorizontalWrapMode>{"Overflow", HorizontalWrapMode::Overflow}};
}

// A label: UTF-8 text with optional colour tags, rasterised with SDL_ttf into its own texture
// at the canvas's pixel scale whenever what it shows changes, and drawn in its rectangle by
// alignment (a block larger than the rectangle spills over it). The colour tints the text; its
// alpha, the tint and canvas groups fade it. Main thread.
class Text : public Graphic {
    ENGINE_COMPONENT(Text, "Text")
public:
    Text() = default;
    // The settings; the copy renders its own texture.
    Text(const Text& other);
    static void Reflect(TypeBuilder<Text>& t);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The default font unless set.
    FontPtr GetFont() const { return m_font ? m_font : Font::Default(); }
    void SetFont(FontPtr font) { m_font = std::move(font); }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool IsRichText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    HorizontalWrapMode GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    // The largest size an automatic fit of the text may choose; kept for the content (this text
    // always renders at its font size).
    int GetResizeTextMaxSize() const { return m_resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size) { m_resizeTextMaxSize = size; }

    // The unwrapped width and the height wrapped at the rectangle's width, in canvas units.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;

    // The pixels of the last render (nullptr before the first draw or for empty text).
    const UiTexturePtr& GetRenderedTexture() const { return m_texture; }

    void Populate(UiMeshBuilder& builder) override;

private:
    // At this canvas scale, wrapped (when it wraps) at this width in canvas units (0: never).
    TextSettings SettingsAt(float scale, float width) const;
    float CanvasScale() const;

    std::string m_text;
    FontPtr m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    int m_resizeTextMaxSize = 40;

    UiTexturePtr m_texture;
    Vector2 m_blockPixels{};
    TextSettings m_rendered;
};

}  // namespace engine
