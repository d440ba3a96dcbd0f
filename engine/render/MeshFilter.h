/*
 * Component that shares ownership of one mesh, which renderers on the same object look up when
 * they collect their draws.
 */
#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh that the MeshRenderer beside it draws.
class MeshFilter final : public Component {
    ENGINE_COMPONENT(MeshFilter, "MeshFilter")
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_mesh(std::move(mesh)) {}
    static void Reflect(TypeBuilder<MeshFilter>& t);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    // May be null; MeshRenderer then draws nothing and reports bounds of zero size.
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
