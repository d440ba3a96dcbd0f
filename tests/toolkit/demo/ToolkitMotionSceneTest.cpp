#include <cmath>

#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "toolkit/demo/MotionDemo.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/patterns/Pattern.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/types/GameplayTypes.h"

namespace {

using engine::GameObject;

// The shipped demo scene of the motion kits, played headless.
class ToolkitMotionSceneTest : public testing_support::EngineTest {
protected:
    ToolkitMotionSceneTest() {
        GetEngine().AddSystem<engine::PhysicsWorld>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvGameplay::RegisterGameplayTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    }

    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f))); }
};

TEST_F(ToolkitMotionSceneTest, RunsHeadlessWithEveryKitMoving) {
    engine::ScopedLogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("ToolkitMotion"));
    Frames(2);
    auto* spline = GameObject::Find("Path")->GetComponent<QvGameplay::Spline>();
    ASSERT_NE(spline, nullptr);
    EXPECT_TRUE(spline->GetLoop());

    // The drawer traced the loop and the placer set four posts on it.
    auto* line = GameObject::Find("Path/LineRender")->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->GetPositionCount(), 101u);
    EXPECT_LT(engine::Distance(line->GetPositions().front(), line->GetPositions().back()), 1e-3f);
    engine::Transform* posts = GameObject::Find("Path/Posts")->GetTransform();
    ASSERT_EQ(posts->GetChildCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector3 at = posts->GetChild(i)->GetPosition();
        EXPECT_NEAR(engine::Magnitude(at), 5.0f, 0.05f) << "post " << i;
    }

    GameObject* rider = GameObject::Find("Rider");
    auto* gate = GameObject::Find("Gate")->GetComponent<QvGameplay::MotionDemoGate>();
    EXPECT_EQ(gate->Passes(), 0);
    GameObject* ball = GameObject::Find("Bobber/Ball");
    GameObject* leader = GameObject::Find("Leader");
    const engine::Vector3 leaderStart = leader->GetTransform()->GetPosition();
    const float ballStart = ball->GetTransform()->GetLocalPosition().y;
    Seconds(2.0f);

    // A quarter of the way round the loop, facing along it.
    const engine::Vector3 riding = rider->GetTransform()->GetPosition();
    EXPECT_NEAR(engine::Magnitude(riding), 5.0f, 0.1f);
    EXPECT_NEAR(riding.z, 5.0f, 0.2f);
    EXPECT_LT(rider->GetTransform()->GetForward().x, -0.9f);
    // On the way it passed the gate: the trigger handed the rider's collider to the gate, and
    // its fixed text, through the propagator, to the gate again.
    EXPECT_EQ(gate->Passes(), 1);
    EXPECT_EQ(gate->LastVisitor(), rider);
    EXPECT_EQ(gate->LastMessage(), "Rider passed");
    // The pattern moved the ball up and drew its two legs.
    EXPECT_GT(ball->GetTransform()->GetLocalPosition().y, ballStart);
    EXPECT_EQ(ball->GetComponentsInChildren<engine::LineRenderer>().size(), 2u);

    // The leader walks, then rests, and its flock follows without leaving the ground.
    auto* walker = leader->GetComponent<QvGameplay::MotionDemoLeader>();
    EXPECT_TRUE(walker->Machine().IsState(QvGameplay::MotionDemoLeader::State::WALKING));
    EXPECT_GT(engine::Distance(leader->GetTransform()->GetPosition(), leaderStart), 1.0f);
    Seconds(1.5f);
    EXPECT_TRUE(walker->Machine().IsState(QvGameplay::MotionDemoLeader::State::RESTING));
    auto* lead = leader->GetComponent<QvGameplay::FlockLead>();
    EXPECT_EQ(lead->SizeOfFlock(), 3);
    for (const char* name : {"Flock/Follower1", "Flock/Follower2", "Flock/Follower3"}) {
        const engine::Vector3 at = GameObject::Find(name)->GetTransform()->GetPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << name;
        EXPECT_EQ(at.y, 0.0f) << name;
        EXPECT_LT(engine::Distance(at, leader->GetTransform()->GetPosition()), 8.0f) << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
