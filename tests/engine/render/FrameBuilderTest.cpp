/*
 * Checks the plan made for a frame: which objects are drawn, how they are grouped into batches and
 * in what order. Each test places shapes before one fixed camera, draws a frame without a display
 * and reads the renderer's last plan. A camera's steps point at runs of batches, and a batch
 * points at a run of instances, so the tests follow these indices to find what is drawn when.
 */
#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

using engine::Color;
using engine::FramePlan;
using engine::GameObject;
using engine::Material;
using engine::PassStep;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

class FrameBuilderTest : public render_test::HeadlessRenderTest {
protected:
    // The camera stands at z = -10 and looks along +Z, so a shape at z is z + 10 away and a larger
    // z means further off. Objects are created here already, so the engine must be running once
    // the base constructor is done.
    FrameBuilderTest() {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
    }

    // Sets the shared material, because shapes can share a batch only if they point to the same
    // material.
    GameObject* Shape(PrimitiveType type, const Vector3& position,
                      const std::shared_ptr<Material>& material) {
        GameObject* shape = engine::CreatePrimitive(type);
        shape->GetTransform()->SetPosition(position);
        shape->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return shape;
    }

    // Objects must be set up before this call, as the plan is made while the frame is drawn. The
    // plan belongs to the renderer, so read it before drawing another frame.
    const FramePlan& Plan() {
        Frames(1);
        return GetRender().GetLastPlan();
    }

    static std::size_t InstancesOf(const FramePlan& plan) { return plan.instances.size(); }

    engine::Camera* camera;
    std::shared_ptr<Material> wood = Material::Create("Wood", engine::ShaderKind::Lit, Color::Red);
    std::shared_ptr<Material> paint =
        Material::Create("Paint", engine::ShaderKind::Lit, Color::Blue);
};

TEST_F(FrameBuilderTest, SameMeshAndMaterialShareOneInstancedBatch) {
    for (int i = 0; i < 6; ++i) {
        Shape(PrimitiveType::Cube, {i * 0.5f, 0, 0}, wood);
        // Odd spheres are wood and even ones paint, three of each. With the six cubes that makes
        // three batches of 6, 3 and 3 instances, 12 in all.
        Shape(PrimitiveType::Sphere, {i * 0.5f, 1, 0}, i % 2 ? wood : paint);
    }
    const FramePlan& plan = Plan();
    ASSERT_EQ(plan.cameras.size(), 1u);
    ASSERT_EQ(plan.cameras[0].steps.size(), 1u);
    EXPECT_EQ(plan.batches.size(), 3u);
    EXPECT_EQ(InstancesOf(plan), 12u);
    std::size_t largest = 0;
    for (const engine::DrawBatch& batch : plan.batches) {
        largest = std::max(largest, batch.instanceCount);
    }
    EXPECT_EQ(largest, 6u);
}

TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsLeftOut) {
    Shape(PrimitiveType::Cube, {0, 0, 0}, wood);
    Shape(PrimitiveType::Cube, {0, 0, -20}, wood);   // behind the camera
    Shape(PrimitiveType::Cube, {500, 0, 0}, wood);   // far to the side
    Shape(PrimitiveType::Cube, {0, 0, 2000}, wood);  // past the far plane
    Shape(PrimitiveType::Cube, {1, 0, 0}, wood)->SetLayer(5);
    Shape(PrimitiveType::Cube, {2, 0, 0}, wood)
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
    Shape(PrimitiveType::Cube, {3, 0, 0}, wood)->SetActive(false);
    // Clears bit 5, which hides the cube on layer 5. Of the seven cubes just the one at the origin
    // is left.
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(InstancesOf(Plan()), 1u);

    // With all bits set the cube on layer 5 comes back. The disabled renderer and the inactive
    // object stay out, since no mask brings them in.
    camera->SetCullingMask(~0u);
    EXPECT_EQ(InstancesOf(Plan()), 2u);
}

TEST_F(FrameBuilderTest, TransparentSurfacesComeAfterOpaqueOnesBackToFront) {
    auto glass = Material::Create("Glass", engine::ShaderKind::Lit, Color(1, 1, 1, 0.5f));
    glass->SetBlendMode(engine::BlendMode::Transparent);
    // A copy looks the same but is another material, so it cannot join a batch with glass.
    auto tinted = std::make_shared<Material>(*glass);
    Shape(PrimitiveType::Cube, {0, 0, 2}, glass);
    Shape(PrimitiveType::Cube, {0, 0, 5}, tinted);
    Shape(PrimitiveType::Cube, {0, 0, 8}, glass);
    Shape(PrimitiveType::Cube, {0, 0, 0}, wood);

    const FramePlan& plan = Plan();
    ASSERT_EQ(plan.cameras[0].steps.size(), 2u);
    // Step 0 holds the opaque cube and step 1 the three transparent ones.
    const PassStep& transparent = plan.cameras[0].steps[1];
    ASSERT_EQ(transparent.batchCount, 3u) << "the tinted one in between splits the glass";
    std::vector<float> depths;
    for (std::size_t i = 0; i < transparent.batchCount; ++i) {
        const auto& batch = plan.batches[transparent.firstBatch + i];
        // model[3] is the column of the matrix that holds the position, so this reads the z at
        // which the cube was placed.
        depths.push_back(plan.instances[batch.firstInstance].model[3].z);
    }
    // Far to near. Putting the two glass cubes at 8 and 2 into one batch would save a draw but
    // place the tinted one at 5 out of turn.
    EXPECT_EQ(depths, (std::vector<float>{8, 5, 2}));
}

TEST_F(FrameBuilderTest, SortingOrderRulesTransparentSurfacesBeforeDistance) {
    auto glass = Material::Create("Glass", engine::ShaderKind::Unlit);
    glass->SetBlendMode(engine::BlendMode::Transparent);
    Shape(PrimitiveType::Quad, {0, 0, 1}, glass)
        ->GetComponent<engine::MeshRenderer>()
        ->SetSortingOrder(2);
    Shape(PrimitiveType::Quad, {0, 0, 9}, paint)->SetActive(false);
    Shape(PrimitiveType::Quad, {0, 0, 6}, glass);
    const FramePlan& plan = Plan();
    ASSERT_EQ(plan.instances.size(), 2u);
    EXPECT_EQ(plan.instances[0].model[3].z, 6.0f);
    EXPECT_EQ(plan.instances[1].model[3].z, 1.0f) << "nearer, but a higher sorting order";
}

TEST_F(FrameBuilderTest, GrabPassLayersAreDrawnAfterTheGrabOnly) {
    constexpr int kGlassLayer = 9;
    // The second value is a mask of layers: bit 9 keeps the shapes of layer 9 out of the first
    // draw and leaves them for the one after the grab.
    GetRender().AddGrabPass({"_GrabPassTransparent", 1u << kGlassLayer});
    Shape(PrimitiveType::Cube, {0, 0, 0}, wood);
    Shape(PrimitiveType::Quad, {0, 0, -1}, paint)->SetLayer(kGlassLayer);
    Shape(PrimitiveType::Quad, {0, 0, -2}, paint)->SetLayer(kGlassLayer);

    const FramePlan& plan = Plan();
    const auto& steps = plan.cameras[0].steps;
    // The steps are a draw of the cube, the grab of the picture so far, and a draw of the two
    // quads.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, PassStep::Kind::Draw);
    EXPECT_EQ(plan.batches[steps[0].firstBatch].material, wood.get());
    EXPECT_EQ(steps[1].kind, PassStep::Kind::Grab);
    EXPECT_EQ(steps[1].textureName, "_GrabPassTransparent");
    ASSERT_EQ(steps[2].batchCount, 1u);
    const auto& glass = plan.batches[steps[2].firstBatch];
    ASSERT_EQ(glass.instanceCount, 2u);
    // The quad at -1 is 9 away and the one at -2 is 8 away, so -1 comes first.
    EXPECT_EQ(plan.instances[glass.firstInstance].model[3].z, -1.0f) << "back to front";
}

TEST_F(FrameBuilderTest, SmallOnScreenMeansASimplerMesh) {
    const auto& sphere = engine::GetPrimitiveMesh(PrimitiveType::Sphere);
    ASSERT_FALSE(sphere->GetLods().empty());
    Shape(PrimitiveType::Sphere, {0, 0, -8}, wood);   // 2 away: large
    Shape(PrimitiveType::Sphere, {0, 0, 190}, wood);  // 200 away: a dot
    Shape(PrimitiveType::Sphere, {0, 0, 190}, paint)->SetActive(false);
    const FramePlan& plan = Plan();
    // Both visible spheres are wood, so it is the different mesh that keeps them in two batches.
    // The inactive one adds none.
    ASSERT_EQ(plan.batches.size(), 2u);
    std::vector<const engine::Mesh*> meshes{plan.batches[0].mesh, plan.batches[1].mesh};
    // The order of the two batches is left open. The far sphere must use the last mesh of the
    // list, the simplest one.
    EXPECT_THAT(meshes,
                testing::UnorderedElementsAre(sphere.get(), sphere->GetLods().back().mesh.get()));
    EXPECT_LT(sphere->GetLods().back().mesh->GetTriangles().size(),
              sphere->GetTriangles().size() / 4);
}

TEST_F(FrameBuilderTest, HeadlessFramesNeedNoDisplay) {
    Shape(PrimitiveType::Cube, {0, 0, 0}, wood);
    Frames(3);
    // The cast holds because the headless fixture runs on the null backend. It counts frames but
    // has no pixels, so a capture reports failure and leaves the image empty.
    auto& backend = static_cast<engine::NullRenderBackend&>(GetRender().GetBackend());
    EXPECT_EQ(backend.GetFramesDrawn(), 3);
    engine::PixelImage image;
    EXPECT_FALSE(GetRender().CaptureFrame(image));
    EXPECT_TRUE(image.IsEmpty());
}

}  // namespace
