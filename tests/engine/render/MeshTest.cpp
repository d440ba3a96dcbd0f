/*
 * Checks the built-in shapes for size and winding, and the rules a Mesh keeps when its data
 * changes. The shape tests walk the detail levels of freshly built meshes and compare them with
 * the shared ones. The mesh tests edit vertices and triangles by hand, then look at the version,
 * the logged errors and the channels that depend on the vertex count.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
};

// At every level of detail, every non-degenerate triangle faces away from the shape's centre (or
// along +Y / -Z for the flat ones), so back-face culling keeps the outside.
TEST(PrimitiveMeshTest, ShapesHaveTheirSizeAndFaceOutwards) {
    const ShapeCase cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
    };
    std::vector<std::pair<ShapeCase, std::shared_ptr<Mesh>>> meshes;
    for (const ShapeCase& c : cases) {
        meshes.emplace_back(c, engine::BuildPrimitiveMesh(c.type));
        // The range is taken once, from the mesh just added, so entries appended here are not
        // walked in turn. Shared ownership keeps that mesh alive when the vector reallocates.
        for (const engine::MeshLod& lod : meshes.back().second->GetLods()) {
            meshes.emplace_back(c, lod.mesh);
        }
    }
    for (const auto& [c, mesh] : meshes) {
        // The vertex count tells the detail levels of one shape apart in a failure message.
        SCOPED_TRACE(mesh->GetName() + " of " + std::to_string(mesh->GetVertexCount()));
        const Vector3 size = mesh->GetBounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        EXPECT_EQ(mesh->GetNormals().size(), mesh->GetVertexCount());
        EXPECT_EQ(mesh->GetUv().size(), mesh->GetVertexCount());

        const auto& v = mesh->GetVertices();
        const auto& t = mesh->GetTriangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face = engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // The solid shapes are convex and centred on the origin, so the way from there to a
            // triangle's centroid leads outwards. For a flat shape that vector lies in its own
            // plane and the dot product would be zero whichever way it faced.
            const Vector3 outward = c.type == PrimitiveType::Plane  ? engine::vec3::up
                                    : c.type == PrimitiveType::Quad ? engine::vec3::back
                                                                    : centroid;
            // The small margin lets through triangles without area, whose cross product is zero or
            // mere rounding noise.
            if (engine::Dot(face, outward) < -1e-7f) {
                ++inward;
            }
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(PrimitiveMeshTest, SharedShapesAreBuiltOnce) {
    EXPECT_EQ(engine::GetPrimitiveMesh(PrimitiveType::Sphere),
              engine::GetPrimitiveMesh(PrimitiveType::Sphere));
    EXPECT_NE(engine::GetPrimitiveMesh(PrimitiveType::Sphere),
              engine::BuildPrimitiveMesh(PrimitiveType::Sphere));
}

TEST(MeshTest, ChangesBumpTheVersionAndBadDataIsRefused) {
    auto mesh = Mesh::Create("Tri");
    const std::uint64_t start = mesh->GetVersion();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_GT(mesh->GetVersion(), start);
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}));

    engine::ScopedLogCapture log;
    // Index 3 is past the last of three vertices, and two indices make no triangle. Both calls
    // leave the earlier triangle in place.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_EQ(mesh->GetTriangles().size(), 3u);
    // One offset for three vertices does not fit, so no index is given out.
    EXPECT_EQ(mesh->AddBlendShape({"Open", {{0, 1, 0}}, {}}), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);

    mesh->RecalculateNormals();
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), which is back.
    EXPECT_EQ(mesh->GetNormals()[0], engine::vec3::back);
}

TEST(MeshTest, SettingFewerVerticesDropsChannelsThatNoLongerMatch) {
    auto mesh = engine::BuildPrimitiveMesh(PrimitiveType::Quad);
    // Four normals and UVs can't belong to one vertex, so both channels are emptied.
    mesh->SetVertices({{0, 0, 0}});
    EXPECT_TRUE(mesh->GetNormals().empty());
    EXPECT_TRUE(mesh->GetUv().empty());
    EXPECT_EQ(mesh->GetBounds().center, engine::vec3::zero);
}

}  // namespace
