/*
 * Checks when mesh renderers share a material and when one gets a copy of its own. The fixture
 * hands one green material to two cube renderers. Calling material() makes a renderer's copy the
 * first time, while sharedMaterial() just reports what is in use, so the tests mix the two, change
 * colours and see whom the change reaches. The last test follows the colours into the frame plan.
 */
#include "RenderTestSupport.h"
#include "engine/object/Objects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;

namespace {

class MaterialTest : public render_test::HeadlessRenderTest {
protected:
    // The material must exist before the body runs, since MakeRenderer hands it to each renderer.
    MaterialTest() : shared(Material::Create("Crate", engine::ShaderKind::Lit, Color::Green)) {
        first = MakeRenderer();
        second = MakeRenderer();
    }

    MeshRenderer* MakeRenderer() {
        auto* renderer = engine::CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        return renderer;
    }

    std::shared_ptr<Material> shared;
    MeshRenderer* first;
    MeshRenderer* second;
};

TEST_F(MaterialTest, MaterialIsARenderersOwnCopyMadeOnFirstUse) {
    EXPECT_EQ(first->sharedMaterial(), shared);

    Material& own = first->material();
    own.SetColor(Color::Red);

    EXPECT_EQ(&first->material(), &own) << "made once";
    EXPECT_EQ(first->sharedMaterial().get(), &own) << "and in use from then on";
    EXPECT_EQ(own.GetName(), "Crate (Instance)");
    EXPECT_EQ(shared->GetColor(), Color::Green) << "the shared material is untouched";
    EXPECT_EQ(second->sharedMaterial(), shared);
}

TEST_F(MaterialTest, ChangingTheSharedMaterialReachesEveryRendererStillSharingIt) {
    // Called for its side effect: the copy is taken while the shared material is still green.
    first->material();
    shared->SetColor(Color::Blue);
    EXPECT_EQ(second->sharedMaterial()->GetColor(), Color::Blue);
    EXPECT_EQ(first->material().GetColor(), Color::Green) << "copied before the change";
}

TEST_F(MaterialTest, SettingASharedMaterialDropsTheOwnCopy) {
    first->material().SetColor(Color::Red);
    first->SetSharedMaterial(shared);
    EXPECT_EQ(first->sharedMaterial(), shared);
    first->material().SetColor(Color::Yellow);
    EXPECT_EQ(shared->GetColor(), Color::Green) << "a fresh copy again";
}

TEST_F(MaterialTest, AnInstantiatedRendererSharesUntilItMakesItsOwn) {
    first->material().SetColor(Color::Red);
    // The new renderer shares the red copy that the first one made, not the fixture's green
    // material.
    auto* copy = engine::Instantiate(*first);
    EXPECT_EQ(copy->sharedMaterial(), first->sharedMaterial());
    // The material in use is already a copy, but it belongs to the first renderer, so this call
    // makes another.
    copy->material().SetColor(Color::Cyan);
    EXPECT_EQ(first->material().GetColor(), Color::Red);
}

TEST_F(MaterialTest, RenderersDrawWithTheirMaterialsColour) {
    first->material().SetColor(Color::Red);
    Frames(1);
    // The reference stays in use after the next frame, which fills the same plan anew.
    const engine::FramePlan& plan = GetRender().GetLastPlan();
    EXPECT_TRUE(plan.cameras.empty()) << "no camera in this scene";

    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    Frames(1);
    std::vector<Color> colors;
    for (const engine::InstanceData& instance : plan.instances) {
        colors.emplace_back(instance.color);
    }
    // Red is the first renderer's copy and green the shared material; the order of instances does
    // not matter.
    EXPECT_THAT(colors, testing::UnorderedElementsAre(Color::Red, Color::Green));
}

}  // namespace
