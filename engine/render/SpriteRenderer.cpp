/*
 * Turns a sprite into a four-vertex mesh and hands it on as one draw item. The sprite and flip
 * setters just mark the mesh stale, and CollectDraws rebuilds it when next asked to draw, so
 * several changes in a row cost one rebuild. Colour travels in the draw item and needs no rebuild.
 * GetBounds works from the sprite itself, so it doesn't depend on the mesh being up to date.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/CameraMath.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the pointer is moved away below; the texture must not be null.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                    static_cast<float>(texture->GetHeight())};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite) : SpriteRenderer() {
    SetSprite(std::move(sprite));
}

// m_mesh and m_meshStale are left to their default initialisers, so the copy gets a mesh of its
// own and builds it at its first draw. With a shared mesh, flipping one renderer would flip the
// other.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      m_sprite(other.m_sprite),
      m_color(other.m_color),
      m_flipX(other.m_flipX),
      m_flipY(other.m_flipY) {}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    m_meshStale = true;
}

void SpriteRenderer::SetFlipX(bool flip) {
    m_flipX = flip;
    m_meshStale = true;
}

void SpriteRenderer::SetFlipY(bool flip) {
    m_flipY = flip;
    m_meshStale = true;
}

void SpriteRenderer::RebuildMesh() {
    const Sprite& sprite = *m_sprite;
    const float unitsPerPixel = sprite.pixelsPerUnit > 0.0f ? 1.0f / sprite.pixelsPerUnit : 0.0f;
    const Vector2 size = sprite.rect.size() * unitsPerPixel;
    // A 200 x 100 pixel rect at 100 pixels per unit with pivot (0.5, 0.5) gives size (2, 1), low
    // (-1, -0.5) and high (1, 0.5).
    const Vector2 low = -sprite.pivot * size;
    const Vector2 high = low + size;
    const Vector2 textureSize(sprite.texture->GetWidth(), sprite.texture->GetHeight());
    Vector2 uvLow = sprite.rect.position() / textureSize;
    Vector2 uvHigh = (sprite.rect.position() + sprite.rect.size()) / textureSize;
    // Swapping texture coordinates instead of corners keeps the triangle winding, and the picture
    // flips inside its own rectangle even when the pivot is off centre.
    if (m_flipX) {
        std::swap(uvLow.x, uvHigh.x);
    }
    if (m_flipY) {
        std::swap(uvLow.y, uvHigh.y);
    }
    m_mesh->SetVertices(
        {{low.x, low.y, 0}, {low.x, high.y, 0}, {high.x, high.y, 0}, {high.x, low.y, 0}});
    m_mesh->SetNormals(std::vector<Vector3>(4, vec3::back));
    m_mesh->SetUv({uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
    m_mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    m_meshStale = false;
}

Bounds SpriteRenderer::GetBounds() const {
    const Matrix4x4& model = GetTransform()->GetLocalToWorldMatrix();
    if (!m_sprite || !m_sprite->texture) {
        return Bounds(Vector3(model[3]), vec3::zero);
    }
    const Vector2 size = m_sprite->rect.size() / std::max(m_sprite->pixelsPerUnit, 1e-6f);
    const Vector2 centre = (Vector2(0.5f) - m_sprite->pivot) * size;
    return TransformBounds(model, Bounds(Vector3(centre, 0.0f), Vector3(size, 0.0f)));
}

void SpriteRenderer::CollectDraws(std::vector<DrawItem>& out) {
    // RebuildMesh dereferences the sprite and its texture unchecked, so this test has to come
    // first.
    if (!m_sprite || !m_sprite->texture || !sharedMaterial()) {
        return;
    }
    if (m_meshStale) {
        RebuildMesh();
    }
    DrawItem item = MakeItem(*m_mesh, GetTransform()->GetLocalToWorldMatrix(), GetBounds());
    item.texture = m_sprite->texture.get();
    item.color = m_color;
    out.push_back(item);
}

}  // namespace engine
