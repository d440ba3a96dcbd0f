#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlHeaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// A mesh on the GPU: one vertex array with an interleaved vertex buffer and an index buffer.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// The GPU copies of meshes and textures, made on first use and refreshed when their version
// changes; copies of meshes and textures that no longer exist are freed by Sweep. Needs the
// context current.
class GlResources {
public:
    // Vertex attribute locations 0 to 3 hold position, normal, uv and colour; the instance
    // attributes (4 to 11) are set per draw.
    static constexpr GLuint kFirstInstanceAttribute = 4;

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GlMesh& GetMesh(const Mesh& mesh);
    // The texture's GL name; a white pixel for nullptr.
    GLuint GetTexture(const Texture* texture);
    // Frees the copies of meshes and textures that have been destroyed.
    void Sweep();

private:
    template <class Asset, class Gpu>
    struct Entry {
        std::weak_ptr<const Asset> asset;
        std::uint64_t version = 0;
        Gpu gpu{};
    };
    struct GlTexture {
        GLuint name = 0;
    };

    static void Upload(const Mesh& mesh, GlMesh& gpu);
    static void Upload(const Texture& texture, GlTexture& gpu);
    static void Free(const GlMesh& gpu);
    static void Free(const GlTexture& gpu);
    template <class Map>
    static void SweepMap(Map& map);

    std::unordered_map<const Mesh*, Entry<Mesh, GlMesh>> m_meshes;
    std::unordered_map<const Texture*, Entry<Texture, GlTexture>> m_textures;
    GLuint m_white = 0;
};

}  // namespace engine
