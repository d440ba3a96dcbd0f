/*
 * Each Draw packs the vertices of all lists into one buffer, then issues triangles run by run with
 * a single shader program. DrawList joins neighbouring items into runs, ApplyClip turns a run's
 * clip into a scissor box, and TextureFor finds or refreshes the GL copy of its texture. Work is
 * kept low by merging items and by comparing texture versions, while the order of items is left
 * untouched. Create links the program before the object exists, so a constructed renderer has one
 * to own and delete.
 */
#include "engine/render/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlProgram.h"

namespace engine {
namespace {

// The locations 0, 1 and 2 are matched by number in DescribeUiVertexLayout, so the two must change
// together.
constexpr const char* kUiVertexSource = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kUiFragmentSource = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;

void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER,
// so both must be bound before the call.
void DescribeUiVertexLayout() {
    constexpr GLsizei stride = sizeof(UiVertex);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
}

// Rows go in as stored (top row first), so uv (0, 0) is the first stored pixel.
void Upload(const UiTexture& texture, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Specifies the whole image again, so a new version may also have a new size. Without pixels
    // the storage is allocated but its contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE,
                 texture.GetPixels().empty() ? nullptr : texture.GetPixels().data());
}

// Leaves the new texture bound, which the constructor relies on when it fills the white one.
GLuint MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Consecutive items of one texture and one clip whose vertices follow on draw in one call.
bool Continues(const UiDrawItem& run, std::uint32_t runEnd, const UiDrawItem& next) {
    // A run covering vertices 0 to 5 has runEnd 6, so an item starting at 6 joins it and one
    // starting at 12 does not.
    return next.texture == run.texture && next.clip == run.clip && next.firstVertex == runEnd;
}

// Limits drawing to a clip rectangle of screen units, in viewport pixels; no clip: everything.
void ApplyClip(const std::optional<Rect>& clip, Vector2 pixelsPerUnit) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The box is rounded outwards so partly covered pixels stay visible: at one pixel per unit,
    // 10.4 to 20.2 becomes 10 to 21, a width of 11. Both systems count from the bottom-left, so y
    // needs no flip.
    const auto x = static_cast<GLint>(std::floor(clip->xMin() * pixelsPerUnit.x));
    const auto y = static_cast<GLint>(std::floor(clip->yMin() * pixelsPerUnit.y));
    const auto right = static_cast<GLint>(std::ceil(clip->xMax() * pixelsPerUnit.x));
    const auto top = static_cast<GLint>(std::ceil(clip->yMax() * pixelsPerUnit.y));
    // An inverted rectangle becomes an empty box that draws nothing; glScissor rejects negative
    // sizes and would keep the previous box.
    glScissor(x, y, std::max(0, right - x), std::max(0, top - y));
}

}  // namespace

Result<std::unique_ptr<GlUiRenderer>> GlUiRenderer::Create() {
    Result<GLuint> program = LinkProgram(kUiVertexSource, kUiFragmentSource);
    if (!program) {
        return Error{"interface shaders: " + program.ErrorText()};
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(*program));
}

GlUiRenderer::GlUiRenderer(GLuint program)
    : m_program(program), m_projectionLocation(glGetUniformLocation(program, "u_projection")) {
    glUseProgram(m_program);
    // The sampler reads texture unit 0, the unit Draw makes active. Setting a uniform affects the
    // program in use, hence glUseProgram first.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    DescribeUiVertexLayout();
    glBindVertexArray(0);
    // One white pixel lets untextured items use the same shader: multiplying by 1 leaves the
    // vertex colour as it is.
    m_white = MakeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GlUiRenderer::~GlUiRenderer() {
    for (const auto& [id, cached] : m_textures) {
        glDeleteTextures(1, &cached.name);
    }
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

void GlUiRenderer::Draw(const std::vector<UiDrawList>& lists, Vector2 screenSize,
                        Vector2Int viewport) {
    // Runs before the early return, so textures are freed even in frames with no interface to
    // draw.
    DropReleasedTextures();
    if (lists.empty() || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return;
    }
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Depth writes, depth testing, culling and blending keep these settings after Draw returns;
    // later passes must set what they need, including the depth mask before clearing depth.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    const Matrix4x4 projection = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f);
    glUniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, glm::value_ptr(projection));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vertexArray);
    UploadVertices(lists);
    // A 1600-pixel viewport over an 800-unit screen gives 2 pixels per unit. The check above keeps
    // the divisors positive.
    const Vector2 pixelsPerUnit{static_cast<float>(viewport.x) / screenSize.x,
                                static_cast<float>(viewport.y) / screenSize.y};
    // Items count vertices from the start of their own list. If the first list has 30 vertices, an
    // item at 6 in the second is drawn from 36.
    GLint firstVertex = 0;
    for (const UiDrawList& list : lists) {
        DrawList(list, firstVertex, pixelsPerUnit);
        firstVertex += static_cast<GLint>(list.vertices.size());
    }
    // The scissor box also limits clears and blits, so it must not outlive the interface pass.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlUiRenderer::UploadVertices(const std::vector<UiDrawList>& lists) {
    // The vector is a member so that its capacity is reused from frame to frame.
    m_vertices.clear();
    for (const UiDrawList& list : lists) {
        m_vertices.insert(m_vertices.end(), list.vertices.begin(), list.vertices.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(UiVertex), m_vertices.data(),
                 GL_STREAM_DRAW);
}

void GlUiRenderer::DrawList(const UiDrawList& list, GLint firstVertex, Vector2 pixelsPerUnit) {
    const std::vector<UiDrawItem>& items = list.items;
    for (std::size_t i = 0; i < items.size();) {
        const UiDrawItem& run = items[i];
        std::uint32_t runEnd = run.firstVertex + run.vertexCount;
        // Moves i past the whole run, which is why the outer loop has no step. Items of 6, 6 and 3
        // vertices, the last with another texture, give two draws, of 12 and 3 vertices.
        for (++i; i < items.size() && Continues(run, runEnd, items[i]); ++i) {
            runEnd += items[i].vertexCount;
        }
        if (runEnd == run.firstVertex) {
            continue;
        }
        ApplyClip(run.clip, pixelsPerUnit);
        glBindTexture(GL_TEXTURE_2D, TextureFor(run.texture));
        glDrawArrays(GL_TRIANGLES, firstVertex + static_cast<GLint>(run.firstVertex),
                     static_cast<GLsizei>(runEnd - run.firstVertex));
    }
}

GLuint GlUiRenderer::TextureFor(const UiTexturePtr& texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        return m_white;
    }
    // A missing id gets a fresh entry here, and its name 0 shows that the GL texture is still to
    // be made.
    CachedTexture& cached = m_textures[texture->GetId()];
    if (cached.name == 0) {
        cached.name = MakeTexture();
        cached.texture = texture;
    }
    if (cached.version != texture->GetVersion()) {
        Upload(*texture, cached.name);
        cached.version = texture->GetVersion();
    }
    return cached.name;
}

void GlUiRenderer::DropReleasedTextures() {
    // The cache holds weak pointers and so does not keep interface textures alive. The GL name is
    // deleted before its entry goes, since the entry is where the name is kept.
    std::erase_if(m_textures, [](const auto& entry) {
        if (!entry.second.texture.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

}  // namespace engine
