#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/codec/Result.h"
#include "engine/math/Vector.h"
#include "engine/render/GlHeaders.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Draws the interface's draw lists over the frame: an orthographic pass over the screen in
// pixels from the bottom-left, no depth test, no culling, straight-alpha blending. Lists and
// their items go in the order given (painter's order). GPU copies of interface textures are
// cached by texture id, re-uploaded when the version changes and freed once the texture is gone.
// Needs the context current (construction, drawing and destruction).
class GlUiRenderer {
public:
    static Result<std::unique_ptr<GlUiRenderer>> Create();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Draws into the bound framebuffer's `viewport`; `screenSize` is the size the interface was
    // laid out for, mapped onto the whole viewport.
    void Draw(const std::vector<UiDrawList>& lists, Vector2 screenSize, Vector2Int viewport);

private:
    explicit GlUiRenderer(GLuint program);

    struct CachedTexture {
        std::weak_ptr<const UiTexture> texture;
        std::uint64_t version = 0;
        GLuint name = 0;
    };

    void UploadVertices(const std::vector<UiDrawList>& lists);
    void DrawList(const UiDrawList& list, GLint firstVertex, Vector2 pixelsPerUnit);
    GLuint TextureFor(const UiTexturePtr& texture);
    void DropReleasedTextures();

    GLuint m_program = 0;
    GLint m_projectionLocation = -1;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_white = 0;
    std::vector<UiVertex> m_vertices;
    std::unordered_map<std::uint64_t, CachedTexture> m_textures;
};

}  // namespace engine
