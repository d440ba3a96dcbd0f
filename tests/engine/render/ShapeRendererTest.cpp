/*
 * Checks the geometry that lines and sprites turn into, read from the batch that a headless frame
 * plans. The fixture sets up a camera, a test adds one renderer, and OnlyBatch runs a frame and
 * hands back its batch. In a line's mesh the normals hold offsets from the centre line to the
 * edge, so their length is half the width there.
 */
#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

class ShapeRendererTest : public render_test::HeadlessRenderTest {
protected:
    ShapeRendererTest() {
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
    }

    // The batch belongs to the last plan, so use it before the next frame. A wrong count is
    // reported without stopping the test; with no batch at all, at() throws.
    const engine::DrawBatch& OnlyBatch() {
        Frames(1);
        const engine::FramePlan& plan = GetRender().GetLastPlan();
        EXPECT_EQ(plan.batches.size(), 1u);
        return plan.batches.at(0);
    }
};

TEST_F(ShapeRendererTest, ALineIsARibbonOfTwoVerticesPerPoint) {
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetWidth(0.2f, 0.4f);
    line->SetColors(Color::Red, Color::Blue);
    const engine::DrawBatch& batch = OnlyBatch();
    EXPECT_EQ(batch.mode, engine::VertexMode::Line);
    EXPECT_EQ(batch.mesh->GetVertexCount(), 6u);
    // Two segments of two triangles each, with three indices per triangle.
    EXPECT_EQ(batch.mesh->GetTriangles().size(), 12u);
    EXPECT_FLOAT_EQ(engine::Magnitude(batch.mesh->GetNormals()[0]), 0.1f) << "half the width";
    // Vertex 5 is the second of the last point's pair, so it has the end colour.
    EXPECT_EQ(batch.mesh->GetColors()[5], Color::Blue);

    line->SetLoop(true);
    // Closing the loop repeats the first point, which makes four pairs.
    EXPECT_EQ(OnlyBatch().mesh->GetVertexCount(), 8u);
}

TEST_F(ShapeRendererTest, AWidthCurveSetsTheWidthByTheShareOfTheLengthCovered) {
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // The points lie at 0, 3 and 4 along a line of length 4, or shares of 0, 0.75 and 1. They meet
    // the curve's keys exactly, so the half widths are 0.1, 0.5 and 0.3.
    line->SetWidthCurve(engine::AnimationCurve({{0.0f, 0.2f}, {0.75f, 1.0f}, {1.0f, 0.6f}}));
    const std::vector<Vector3>& halves = OnlyBatch().mesh->GetNormals();
    ASSERT_EQ(halves.size(), 6u);
    const float expected[] = {0.1f, 0.5f, 0.3f};
    for (std::size_t point = 0; point < 3; ++point) {
        EXPECT_NEAR(engine::Magnitude(halves[2 * point]), expected[point], 1e-5f) << point;
    }
    EXPECT_NEAR(line->GetBounds().size().y, 1.0f, 1e-5f) << "the widest point";

    // An empty curve brings back the plain width, here the default of 0.1.
    line->SetWidthCurve({});
    EXPECT_NEAR(engine::Magnitude(OnlyBatch().mesh->GetNormals()[2]), 0.05f, 1e-5f);
}

TEST_F(ShapeRendererTest, ALineNeedsTwoPoints) {
    // One point makes no segment, so nothing is drawn although the fixture has a camera.
    GameObject::Create("Line")->AddComponent<engine::LineRenderer>()->SetPositions({{0, 0, 0}});
    Frames(1);
    EXPECT_TRUE(GetRender().GetLastPlan().batches.empty());
}

TEST_F(ShapeRendererTest, ASpriteIsSizedByItsPixelsAndPivot) {
    auto texture = engine::Texture::Create(256, 128);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    // 128 x 64 pixels at 64 per unit make 2 x 1 units, and the pivot at (0, 0) puts the lower
    // corner on the object, so the sprite covers (1, 1) to (3, 2).
    sprite->rect = {128, 0, 128, 64};
    sprite->pivot = {0, 0};
    sprite->pixelsPerUnit = 64;
    GameObject* object = GameObject::Create("Sprite");
    object->GetTransform()->SetPosition({1, 1, 0});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetColor(Color::Yellow);

    EXPECT_EQ(renderer->GetBounds().min(), Vector3(1, 1, 0));
    EXPECT_EQ(renderer->GetBounds().max(), Vector3(3, 2, 0));
    const engine::DrawBatch& batch = OnlyBatch();
    EXPECT_EQ(batch.texture, texture.get());
    // UVs are shares of the whole texture: 128 / 256 is 0.5 at the left edge, and 64 / 128 is 0.5
    // at the top.
    EXPECT_EQ(batch.mesh->GetUv()[0], engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(batch.mesh->GetUv()[2], engine::Vector2(1.0f, 0.5f));
    const auto& plan = GetRender().GetLastPlan();
    // The tint travels with the instance.
    EXPECT_EQ(Color(plan.instances[0].color), Color::Yellow);
}

}  // namespace
