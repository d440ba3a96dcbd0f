/*
 * Checks that blend shape weights deform a mesh both in a baked copy and in the mesh handed to the
 * draw plan. Weights are percentages: a vertex ends at its base position plus weight / 100 times
 * the offset of each shape. A bake can be read straight after a weight is set, while the drawn
 * mesh shows up in the plan once a frame has run.
 */
#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Vector3;

namespace {

// A lid of two vertices with two shapes: "Open" lifts both, "Tilt" pushes the second sideways.
std::shared_ptr<Mesh> LidMesh() {
    auto mesh = Mesh::Create("Lid");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 2, 1}));
    // Shapes are numbered in the order they are added, and the tests pass those numbers: "Open" is
    // 0, "Tilt" is 1.
    mesh->AddBlendShape({"Open", {{0, 2, 0}, {0, 2, 0}, {0, 0, 0}}, {}});
    mesh->AddBlendShape({"Tilt", {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}}, {}});
    return mesh;
}

class SkinnedMeshRendererTest : public render_test::HeadlessRenderTest {
protected:
    SkinnedMeshRendererTest() {
        auto* object = engine::GameObject::Create("Lid");
        renderer = object->AddComponent<SkinnedMeshRenderer>(mesh);
    }

    std::vector<Vector3> Baked() const {
        auto baked = Mesh::Create();
        renderer->BakeMesh(*baked);
        return baked->GetVertices();
    }

    // Initialised before the constructor body runs, which hands it to the renderer.
    std::shared_ptr<Mesh> mesh = LidMesh();
    SkinnedMeshRenderer* renderer;
};

TEST_F(SkinnedMeshRendererTest, WeightsAddTheirShareOfEachShape) {
    EXPECT_EQ(mesh->GetBlendShapeIndex("Tilt"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Missing"), -1);
    EXPECT_EQ(Baked(), mesh->GetVertices());

    // Half of (0, 2, 0) lifts the first two vertices by 1, and a quarter of (4, 0, 0) moves the
    // second by 1 in x, from (1, 0, 0) to (2, 1, 0).
    renderer->SetBlendShapeWeight(0, 50.0f);
    renderer->SetBlendShapeWeight(1, 25.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 50.0f);
    EXPECT_EQ(Baked(), (std::vector<Vector3>{{0, 1, 0}, {2, 1, 0}, {0, 0, 1}}));
}

TEST_F(SkinnedMeshRendererTest, UnknownShapesAreIgnoredWithAWarning) {
    engine::ScopedLogCapture log;
    // With two shapes, 2 is one past the end, and -1 is what a failed name lookup returns.
    renderer->SetBlendShapeWeight(2, 100.0f);
    renderer->SetBlendShapeWeight(-1, 100.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(renderer->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(Baked(), mesh->GetVertices());
}

TEST_F(SkinnedMeshRendererTest, TheDrawnMeshFollowsTheWeights) {
    engine::GameObject::Create("Camera")
        ->AddComponent<engine::Camera>()
        ->GetTransform()
        ->SetPosition({0, 0, -10});
    Frames(1);
    // Held by reference, so the checks after later frames read the newest plan.
    const engine::FramePlan& plan = GetRender().GetLastPlan();
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].mesh, mesh.get()) << "unshaped: the mesh itself";

    renderer->SetBlendShapeWeight(0, 100.0f);
    Frames(1);
    ASSERT_EQ(plan.batches.size(), 1u);
    const Mesh* drawn = plan.batches[0].mesh;
    EXPECT_NE(drawn, mesh.get());
    EXPECT_EQ(drawn->GetVertices()[1], Vector3(1, 2, 0));
    // Copied as a number before the next frame, since the plan may point at the same mesh again.
    const std::uint64_t version = drawn->GetVersion();
    Frames(1);
    EXPECT_EQ(plan.batches[0].mesh->GetVersion(), version) << "not rebuilt without a change";
}

}  // namespace
