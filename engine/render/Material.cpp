/*
 * Creates materials and holds the shared defaults, each built on first request and then returned
 * to every caller. Changing a default through its pointer therefore affects everything that uses
 * it. The sprite, line and particle defaults go through MakeUnlit, while the lit one keeps the
 * opaque, single-sided settings.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr Color kDefaultSurface{0.86f, 0.86f, 0.84f, 1.0f};
constexpr int kParticleTextureSize = 32;

// A white disc whose alpha falls off softly towards the rim.
std::shared_ptr<Texture> SoftDiscTexture() {
    auto texture = Texture::Create(kParticleTextureSize, kParticleTextureSize, "SoftDisc");
    // Gives 15.5, midway between pixels 15 and 16, so the disc is symmetric.
    const float centre = (kParticleTextureSize - 1) * 0.5f;
    for (int y = 0; y < kParticleTextureSize; ++y) {
        for (int x = 0; x < kParticleTextureSize; ++x) {
            const float distance = std::hypot(x - centre, y - centre) / centre;
            // Alpha stays full up to 0.6 of the radius. At 0.8 it is 0.5, squared to 0.25, and in
            // the corners the negative value clamps to 0.
            const float alpha = Clamp01((1.0f - distance) * 2.5f);
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha * alpha).ToColor32());
        }
    }
    texture->SetWrap(TextureWrap::Clamp);
    return texture;
}

std::shared_ptr<Material> MakeUnlit(std::string name, BlendMode blend) {
    auto material = Material::Create(std::move(name), ShaderKind::Unlit);
    material->SetBlendMode(blend);
    material->SetDoubleSided(true);
    return material;
}

}  // namespace

Material::Material(std::string name, ShaderKind shader)
    : m_name(std::move(name)), m_shader(shader) {}

std::shared_ptr<Material> Material::Create(std::string name, ShaderKind shader,
                                           const Color& color) {
    auto material = std::make_shared<Material>(std::move(name), shader);
    material->SetColor(color);
    return material;
}

int Material::GetRenderQueue() const {
    // A queue of 0 or more overrides the blend mode, so an opaque material set to 3000 counts as
    // transparent. Otherwise additive materials share the transparent queue.
    if (m_renderQueue >= 0) {
        return m_renderQueue;
    }
    return m_blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
}

const std::shared_ptr<Material>& Material::DefaultLit() {
    static const auto material = Create("Default-Lit", ShaderKind::Lit, kDefaultSurface);
    return material;
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
    static const auto material = MakeUnlit("Sprites-Default", BlendMode::Transparent);
    return material;
}

const std::shared_ptr<Material>& Material::DefaultLine() {
    static const auto material = MakeUnlit("Default-Line", BlendMode::Transparent);
    return material;
}

const std::shared_ptr<Material>& Material::DefaultParticle() {
    // The texture is set inside the initialiser, so it is generated once and no caller receives
    // the material without it.
    static const auto material = [] {
        auto made = MakeUnlit("Default-Particle", BlendMode::Transparent);
        made->SetMainTexture(SoftDiscTexture());
        return made;
    }();
    return material;
}

}  // namespace engine
