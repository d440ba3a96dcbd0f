#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is shaded.
enum class ShaderKind {
    Lit,         // soft diffuse from the directional light plus sky and ground ambient
    Unlit,       // colour times texture times vertex colour
    ScreenGrab,  // the grabbed picture behind it, tinted: colour alpha is how much the surface
                 // covers it (drawn by the grab passes)
};

constexpr auto ReflectEnum(ShaderKind) {
    return std::array{EnumName<ShaderKind>{"Lit", ShaderKind::Lit},
                      EnumName<ShaderKind>{"Unlit", ShaderKind::Unlit},
                      EnumName<ShaderKind>{"ScreenGrab", ShaderKind::ScreenGrab}};
}

// How a surface mixes with what is behind it.
enum class BlendMode {
    Opaque,       // depth written, no blending
    Transparent,  // alpha blending, no depth writes, drawn back to front after opaque ones
    Additive,     // added light (sparks, glows), no depth writes
};

constexpr auto ReflectEnum(BlendMode) {
    return std::array{EnumName<BlendMode>{"Opaque", BlendMode::Opaque},
                      EnumName<BlendMode>{"Transparent", BlendMode::Transparent},
                      EnumName<BlendMode>{"Additive", BlendMode::Additive}};
}

// The look of a surface: shader, main colour and texture, blending, sides. A plain value shared
// by shared_ptr between renderers; a renderer's material() makes it a copy of its own.
class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    static void Reflect(TypeBuilder<Material>& t);
    static std::shared_ptr<Material> Create(std::string name = "Material",
                                            ShaderKind shader = ShaderKind::Lit,
                                            const Color& color = Color::White);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    ShaderKind GetShader() const { return m_shader; }
    void SetShader(ShaderKind shader) { m_shader = shader; }

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    const std::shared_ptr<Texture>& GetMainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }

    BlendMode GetBlendMode() const { return m_blend; }
    void SetBlendMode(BlendMode blend) { m_blend = blend; }
    bool IsDoubleSided() const { return m_doubleSided; }
    void SetDoubleSided(bool doubleSided) { m_doubleSided = doubleSided; }
    // Lower queues draw first; from kTransparentQueue up, surfaces are sorted back to front.
    // Defaults to the blend mode's queue.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }
    bool IsTransparent() const { return GetRenderQueue() >= kTransparentQueue; }

    // For ScreenGrab: the global texture it reads.
    const std::string& GetGrabTextureName() const { return m_grabTextureName; }
    void SetGrabTextureName(std::string name) { m_grabTextureName = std::move(name); }

    // Shared defaults of the built-in renderers.
    static const std::shared_ptr<Material>& DefaultLit();
    static const std::shared_ptr<Material>& DefaultSprite();
    static const std::shared_ptr<Material>& DefaultLine();
    static const std::shared_ptr<Material>& DefaultParticle();

private:
    std::string m_name;
    ShaderKind m_shader;
    Color m_color = Color::White;
    std::shared_ptr<Texture> m_mainTexture;
    BlendMode m_blend = BlendMode::Opaque;
    bool m_doubleSided = false;
    int m_renderQueue = -1;  // -1: from the blend mode
    std::string m_grabTextureName = "_GrabPassTransparent";
};

}  // namespace engine
