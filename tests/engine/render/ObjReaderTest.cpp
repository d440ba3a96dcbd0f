/*
 * Parses OBJ text into meshes and checks the geometry, the error messages and the loading of files
 * through a cache. ParseObj converts from right-handed coordinates by negating x and rewinding the
 * triangles; its result holds either a mesh or an error text, so Ok() is asked before the mesh is
 * used.
 */
#include <filesystem>
#include <fstream>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/VectorMath.h"
#include "engine/render/AssetCache.h"
#include "engine/render/ObjReader.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A single face with four corners, so the reader has to split it into two triangles, or six
// indices.
constexpr const char* kQuad = R"(# a unit square facing +Z in a right-handed file
o Square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
s off
f 1/1/1 2/2/1 3/3/1 4/4/1
)";

TEST(ObjReaderTest, ReadsPositionsUvNormalsAndSplitsPolygons) {
    auto mesh = engine::ParseObj(kQuad, "Square");
    ASSERT_TRUE(mesh.Ok()) << mesh.ErrorText();
    EXPECT_EQ((*mesh)->GetVertexCount(), 4u);
    EXPECT_EQ((*mesh)->GetTriangles().size(), 6u);
    const auto& vertices = (*mesh)->GetVertices();
    EXPECT_THAT(vertices, testing::UnorderedElementsAre(Vector3(0, 0, 0), Vector3(-1, 0, 0),
                                                        Vector3(-1, 1, 0), Vector3(0, 1, 0)))
        << "x mirrored";
    // The corner is looked up by position, as the order of vertices is not fixed; its UV must have
    // stayed with it, unmirrored.
    const auto corner = std::find(vertices.begin(), vertices.end(), Vector3(-1, 1, 0));
    EXPECT_EQ((*mesh)->GetUv()[corner - vertices.begin()], Vector2(1, 1));
    EXPECT_THAT((*mesh)->GetNormals(), testing::Each(Vector3(0, 0, 1)));

    // Mirrored and rewound, the triangles still face along their normals.
    const auto& v = (*mesh)->GetVertices();
    const auto& t = (*mesh)->GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // Mirroring alone would turn the faces round: (0, 0), (-1, 0), (-1, 1) gives a z of -1,
        // and the reversed order gives +1.
        EXPECT_GT(face.z, 0.0f);
    }
}

TEST(ObjReaderTest, SharesCornersAndCountsNegativeIndicesBack) {
    // Negative indices count back from the latest vertex, so with four of them -4 -3 -2 means 1 2
    // 3. The two faces share corners 2 and 3, which leaves four vertices instead of six.
    auto mesh = engine::ParseObj("v 0 0 0\nv 0 1 0\nv 1 0 0\nv 1 1 0\nf -4 -3 -2\nf 2 4 3\n");
    ASSERT_TRUE(mesh.Ok()) << mesh.ErrorText();
    EXPECT_EQ((*mesh)->GetVertexCount(), 4u);
    EXPECT_EQ((*mesh)->GetTriangles().size(), 6u);
    EXPECT_EQ((*mesh)->GetNormals().size(), 4u) << "computed without vn";
}

TEST(ObjReaderTest, ReportsTheLineOfBadInput) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0\n", "line 1: a vertex needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: a face refers to a missing"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "line 4: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "a face refers to a missing"},
        {"# nothing\n", "no faces"},
    };
    for (const auto& c : cases) {
        auto mesh = engine::ParseObj(c.text, "Bad");
        ASSERT_FALSE(mesh.Ok()) << c.text;
        // The expected text is only a part of the message, so a case may leave out the line
        // number.
        EXPECT_NE(mesh.ErrorText().find(c.error), std::string::npos) << mesh.ErrorText();
    }
}

TEST(ObjReaderTest, FilesAreLoadedOnceThroughTheCache) {
    // The process id keeps test runs at the same time out of each other's files.
    const auto directory =
        std::filesystem::temp_directory_path() / ("obj-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const auto path = directory / "square.obj";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path) << kQuad;

    auto first = engine::MeshFiles().Load(path);
    // Another spelling of the same path has to find the same cached mesh.
    auto again = engine::MeshFiles().Load(directory / "." / "square.obj");
    ASSERT_TRUE(first.Ok()) << first.ErrorText();
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(*first, *again);
    EXPECT_EQ((*first)->GetName(), "square");
    EXPECT_FALSE(engine::MeshFiles().Load(directory / "missing.obj").Ok());

    // The cache outlives this test, so its entries are dropped along with the files.
    engine::MeshFiles().Clear();
    std::filesystem::remove_all(directory);
}

}  // namespace
