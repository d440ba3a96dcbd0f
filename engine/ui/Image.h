#pragma once

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTexture.h"

namespace engine {

enum class ImageType { Simple, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the direction
// from the centre at which the filled sector begins.
enum class FillOrigin { Bottom, Right, Top, Left };

constexpr auto ReflectEnum(ImageType) {
    return std::array{EnumName<ImageType>{"Simple", ImageType::Simple},
                      EnumName<ImageType>{"Filled", ImageType::Filled}};
}
constexpr auto ReflectEnum(FillMethod) {
    return std::array{EnumName<FillMethod>{"Horizontal", FillMethod::Horizontal},
                      EnumName<FillMethod>{"Vertical", FillMethod::Vertical},
                      EnumName<FillMethod>{"Radial360", FillMethod::Radial360}};
}
constexpr auto ReflectEnum(FillOrigin) {
    return std::array{EnumName<FillOrigin>{"Bottom", FillOrigin::Bottom},
                      EnumName<FillOrigin>{"Right", FillOrigin::Right},
                      EnumName<FillOrigin>{"Top", FillOrigin::Top},
                      EnumName<FillOrigin>{"Left", FillOrigin::Left}};
}

// A picture (a sprite, or a plain rectangle in its colour without one) stretched over its
// rectangle; a filled image shows only the fraction fillAmount of it.
class Image : public Graphic {
    ENGINE_COMPONENT(Image, "Image")
public:
    Image() = default;
    Image(const Image&) = default;
    static void Reflect(TypeBuilder<Image>& t);

    const UiSpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(UiSpritePtr sprite) { m_sprite = std::move(sprite); }
    ImageType GetType() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float GetFillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    // Radial fills turn clockwise from the origin when set, else counter-clockwise.
    bool IsFillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }

    void Populate(UiMeshBuilder& builder) override;

private:
    void PopulateLinearFill(UiMeshBuilder& builder, const Rect& rect) const;
    void PopulateRadialFill(UiMeshBuilder& builder, const Rect& rect) const;
    // Texture coordinates of a local point of the rectangle.
    Vector2 UvAt(const Rect& rect, Vector2 local) const;

    UiSpritePtr m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    FillOrigin m_fillOrigin = FillOrigin::Bottom;
    bool m_fillClockwise = true;
};

}  // namespace engine
