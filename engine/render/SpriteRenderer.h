#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: `rect` in pixels from the texture's bottom left, `pivot` as a
// fraction of the rect (the point that sits at the object's position), pixelsPerUnit pixels to
// one world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect{};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The whole texture as a sprite, pivot in the middle.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f);
};

// Draws a sprite as a flat picture in the object's XY plane, facing -Z, tinted by its colour.
// Transparent: ordered by sorting order, then back to front.
class SpriteRenderer final : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, "SpriteRenderer")
public:
    SpriteRenderer() : Renderer(Material::DefaultSprite()) {}
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite);
    SpriteRenderer(const SpriteRenderer& other);
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool GetFlipX() const { return m_flipX; }
    void SetFlipX(bool flip);
    bool GetFlipY() const { return m_flipY; }
    void SetFlipY(bool flip);

    Bounds GetBounds() const override;
    void CollectDraws(std::vector<DrawItem>& out) override;

private:
    void RebuildMesh();

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White;
    bool m_flipX = false;
    bool m_flipY = false;
    std::shared_ptr<Mesh> m_mesh = Mesh::Create("Sprite");
    bool m_meshStale = true;
};

}  // namespace engine
