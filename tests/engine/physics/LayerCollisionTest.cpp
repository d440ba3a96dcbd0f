/*
 * Checks that ignoring a pair of layers stops contacts between objects on them, for solid and
 * trigger grounds, and that it also reaches pairs already touching. The balls have radius 0.5 and
 * start at y 1.5 over a box whose top is at 0.5, so a ball that is held rests at 1.0, while one
 * let through is well below -1 after a second.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using testing_support::CallLog;

constexpr int kPieceLayer = 9;
constexpr int kShelfLayer = 13;

class LayerCollisionTest : public PhysicsTest {
protected:
    CallLog log;
};

class LayerGroundTest : public LayerCollisionTest, public testing::WithParamInterface<bool> {};

// The ground is solid or a trigger (the parameter); the ball's layer decides whether it is met.
TEST_P(LayerGroundTest, IgnoredLayerPairsNeitherCollideNorReport) {
    const bool trigger = GetParam();
    GameObject* ground = StaticBox("ground", {0, 0, 0}, {10, 1, 10}, trigger);
    ground->SetLayer(kShelfLayer);
    ground->AddComponent<ContactLog>(&log, "ground");
    Physics::IgnoreLayerCollision(kPieceLayer, kShelfLayer);
    // Asked in the opposite order from the call above: the setting belongs to the pair, not to a
    // direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kShelfLayer, kPieceLayer));
    GameObject* ignored = Ball("ignored", {-2, 1.5f, 0});
    ignored->SetLayer(kPieceLayer);
    Ball("met", {2, 1.5f, 0});
    Seconds(1.0f);
    EXPECT_EQ(
        log.Count(trigger ? "ground.TriggerEnter(ignored)" : "ground.CollisionEnter(ignored)"), 0);
    // The ball left on its initial layer shows that the ground does report, so the zero above is
    // not just a silent log.
    EXPECT_EQ(log.Count(trigger ? "ground.TriggerEnter(met)" : "ground.CollisionEnter(met)"), 1);
    EXPECT_LT(ignored->GetTransform()->GetPosition().y, -1.0f);
}

TEST_F(LayerCollisionTest, ChangingTheMatrixAppliesToPairsAlreadyTouching) {
    StaticBox("ground", {0, 0, 0}, {10, 1, 10})->SetLayer(kShelfLayer);
    GameObject* ball = Ball("ball", {0, 1.5f, 0});
    ball->SetLayer(kPieceLayer);
    Seconds(1.0f);
    ASSERT_NEAR(ball->GetTransform()->GetPosition().y, 1.0f, 0.02f);
    Physics::IgnoreLayerCollision(kPieceLayer, kShelfLayer);
    Seconds(1.0f);
    EXPECT_LT(ball->GetTransform()->GetPosition().y, -1.0f);
}

TEST_F(LayerCollisionTest, MovingAnObjectToAnIgnoredLayerLetsGo) {
    StaticBox("ground", {0, 0, 0}, {10, 1, 10})->SetLayer(kShelfLayer);
    Physics::IgnoreLayerCollision(kPieceLayer, kShelfLayer);
    GameObject* ball = Ball("ball", {0, 1.5f, 0});
    Seconds(1.0f);
    ASSERT_NEAR(ball->GetTransform()->GetPosition().y, 1.0f, 0.02f);
    // Only the layer changes here; the pair was ignored before the ball existed.
    ball->SetLayer(kPieceLayer);
    Seconds(1.0f);
    EXPECT_LT(ball->GetTransform()->GetPosition().y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, LayerGroundTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

}  // namespace
}  // namespace physics_test
