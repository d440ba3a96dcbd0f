/*
 * Checks the tweens that write to transforms, sprites, materials and renderers, and above all
 * which space or which material they write to. The tweened object hangs under a parent that is
 * moved, turned and scaled, so local and world results differ and a mix-up shows. Most tweens last
 * 0.4 s at 0.2 s a frame: the first step, run by Start, is at half way, the second is at the end,
 * and one more frame or two bring the finish.
 */
#include <memory>
#include <vector>

#include "RoutineTest.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace {

using engine::Color;
using engine::Vector3;
using QvGameplay::CoroutineUtils;
using Ease = QvGameplay::QvEase::Type;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// Exactly half way from kRed to kBlue. One half has an exact float form, so the tests can compare
// with plain equality.
constexpr Color kPurple{0.5f, 0.0f, 0.5f, 1.0f};

// Frames of 0.2 s; a tweened child under a parent placed away from the origin.
class TargetTweensTest : public toolkit_test::RoutineTest {
protected:
    void SetUp() override {
        // The base creates the object and the host and runs a frame; TweenedTransform has nothing
        // to return before that.
        RoutineTest::SetUp();
        m_parent = engine::GameObject::Create("Parent")->GetTransform();
        m_parent->SetPosition({0.0f, 5.0f, 0.0f});
        m_parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        m_parent->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
        // Passing false leaves the child's local values as they are instead of adjusting them to
        // hold its world pose. The local half turn of 45 degrees tested below relies on the child
        // starting unturned within its parent.
        TweenedTransform()->SetParent(m_parent, false);
    }
    // Compares by the angle between the two rotations, since different Euler angles or quaternion
    // signs can stand for the same one.
    static float AngleTo(const engine::Quaternion& rotation, Vector3 euler) {
        return engine::Angle(rotation, engine::Euler(euler.x, euler.y, euler.z));
    }

    engine::Transform* m_parent = nullptr;
};

// Progress is 0.5, 1.0 and 1.5, the last left unclamped by the final argument. The closing step
// then writes the exact target, so the overshoot does not stay on the object.
TEST_F(TargetTweensTest, ScaleToEasesTheLocalScaleAndEndsExactlyOnItsTarget) {
    std::vector<float> xs;
    Start(CoroutineUtils::ScaleTo(
        TweenedTransform(), {1.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 3.0f}, 0.4f, Ease::OUT_BACK,
        [&xs](Vector3 s) { xs.push_back(s.x); }, CountFinished(), false));
    EXPECT_EQ(TweenedTransform()->GetLocalScale().x, xs.front());
    Frames(2);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_GT(xs[0], 3.0f);  // the ease overshoots at half time
    EXPECT_GT(xs[2], 3.0f);  // and past the end without clamp
    EXPECT_EQ(m_finished, 0);
    Frames(1);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(TweenedTransform()->GetLocalScale(), Vector3(3.0f, 3.0f, 3.0f));
    // The local 3 times the parent's 2.
    EXPECT_NEAR(TweenedTransform()->GetLossyScale().x, 6.0f, 1e-4f);
}

TEST_F(TargetTweensTest, MoveToLocalMovesWithinTheParent) {
    std::vector<Vector3> values;
    Start(CoroutineUtils::MoveToLocal(
        TweenedTransform(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, 0.4f, Ease::LINEAR,
        [&values](Vector3 p) { values.push_back(p); }, CountFinished()));
    // Half way after the first step, measured in the parent's space: the parent's height of 5 does
    // not appear.
    EXPECT_EQ(TweenedTransform()->GetLocalPosition(), Vector3(0.0f, 0.0f, 1.0f));
    Frames(3);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(values.back(), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(TweenedTransform()->GetLocalPosition(), Vector3(0.0f, 0.0f, 2.0f));
    // Two local units along the parent's forward, which points along +x, at scale 2.
    const Vector3 world = TweenedTransform()->GetPosition();
    EXPECT_NEAR(world.x, 4.0f, 1e-4f);
    EXPECT_NEAR(world.y, 5.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
}

// Both turn to 90 degrees under a parent already turned by 90. The local one ends at 90 + 90 = 180
// in the world, while the world one ends at 90 - 90 = 0 within the parent.
TEST_F(TargetTweensTest, RotateToLocalTurnsWithinTheParentAndRotateToInTheWorld) {
    engine::Transform* sibling = engine::GameObject::Create("Sibling", m_parent)->GetTransform();
    int siblingFinished = 0;
    Start(CoroutineUtils::RotateToLocal(TweenedTransform(), {0.0f, 90.0f, 0.0f}, 0.4f, Ease::LINEAR,
                                        {}, CountFinished()));
    Start(CoroutineUtils::RotateTo(sibling, {0.0f, 90.0f, 0.0f}, 0.4f, Ease::LINEAR, {},
                                   [&siblingFinished] { ++siblingFinished; }));
    EXPECT_LT(AngleTo(TweenedTransform()->GetLocalRotation(), {0.0f, 45.0f, 0.0f}), 1e-2f);
    // Rotations need one frame fewer than the scale and move tweens of the same length.
    Frames(2);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(siblingFinished, 1);
    EXPECT_LT(AngleTo(TweenedTransform()->GetLocalRotation(), {0.0f, 90.0f, 0.0f}), 1e-2f);
    EXPECT_LT(AngleTo(TweenedTransform()->GetRotation(), {0.0f, 180.0f, 0.0f}), 1e-2f);
    EXPECT_LT(AngleTo(sibling->GetRotation(), {0.0f, 90.0f, 0.0f}), 1e-2f);
    EXPECT_LT(AngleTo(sibling->GetLocalRotation(), {0.0f, 0.0f, 0.0f}), 1e-2f);
}

TEST_F(TargetTweensTest, SpriteColourIsWrittenThenReported) {
    auto* sprite = m_object->AddComponent<engine::SpriteRenderer>();
    std::vector<Color> reported;
    Start(CoroutineUtils::LerpSpriteColour(
        engine::Ref<engine::SpriteRenderer>(sprite), kRed, kBlue, 0.4f, Ease::LINEAR,
        [&reported, sprite](Color c) {
            // The renderer must already hold the colour when the callback runs, so a callback may
            // read it back from there.
            EXPECT_EQ(sprite->GetColor(), c);
            reported.push_back(c);
        },
        CountFinished()));
    Frames(3);
    // The second blue comes from the step past the duration, where progress is clamped.
    EXPECT_EQ(reported, (std::vector<Color>{kPurple, kBlue, kBlue}));
    EXPECT_EQ(m_finished, 1);
}

// The tween writes to the material object itself, so a renderer that holds the same pointer shows
// the new colour without being told.
TEST_F(TargetTweensTest, MaterialColourReachesEveryoneSharingTheMaterial) {
    auto material = engine::Material::Create("Shared");
    auto* renderer = m_object->AddComponent<engine::MeshRenderer>(material);
    Start(CoroutineUtils::LerpMaterialColour(material, kRed, kBlue, 0.4f, Ease::LINEAR, {},
                                             CountFinished()));
    EXPECT_EQ(renderer->sharedMaterial()->GetColor(), kPurple);
    Frames(3);
    EXPECT_EQ(material->GetColor(), kBlue);
    EXPECT_EQ(m_finished, 1);
}

TEST_F(TargetTweensTest, RendererColourTweensTheRenderersOwnCopyTakenWhenMade) {
    auto shared = engine::Material::Create("Shared", engine::ShaderKind::Lit, engine::Color::White);
    auto* renderer = m_object->AddComponent<engine::MeshRenderer>(shared);
    engine::Routine tween =
        CoroutineUtils::LerpRendererColour(engine::Ref<engine::Renderer>(renderer), kRed, kBlue,
                                           0.4f, Ease::LINEAR, {}, CountFinished());
    // Read after the tween is made and before it starts: the renderer has already been given its
    // own material by then. Holding the pointer lets the test check that this very copy is the one
    // coloured.
    const std::shared_ptr<engine::Material> own = renderer->sharedMaterial();
    EXPECT_NE(own, shared);
    Start(std::move(tween));
    Frames(3);
    EXPECT_EQ(own->GetColor(), kBlue);
    // Others that use the shared material keep their colour.
    EXPECT_EQ(shared->GetColor(), engine::Color::White);
    EXPECT_EQ(m_finished, 1);
}

}  // namespace
