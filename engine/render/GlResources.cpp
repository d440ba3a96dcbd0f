/*
 * Keeps GPU copies of meshes and textures in two maps keyed by the asset's address. A lookup goes
 * through FindFresh, which notices when an address now belongs to another asset, and uploads only
 * if the stored version differs from the asset's. Weak pointers let Sweep find copies whose asset
 * is gone without keeping assets alive. All of it needs the context current, the destructor
 * included.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// The vertex count rules: missing normals and uvs become zero and missing colours white, so
// shorter arrays are never read past their end.
std::vector<float> Interleave(const Mesh& mesh) {
    const std::size_t count = mesh.GetVertexCount();
    const auto& normals = mesh.GetNormals();
    const auto& uv = mesh.GetUv();
    const auto& colors = mesh.GetColors();
    std::vector<float> data;
    data.reserve(count * kFloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.GetVertices()[i];
        const Vector3 n = i < normals.size() ? normals[i] : vec3::zero;
        const Vector2 t = i < uv.size() ? uv[i] : vec2::zero;
        const Color c = i < colors.size() ? colors[i] : Color::White;
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    return data;
}

// Writes into the bound vertex array and takes the bound array buffer as source, so both must be
// bound first. The offsets come to 0, 12, 24 and 32 bytes in a stride of 48.
void DescribeVertexLayout() {
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    constexpr GLint sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += sizes[location] * sizeof(float);
    }
}

// GL puts the first row at t = 0; the engine's textures start at the top, so rows go in
// reversed and uv (0, 0) is the picture's bottom left.
std::vector<std::uint8_t> RowsFromBottom(const Texture& texture) {
    const std::size_t stride = static_cast<std::size_t>(texture.GetWidth()) * 4;
    const std::vector<std::uint8_t>& pixels = texture.GetPixels();
    std::vector<std::uint8_t> flipped(pixels.size());
    // With height 3, row 0 goes to 2, row 1 stays and row 2 goes to 0.
    for (int row = 0; row < texture.GetHeight(); ++row) {
        std::copy_n(pixels.begin() + row * stride, stride,
                    flipped.begin() + (texture.GetHeight() - 1 - row) * stride);
    }
    return flipped;
}

// Version 0 marks an entry without a current copy, so an asset's own version must not be 0. Assets
// must be owned by a shared_ptr, or weak_from_this is empty and the entry always looks expired.
template <class Map>
auto& FindFresh(Map& map, const auto& asset) {
    auto& entry = map[&asset];
    // Without this, a new mesh at version 3 on the address of a destroyed one also at version 3
    // would be drawn with the old data. The GL objects stay in the entry and are filled again.
    if (entry.asset.expired() && entry.version != 0) {
        entry.version = 0;  // an earlier asset at the same address: its copy is replaced
    }
    if (entry.version == 0) {
        entry.asset = asset.weak_from_this();
    }
    return entry;
}

}  // namespace

// White leaves a colour unchanged when multiplied, so untextured surfaces need no shader branch.
GlResources::GlResources() {
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has just one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : m_meshes) {
        Free(entry.gpu);
    }
    for (auto& [key, entry] : m_textures) {
        Free(entry.gpu);
    }
    glDeleteTextures(1, &m_white);
}

// The reference stays valid while other meshes are added, since unordered_map doesn't move its
// elements, but not once Sweep erases the entry.
const GlMesh& GlResources::GetMesh(const Mesh& mesh) {
    auto& entry = FindFresh(m_meshes, mesh);
    if (entry.version != mesh.GetVersion()) {
        Upload(mesh, entry.gpu);
        entry.version = mesh.GetVersion();
    }
    return entry.gpu;
}

GLuint GlResources::GetTexture(const Texture* texture) {
    if (!texture) {
        return m_white;
    }
    auto& entry = FindFresh(m_textures, *texture);
    if (entry.version != texture->GetVersion()) {
        Upload(*texture, entry.gpu);
        entry.version = texture->GetVersion();
    }
    return entry.gpu.name;
}

template <class Map>
void GlResources::SweepMap(Map& map) {
    for (auto at = map.begin(); at != map.end();) {
        if (at->second.asset.expired()) {
            Free(at->second.gpu);
            // erase returns the next entry; the erased iterator can't be advanced.
            at = map.erase(at);
        } else {
            ++at;
        }
    }
}

void GlResources::Sweep() {
    SweepMap(m_meshes);
    SweepMap(m_textures);
}

void GlResources::Upload(const Mesh& mesh, GlMesh& gpu) {
    // The GL objects and the layout are made once; later uploads only replace the buffers'
    // contents.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        DescribeVertexLayout();
        // The vertex array remembers its index buffer, so binding the array is enough below. It
        // does not remember the GL_ARRAY_BUFFER binding, which is why that is bound again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    const std::vector<float> vertices = Interleave(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(),
                 GL_DYNAMIC_DRAW);
    const auto& triangles = mesh.GetTriangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, triangles.size() * sizeof(std::uint32_t),
                 triangles.data(), GL_DYNAMIC_DRAW);
    // Counts indices, not triangles: two triangles give 6.
    gpu.indexCount = static_cast<GLsizei>(triangles.size());
}

void GlResources::Upload(const Texture& texture, GlTexture& gpu) {
    if (!gpu.name) {
        glGenTextures(1, &gpu.name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    const std::vector<std::uint8_t> rows = RowsFromBottom(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    const bool smooth = texture.GetFilterMode() == FilterMode::Bilinear;
    // Mipmaps are built from level 0, so this follows the upload and is repeated with each one.
    // The nearest filter uses level 0 alone and skips them.
    if (smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    // Filter and wrap are read only during an upload, so a change to them shows once the texture's
    // version changes.
    const GLint wrap = texture.GetWrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// GL ignores the name 0 when deleting, so an entry that was never uploaded can be freed too.
void GlResources::Free(const GlMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

void GlResources::Free(const GlTexture& gpu) {
    glDeleteTextures(1, &gpu.name);
}

}  // namespace engine
