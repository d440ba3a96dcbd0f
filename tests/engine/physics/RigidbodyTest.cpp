/*
 * Runs rigidbodies through simulated time and checks where they end up, which contacts they report
 * and when they sleep. The fixture tests build a small scene, set up the body before the first
 * step, let time pass and compare with a height or speed worked out by hand. Waiting times matter:
 * a check on a sleeping body means something only once the body has settled, so sleep is asserted
 * before anything is built on it. The determinism test does without the fixture and compares two
 * separate engines float by float.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/time/Clock.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using testing_support::CallLog;

// Keeps what the first collision enter said.
class FirstContact : public engine::Behaviour {
    ENGINE_COMPONENT(FirstContact, "Tests.FirstContact")
public:
    // A further enter would overwrite both fields, so the reader must make sure there was only
    // one. Without contact points the normal stays zero.
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.GetContactCount() > 0) {
            up = collision.GetContact(0).normal;
        }
        other = collision.GetRigidbody();
    }
    Vector3 up{};
    // Stays null when the object met has no rigidbody, as with a static ground.
    Rigidbody* other = nullptr;
};

class RigidbodyTest : public PhysicsTest {
protected:
    CallLog log;
};

TEST_F(RigidbodyTest, BallDroppedOnABoxComesToRestOnIt) {
    StaticBox("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0.3f, 3, -0.2f});
    auto* body = ball->GetComponent<Rigidbody>();
    Seconds(4.0f);
    const Vector3 position = ball->GetTransform()->GetPosition();
    // The top of the ground at 0.5 plus the radius of 0.5. The sideways checks below make sure
    // that landing does not push the ball off its line.
    EXPECT_NEAR(position.y, 1.0f, 0.02f);
    EXPECT_NEAR(position.x, 0.3f, 0.01f);
    EXPECT_NEAR(position.z, -0.2f, 0.01f);
    EXPECT_LT(glm::length(body->GetVelocity()), 0.05f);
    // Compared exactly: the body and its transform must hold the same pose, not merely close ones.
    EXPECT_EQ(body->GetPosition(), position);
    Seconds(3.0f);
    EXPECT_TRUE(body->IsSleeping());
    // Waking takes effect at once; no frame runs before the next check.
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, LandingIsOneCollisionEnterWithAnUpwardNormal) {
    StaticBox("ground", {0, 0, 0}, {10, 1, 10});
    // The rigidbody sits on a parent; its collider is on a child and its log on both.
    GameObject* crate = GameObject::Create("crate");
    crate->GetTransform()->SetPosition({0, 2, 0});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<ContactLog>(&log, "crate");
    // The shell is placed at the crate's height before it is parented and has to keep that world
    // pose. Its centre then coincides with the crate's, which is why the crate itself comes to
    // rest at 0.5 + 0.5 = 1.0.
    GameObject* shell = StaticBox("shell", {0, 2, 0}, {1, 1, 1});
    shell->GetTransform()->SetParent(crate->GetTransform());
    auto* normal = shell->AddComponent<FirstContact>();
    Seconds(2.0f);
    EXPECT_EQ(log.Count("crate.CollisionEnter(ground)"), 1);
    EXPECT_GT(log.Count("crate.CollisionStay(ground)"), 10);
    EXPECT_EQ(log.Count("crate.CollisionExit(ground)"), 0);
    // The normal points from the other object towards the one that hears the callback, so ground
    // under the shell gives +y.
    EXPECT_NEAR(normal->up.y, 1.0f, 1e-3f);
    EXPECT_EQ(normal->other, nullptr);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 1.0f, 0.02f);
    // Once the crate sleeps the stays pause; the contact goes on.
    Seconds(3.0f);
    ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    // The count is taken only after the sleep is confirmed; a crate still awake would go on adding
    // stays.
    const long stays = log.Count("crate.CollisionStay(ground)");
    Seconds(1.0f);
    EXPECT_EQ(log.Count("crate.CollisionStay(ground)"), stays);
    EXPECT_EQ(log.Count("crate.CollisionExit(ground)"), 0);
}

// While everything sleeps the contacts are not read again, yet what changes is still heard: a
// listener added to a sleeping ball hears its contact enter, and ignoring the layers ends it.
TEST_F(RigidbodyTest, ContactsOfASleepingBallFollowANewListenerAndALayerChange) {
    constexpr int kBallLayer = 9;
    constexpr int kGroundLayer = 13;
    StaticBox("ground", {0, 0, 0}, {10, 1, 10})->SetLayer(kGroundLayer);
    GameObject* ball = Ball("ball", {0, 1.5f, 0});
    ball->SetLayer(kBallLayer);
    // Long enough for the ball to land, settle and fall asleep with nobody listening, so the log
    // added below has missed the real landing.
    Seconds(7.0f);
    ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    ball->AddComponent<ContactLog>(&log, "ball");
    Seconds(0.5f);
    EXPECT_EQ(log.Count("ball.CollisionEnter(ground)"), 1);
    // The late enter must not wake the ball, or stays would follow it within the half second.
    EXPECT_EQ(log.Count("ball.CollisionStay(ground)"), 0);
    Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer);
    Seconds(0.1f);
    EXPECT_EQ(log.Count("ball.CollisionExit(ground)"), 1);
}

TEST_F(RigidbodyTest, BallRestsOnATriangleMeshFloor) {
    // The corners of both triangles are ordered so that their normals point up: for 0, 2, 1 the
    // cross product of the two edges from corner 0 is (0, 100, 0).
    auto floor = std::make_shared<engine::CollisionMesh>(
        std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<engine::MeshCollider>()->SetMesh(floor);
    // With x equal to z the ball comes down right on the diagonal the two triangles share. The
    // mesh lies at y = 0 without thickness, so the ball rests at its radius, 0.5.
    GameObject* ball = Ball("ball", {1, 2, 1});
    Seconds(3.0f);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.02f);
}

// A change made to a dynamic ball before its first step, and whether the ball still falls
// afterwards.
struct Setting {
    const char* name;
    std::function<void(Rigidbody&)> apply;
    bool falls;
};

class RigidbodySettingTest : public PhysicsTest, public testing::WithParamInterface<Setting> {};

TEST_P(RigidbodySettingTest, DecidesWhetherTheBodyFalls) {
    GameObject* ball = Ball("ball", {0, 5, 0});
    GetParam().apply(*ball->GetComponent<Rigidbody>());
    Seconds(0.5f);
    const float fallen = 5.0f - ball->GetTransform()->GetPosition().y;
    if (GetParam().falls) {
        // Free fall over 0.5 s is 1.226. Stepping 25 times with the speed updated first would give
        // 9.81 * 0.0004 * 325 = 1.275, which the tolerance of 0.1 allows for.
        EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);
    } else {
        // Exact on purpose: a body that must not fall may not drift even by a rounding error.
        EXPECT_EQ(fallen, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RigidbodySettingTest,
    testing::Values(
        Setting{"Plain", [](Rigidbody&) {}, true},
        Setting{"NoGravity", [](Rigidbody& b) { b.SetUseGravity(false); }, false},
        Setting{"FrozenHeight",
                [](Rigidbody& b) { b.SetConstraints(RigidbodyConstraints::FreezePositionY); },
                false},
        Setting{"FrozenRotationOnly", [](Rigidbody& b) { b.SetFreezeRotation(true); }, true},
        Setting{"Kinematic", [](Rigidbody& b) { b.SetKinematic(true); }, false},
        Setting{"KinematicAndBack",
                [](Rigidbody& b) {
                    // Going kinematic and back before any step must leave an ordinary falling
                    // body.
                    b.SetKinematic(true);
                    b.SetKinematic(false);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A push given once before a single step, and the velocity expected after it.
struct Push {
    ForceMode mode;
    Vector3 amount;
    Vector3 velocityAfterOneStep;
};

class RigidbodyForceTest : public PhysicsTest, public testing::WithParamInterface<Push> {};

TEST_P(RigidbodyForceTest, GivesTheVelocityItsModeAsks) {
    auto* body = Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
    // Without this, gravity would add 9.81 * 0.02 = 0.196 downwards and spoil the length check.
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    // Force is divided by the mass and multiplied by the step: 100 / 2 * 0.02 = 1. Acceleration
    // skips the mass: 50 * 0.02 = 1. Impulse skips the step: 2 / 2 = 1. VelocityChange skips both
    // and gives 2.
    body->AddForce(GetParam().amount, GetParam().mode);
    Frames(1);
    const Vector3 velocity = body->GetVelocity();
    EXPECT_NEAR(velocity.x, GetParam().velocityAfterOneStep.x, 1e-5f);
    // The length catches any velocity on y or z, which the check of x alone would miss.
    EXPECT_NEAR(glm::length(velocity), glm::length(GetParam().velocityAfterOneStep), 1e-5f);
}

// Mass 2, one 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceTest,
                         testing::Values(Push{ForceMode::Force, {100, 0, 0}, {1, 0, 0}},
                                         Push{ForceMode::Acceleration, {50, 0, 0}, {1, 0, 0}},
                                         Push{ForceMode::Impulse, {2, 0, 0}, {1, 0, 0}},
                                         Push{ForceMode::VelocityChange, {2, 0, 0}, {2, 0, 0}}));

// Moves a kinematic body by MovePosition in every fixed step, as the pourer box is moved.
class Conveyor : public engine::Behaviour {
    ENGINE_COMPONENT(Conveyor, "Tests.Conveyor")
public:
    void FixedUpdate() override {
        // 0.04 in each step of 0.02 s is a speed of 2 per second. The target starts at the origin,
        // so the moved object has to start there too.
        target.x += 0.04f;
        GetComponent<Rigidbody>()->MovePosition(target);
    }
    Vector3 target{};
};

TEST_F(RigidbodyTest, KinematicBodyMovedWithinTheStepPushesWhatIsInItsWay) {
    GameObject* pusher = StaticBox("pusher", {0, 0, 0}, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    pusher->AddComponent<Conveyor>();
    GameObject* ball = Ball("ball", {1.5f, 0, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Seconds(1.0f);
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 2.0f, 1e-4f);
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 2.45f);
    // The ball must take on the pusher's speed of 2, so the move has to act as motion through the
    // step and not as a jump from place to place.
    EXPECT_GT(ball->GetComponent<Rigidbody>()->GetVelocity().x, 1.9f);
}

TEST_F(RigidbodyTest, BodiesOnAKinematicPlatformSleepUntilItMoves) {
    GameObject* platform = StaticBox("platform", {0, 0, 0}, {4, 1, 4});
    auto* lift = platform->AddComponent<Rigidbody>();
    lift->SetKinematic(true);
    auto* ball = Ball("ball", {0, 1.2f, 0})->GetComponent<Rigidbody>();
    // The platform rests 2 s after its last move, the ball 2 s after that.
    Seconds(5.0f);
    EXPECT_TRUE(ball->IsSleeping());
    // A rise of 0.02 is enough to wake the ball within one frame; it then settles at 0.52 + 0.5 =
    // 1.02.
    lift->MovePosition({0, 0.02f, 0});
    Frames(1);
    EXPECT_FALSE(ball->IsSleeping());
    Seconds(1.0f);
    EXPECT_NEAR(ball->GetPosition().y, 1.02f, 0.01f);
}

TEST_F(RigidbodyTest, MovedTransformCarriesAKinematicChildAlong) {
    GameObject* tray = GameObject::Create("tray");
    GameObject* cup = StaticBox("cup", {0, 0, 0}, {1, 1, 1});
    cup->AddComponent<Rigidbody>()->SetKinematic(true);
    cup->GetTransform()->SetParent(tray->GetTransform());
    // Lets the engine take in the cup at its first place, so that the move below is a change to a
    // body already known.
    Frames(1);
    tray->GetTransform()->SetPosition({0, 0, 4});
    Frames(1);
    EXPECT_EQ(cup->GetComponent<Rigidbody>()->GetPosition(), Vector3(0, 0, 4));
    // The collider has to move along with the body; reading the body's position alone would not
    // show that.
    EXPECT_TRUE(engine::Physics::CheckBox({0, 0, 4}, {0.1f, 0.1f, 0.1f}));
}

TEST_F(RigidbodyTest, ColliderStaysAsAStaticOneWhenItsRigidbodyGoes) {
    GameObject* crate = StaticBox("crate", {0, 5, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    Seconds(0.5f);
    // The rigidbody is gone at once, in the middle of the fall, so the height read next is the one
    // the crate must keep.
    engine::DestroyImmediate(crate->GetComponent<Rigidbody>());
    const float height = crate->GetTransform()->GetPosition().y;
    Seconds(0.5f);
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, height);
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, height + 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), crate);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(crate->GetComponent<engine::Collider>()->GetAttachedRigidbody(), nullptr);
}

// Pours pieces into an open box in a fresh engine and returns every pose afterwards.
std::vector<float> PourAndRead() {
    // A local engine with its own clock of 0.02 s a frame: each call starts from nothing, and its
    // world ends with the function.
    engine::Engine engine(engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    engine.AddSystem<engine::PhysicsWorld>();
    StaticBox("floor", {0, -0.5f, 0}, {4, 1, 4});
    StaticBox("wallA", {2.25f, 1, 0}, {0.5f, 3, 4});
    StaticBox("wallB", {-2.25f, 1, 0}, {0.5f, 3, 4});
    StaticBox("wallC", {0, 1, 2.25f}, {4, 3, 0.5f});
    StaticBox("wallD", {0, 1, -2.25f}, {4, 3, 0.5f});
    std::vector<GameObject*> pieces;
    for (int frame = 0; frame < 200; ++frame) {
        // One piece every fourth frame: the fortieth comes at frame 156, which leaves the last
        // ones 44 steps to fall, counting that frame.
        if (frame % 4 == 0 && pieces.size() < 40) {
            // Runs through seven places from -0.3 to 0.3, so that pieces land off centre and
            // jostle instead of stacking up.
            const float x = 0.1f * static_cast<float>(pieces.size() % 7) - 0.3f;
            GameObject* piece = pieces.size() % 2
                                    ? Ball("ball", {x, 3, 0}, 0.15f)
                                    : StaticBox("cube", {x, 3, 0.05f}, {0.3f, 0.3f, 0.3f});
            // Ball has already added a rigidbody, so only the cubes come in here and only they get
            // a starting velocity.
            if (!piece->GetComponent<Rigidbody>()) {
                piece->AddComponent<Rigidbody>()->SetVelocity({0, -1, 0.5f});
            }
            pieces.push_back(piece);
        }
        engine.RunFrame();
    }
    std::vector<float> poses;
    for (GameObject* piece : pieces) {
        const Vector3 p = piece->GetTransform()->GetPosition();
        const engine::Quaternion q = piece->GetTransform()->GetRotation();
        // Seven floats for each piece, position first; the determinism test steps through the
        // result by that stride.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

TEST(RigidbodyDeterminismTest, SameSceneSteppedTwiceGivesTheSamePoses) {
    const std::vector<float> first = PourAndRead();
    const std::vector<float> second = PourAndRead();
    ASSERT_EQ(first.size(), 40u * 7u);
    // Equality without tolerance: any difference in stepping or contact order between the runs
    // would show up here.
    EXPECT_EQ(first, second);
    // Everything poured stayed in the box.
    for (std::size_t i = 0; i < first.size(); i += 7) {
        // The inner faces of the walls are at 2.25 - 0.25 = 2 and the top of the floor is at 0, so
        // these limits are the inside of the box.
        EXPECT_LT(std::fabs(first[i]), 2.0f);
        EXPECT_GT(first[i + 1], 0.0f);
        EXPECT_LT(std::fabs(first[i + 2]), 2.0f);
    }
}

}  // namespace
}  // namespace physics_test
