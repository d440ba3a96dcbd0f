/*
 * Turns the neighbouring filter's mesh into a draw item placed by the object's transform. The
 * filter is looked up on each call, so a swapped mesh takes effect at the next one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/CameraMath.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Matrix4x4& model = GetTransform()->GetLocalToWorldMatrix();
    if (!filter || !filter->GetSharedMesh()) {
        // The fourth matrix column is the translation, so the empty box sits at the object's
        // position.
        return Bounds(Vector3(model[3]), vec3::zero);
    }
    return TransformBounds(model, filter->GetSharedMesh()->GetBounds());
}

void MeshRenderer::CollectDraws(std::vector<DrawItem>& out) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->GetSharedMesh() || !sharedMaterial()) {
        return;
    }
    const Mesh& mesh = *filter->GetSharedMesh();
    const Matrix4x4& model = GetTransform()->GetLocalToWorldMatrix();
    out.push_back(MakeItem(mesh, model, TransformBounds(model, mesh.GetBounds())));
}

}  // namespace engine
