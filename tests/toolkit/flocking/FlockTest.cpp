/*
 * Checks how agents steer around a leader from three parts: the leader's own velocity, a pull
 * towards it and a push away from neighbours. The fixture puts a leader and a flock lead on one
 * object at the origin, and each agent reports its velocity to a recording receiver beside it.
 * Tests either ask for a force directly, which needs no frame, or run one frame and read what the
 * receiver was given. Distances are measured on the ground plane, so several agents stand at odd
 * heights to show that height is ignored.
 */
#include <cmath>

#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "support/EngineTest.h"
#include "toolkit/flocking/FlockAgent.h"
#include "toolkit/flocking/FlockLead.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QvGameplay::FlockAgent;
using QvGameplay::FlockLead;

class Leader final : public engine::Behaviour, public QvGameplay::IFlockLead {
    ENGINE_COMPONENT(Leader, "Tests.FlockLeader")
public:
    Vector3 GetVelocity() override { return velocity; }
    // The qualified name reaches the component's own transform; unqualified, the method would call
    // itself.
    engine::Transform* GetTransform() override { return Component::GetTransform(); }
    Vector3 velocity{};
};

class Receiver final : public engine::Behaviour, public QvGameplay::IFlockableAgent {
    ENGINE_COMPONENT(Receiver, "Tests.FlockReceiver")
public:
    void SetVelocity(const Vector3& v) override {
        velocity = v;
        ++calls;
    }
    Vector3 GetCurrentVelocity() override { return velocity; }
    Vector3 velocity{};
    // Tells an agent that was told to stand still from one that was told nothing, as the velocity
    // is zero in both cases.
    int calls = 0;
};

class FlockTest : public testing_support::EngineTest {
protected:
    FlockTest() {
        GameObject* object = GameObject::Create("Leader");
        leader = object->AddComponent<Leader>();
        lead = object->AddComponent<FlockLead>();
        lead->RegisterFlockable(leader);
    }

    FlockAgent* Agent(const Vector3& position) {
        GameObject* object = GameObject::Create("Agent");
        object->GetTransform()->SetPosition(position);
        auto* receiver = object->AddComponent<Receiver>();
        auto* agent = object->AddComponent<FlockAgent>();
        agent->RegisterFlockableAgent(receiver);
        agent->SetFlockLead(lead);
        // Pinned at 1 so that tests asking for a force straight after creation can expect exact
        // numbers.
        agent->m_personalSpaceWeighting = 1.0f;
        return agent;
    }

    static Receiver& ReceiverOf(FlockAgent* agent) { return *agent->GetComponent<Receiver>(); }

    Leader* leader = nullptr;
    FlockLead* lead = nullptr;
};

struct AttractionCase {
    float distance;
    float attraction;
};

class FlockAttractionTest : public FlockTest, public testing::WithParamInterface<AttractionCase> {};

TEST_P(FlockAttractionTest, GrowsFromTheMinimumToTheMaximumRange) {
    // Height does not count: the agent stands 3 units lower.
    FlockAgent* agent = Agent({-GetParam().distance, -3.0f, 0.0f});
    // The leader stands still and there is no neighbour, so the pull is all that remains. It
    // points along +x because the agent stands on the negative side.
    const Vector3 velocity = agent->FlockVelocity();
    EXPECT_NEAR(velocity.x, lead->AttractionWeighting() * GetParam().attraction, 1e-3f);
    EXPECT_EQ(velocity.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, FlockAttractionTest,
                         testing::Values(AttractionCase{1.0f, 0.0f}, AttractionCase{5.0f, 0.5f},
                                         AttractionCase{12.0f, 1.0f}));

TEST_F(FlockTest, NeighboursRepelWithinTenRangesOnly) {
    FlockAgent* a = Agent({10, 0, 0});
    FlockAgent* b = Agent({11, 4, 0});
    const Vector3 push = lead->CumulativeRepulsiveForce(*a);
    // The flat distance is 1 although b stands 4 higher, and the push of 1.5 points away from b
    // with no vertical part. At a distance of 20, further down, it is exactly zero.
    EXPECT_NEAR(push.x, -1.5f, 1e-5f);
    EXPECT_NEAR(engine::Magnitude(push), 1.5f, 1e-5f);
    b->GetTransform()->SetPosition({30, 0, 0});
    EXPECT_EQ(lead->CumulativeRepulsiveForce(*a), Vector3(0.0f));
}

// Agents in one place have no direction between them, and normalising that zero vector would give
// NaN. The force is zero instead, so the pair stays together until something else parts them.
TEST_F(FlockTest, CoincidentAgentsStayFinite) {
    FlockAgent* a = Agent({0, 0, 0});
    Agent({0, 0, 0});
    Frames(1);
    EXPECT_EQ(lead->CumulativeRepulsiveForce(*a), Vector3(0.0f));
    EXPECT_EQ(ReceiverOf(a).velocity, Vector3(0.0f));
    EXPECT_EQ(lead->RepulsiveForce(0.0f), 0.0f);
}

TEST_F(FlockTest, TheSpeedIsCappedAtTheLeadersMaximum) {
    leader->velocity = {60, 0, 0};
    FlockAgent* agent = Agent({0, 0, 0});
    // FlockVelocity takes half of the leader's 60 and is not capped itself. The cap of 10 shows
    // only in what the receiver gets during the frame, and the agent remembers that capped value.
    EXPECT_NEAR(agent->FlockVelocity().x, 30.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(ReceiverOf(agent).velocity.x, 10.0f, 1e-4f);
    EXPECT_EQ(agent->m_lastKnownVelocity, ReceiverOf(agent).velocity);
    // Random personal space within its range.
    EXPECT_GE(agent->m_personalSpaceWeighting, 0.8f);
    EXPECT_LE(agent->m_personalSpaceWeighting, 1.25f);
}

TEST_F(FlockTest, WithoutLeaderOrLeaveToMoveTheAgentStands) {
    leader->velocity = {5, 0, 0};
    FlockAgent* stopped = Agent({0, 0, 0});
    stopped->SetCanMove(false);
    FlockAgent* alone = Agent({0, 0, 0});
    alone->RemoveFlockLead();
    Frames(1);
    EXPECT_EQ(ReceiverOf(stopped).velocity, Vector3(0.0f));
    EXPECT_EQ(ReceiverOf(alone).velocity, Vector3(0.0f));
    // An agent without a leader is still sent a zero velocity, so its receiver stops instead of
    // keeping an old speed.
    EXPECT_EQ(ReceiverOf(alone).calls, 1);
    // The stopped agent still counts in the flock; the one that dropped its leader does not.
    EXPECT_EQ(lead->SizeOfFlock(), 1);
}

TEST_F(FlockTest, HoldingBackLeavesATwentiethOfTheRepulsion) {
    FlockAgent* a = Agent({-1, 0, 0});
    Agent({0, 0, 0});
    a->SetFollowMode(FlockAgent::FollowMode::DONT_MOVE_TOWARDS_LEADER);
    // At distance 1 the push is 1.5, as in the neighbour test. It is multiplied by 2 and then by
    // 0.05, which gives -0.15.
    EXPECT_NEAR(a->FlockVelocity().x, -2.0f * 0.05f * 1.5f, 1e-5f);
}

TEST_F(FlockTest, QueriesFindTheNearestAndTheCentre) {
    EXPECT_EQ(lead->GetCentrePosition(), Vector3(0.0f));
    FlockAgent* a = Agent({0, 0, 3});
    FlockAgent* b = Agent({0, 9, 4});
    FlockAgent* c = Agent({0, 0, 9});
    // Flat distances from a are 1 to b and 6 to c. Counting height, b would be about 9.06 away and
    // c would win.
    EXPECT_EQ(lead->GetClosestAgent(*a), b);
    c->m_canMove = false;
    auto still = [](const FlockAgent& agent) { return !agent.m_canMove; };
    // The limit is a squared distance: c is 6 away, so 25 shuts it out and 37 lets it in because
    // 36 is below it. The nearer b fails the filter.
    EXPECT_EQ(lead->GetClosestAgentThatCanDoSomething(*a, still, 25.0f), nullptr);
    EXPECT_EQ(lead->GetClosestAgentThatCanDoSomething(*a, still, 37.0f), c);
    // The leader at the origin is counted in: (0 + 3 + 4 + 9) / 4 = 4. Unlike the distances, the
    // centre keeps the height.
    EXPECT_NEAR(lead->GetCentrePosition().z, 4.0f, 1e-5f);
    EXPECT_EQ(lead->GetCentrePosition().y, 9.0f / 4.0f);
}

TEST_F(FlockTest, ADestroyedAgentLeavesTheFlock) {
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* b = Agent({1, 0, 0});
    engine::Destroy(b->GetGameObject());
    Frames(1);
    EXPECT_EQ(lead->SizeOfFlock(), 1);
    // An agent is never its own neighbour, so the last one left finds nobody.
    EXPECT_EQ(lead->GetClosestAgent(*a), nullptr);
    EXPECT_EQ(lead->RegisterFlockAgent(a), 2);
}

}  // namespace
