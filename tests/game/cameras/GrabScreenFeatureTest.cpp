/*
 * Loads a grab-screen feature from a test config, attaches it to a render system with a null
 * backend, and reads the frame plan left by one rendered frame. The plan lists the steps of each
 * camera, so the order of grab and draw can be checked without comparing pixels.
 */
#include "game/cameras/GrabScreenFeature.h"

#include <algorithm>

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/resource/Resources.h"
#include "game/cameras/CamerasTypes.h"
#include "support/EngineTest.h"
#include "support/SourcePath.h"

namespace {

using engine::PassStep;

class GrabScreenFeatureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Types are registered and the root folder set before the test body runs, because the
        // config is looked up by the relative path "Configs/GrabScreen" under that root.
        RegisterCamerasTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(testing_support::SourcePath(__FILE__).parent_path() /
                                         "fixtures" / "resources");
    }

    static engine::GameObject* CubeOnLayer(int layer, const engine::Vector3& position) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        cube->SetLayer(layer);
        cube->GetTransform()->SetPosition(position);
        cube->AddComponent<engine::MeshFilter>(
            engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
        cube->AddComponent<engine::MeshRenderer>();
        return cube;
    }
};

TEST_F(GrabScreenFeatureTest, EveryCameraGrabsTheScreenThenDrawsTheFeatureLayersOverIt) {
    engine::RenderSystem& render =
        GetEngine().AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>());
    const std::shared_ptr<GrabScreenFeature> feature =
        engine::Resources::Load<GrabScreenFeature>("Configs/GrabScreen");
    ASSERT_NE(feature, nullptr);
    feature->Create(render);

    engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    CubeOnLayer(0, {-1, 0, 0});
    CubeOnLayer(9, {1, 0, 0});
    // The plan describes a frame that has run, so camera and cubes must exist before this call.
    Frames(1);

    const engine::FramePlan& plan = render.GetLastPlan();
    ASSERT_EQ(plan.cameras.size(), 1u);
    const std::vector<PassStep>& steps = plan.cameras[0].steps;
    const auto grab = std::find_if(steps.begin(), steps.end(), [](const PassStep& step) {
        return step.kind == PassStep::Kind::Grab;
    });
    ASSERT_NE(grab, steps.end());
    EXPECT_EQ(grab->textureName, "_ItemGlass");
    // Guards the two reads of grab + 1 below, which would go past the end if the grab were the
    // last step.
    ASSERT_NE(grab + 1, steps.end());
    EXPECT_EQ((grab + 1)->kind, PassStep::Kind::Draw);
    // Two cubes stand in the scene, on layers 0 and 9, yet the step right after the grab holds a
    // single batch.
    EXPECT_EQ((grab + 1)->batchCount, 1u);
}

}  // namespace
