/*
 * Checks the bit mask with which a component reports the callbacks its class declares, and that
 * physics still delivers an exit to a behaviour that declares no enter. The small classes stand
 * for separate cases, among them an inherited callback and a class without the macro. The last
 * test runs one of them in a real simulation.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

class DeclaresNothing : public engine::Behaviour {
    ENGINE_COMPONENT(DeclaresNothing, "Tests.DeclaresNothing")
};

class PrivateUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(PrivateUpdate, "Tests.PrivateUpdate")

private:
    // A private override has to be reported as well, though code outside the class cannot name it.
    void Update() override {}
};

// Inherits its base's Update and adds an exit.
class InheritedUpdate : public PrivateUpdate {
    ENGINE_COMPONENT(InheritedUpdate, "Tests.InheritedUpdate")

public:
    void OnCollisionExit(const engine::Collision& collision) override {
        // The collision names the other side, so the ball's listener records the floor.
        exits.push_back(collision.GetCollider().GetGameObject()->GetName());
    }
    std::vector<std::string> exits;
};

// Declared without the macro: it may override anything its base did not.
class UndeclaredSubclass : public DeclaresNothing {
public:
    void LateUpdate() override {}
};

// An overload of a callback's name counts as declaring it.
class OverloadedStay : public engine::Behaviour {
    ENGINE_COMPONENT(OverloadedStay, "Tests.OverloadedStay")

public:
    void OnTriggerStay(engine::Collider&) override {}
    // With a second function of this name, the bare address of OnTriggerStay is ambiguous, and a
    // check based on it has to cope with that.
    void OnTriggerStay(int) {}
};

TEST(DeclaredCallbacksTest, EachClassReportsWhatItDeclares) {
    const struct {
        const char* name;
        std::unique_ptr<engine::Component> component;
        std::uint16_t expected;
    } cases[] = {
        {"nothing", std::make_unique<DeclaresNothing>(), 0},
        {"private update", std::make_unique<PrivateUpdate>(), engine::kUpdateCallback},
        {"inherited update", std::make_unique<InheritedUpdate>(),
         engine::kUpdateCallback | engine::kCollisionExitCallback},
        {"no macro", std::make_unique<UndeclaredSubclass>(), engine::kAllCallbacks},
        {"overload", std::make_unique<OverloadedStay>(), engine::kTriggerStayCallback},
        {"not a behaviour", std::make_unique<engine::Rigidbody>(), 0},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.component->GetDeclaredCallbacks(), each.expected) << each.name;
    }
}

class DeclaredCallbacksPhysicsTest : public physics_test::PhysicsTest {};

// The pair is followed for a behaviour that hears only exits: the silent enter still counts.
TEST_F(DeclaredCallbacksPhysicsTest, AnExitOnlyListenerHearsTheExit) {
    physics_test::StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    engine::GameObject* ball = physics_test::Ball("ball", {0, 1, 0});
    auto* listener = ball->AddComponent<InheritedUpdate>();
    // The ball has time to fall and touch the floor; that contact reaches no handler and leaves
    // the list empty.
    Seconds(1.0f);
    EXPECT_TRUE(listener->exits.empty());
    // At speed 8 the ball rises up to 1.6 units in 0.2 seconds, less what gravity takes, which
    // ends the contact once.
    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0, 8, 0});
    Seconds(0.2f);
    EXPECT_EQ(listener->exits, std::vector<std::string>{"floor"});
}

}  // namespace
