/*
 * Checks that trigger contacts and animation events travel through relay components to calls that
 * are authored as data. Each call names a game object, a component type and a method, and
 * reflection finds the method, so the catcher's type is registered before a relay fires. The
 * catcher stores what arrives, and the tests compare its lists after a few frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "toolkit/components/EventRelays.h"
#include "toolkit/types/GameplayTypes.h"

namespace {

using engine::GameObject;
using engine::PersistentCall;

// Writes down what the relays hand it.
class Catcher final : public engine::Behaviour {
    ENGINE_COMPONENT(Catcher, "Tests.Catcher")
public:
    static void Reflect(engine::TypeBuilder<Catcher>& t) {
        t.Method("Catch", &Catcher::Catch)
            .Method("Catch2D", &Catcher::Catch2D)
            .Method("Hear", &Catcher::Hear);
    }
    void Catch(engine::Collider* collider) { caught.push_back(collider); }
    void Catch2D(engine::Collider2D* collider) { caught.push_back(collider); }
    void Hear(std::string text) { heard.push_back(std::move(text)); }

    // Shared by the 3D and 2D methods through the common base class. The pointers are not owned
    // and are only good for comparing while the colliders exist.
    std::vector<engine::Object*> caught;
    std::vector<std::string> heard;
};

class EventRelaysTest : public testing_support::EngineTest {
protected:
    EventRelaysTest() {
        GetEngine().AddSystem<engine::PhysicsWorld>();
        GetEngine().AddSystem<engine::UiSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        QvGameplay::RegisterGameplayTypes(types);
        types.Register<Catcher>();
        catcher = GameObject::Create("Catcher")->AddComponent<Catcher>();
    }

    // Type and method are looked up by these texts, so they must match the names given in the
    // component macro and in Reflect.
    PersistentCall CallTo(const char* method, engine::CallArgument argument = {}) {
        return PersistentCall(catcher->GetGameObject(), "Tests.Catcher", method,
                              std::move(argument));
    }

    Catcher* catcher;
};

TEST_F(EventRelaysTest, BothTriggersRelayTheColliderToAnAuthoredCall) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* relay = zone->AddComponent<QvGameplay::ExecuteOnTrigger>();
    // The true flag makes the call pass on the event's own value, here the collider, instead of
    // the stored argument, which is an empty reference.
    relay->m_events.AddPersistentCall(CallTo("Catch", engine::Ref<engine::Object>()), true);
    GameObject* zone2D = GameObject::Create("Zone2D");
    zone2D->GetTransform()->SetPosition({10, 0, 0});
    zone2D->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* relay2D = zone2D->AddComponent<QvGameplay::ExecuteOnTrigger2D>();
    relay2D->m_events.AddPersistentCall(CallTo("Catch2D", engine::Ref<engine::Object>()), true);
    // With nobody inside, the zones must stay silent; without this check an early call could be
    // mistaken for a visit.
    Frames(2);
    EXPECT_TRUE(catcher->caught.empty());

    GameObject* ball = GameObject::Create("Ball");
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    // Without gravity the ball stays in the zone at the origin while the frames run.
    ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject* coin = GameObject::Create("Coin");
    coin->GetTransform()->SetPosition({10, 0, 0});
    auto* circle = coin->AddComponent<engine::CircleCollider2D>();
    Frames(3);
    // One entry for each visitor also shows that staying inside for several frames does not relay
    // again. The order between 3D and 2D is left open.
    EXPECT_THAT(catcher->caught, testing::UnorderedElementsAre(sphere, circle));
}

TEST_F(EventRelaysTest, AnAnimationEventReachesThePropagator) {
    GameObject* door = GameObject::Create("Door");
    auto* propagator = door->AddComponent<EventPropagator>();
    propagator->m_event.AddPersistentCall(CallTo("Hear", std::string()), true);
    // Added without the flag, so this call hands over its stored text whatever the event carries.
    // That gives "Opened" from the first call and "fixed" from the second, in the order they were
    // added.
    propagator->m_event.AddPersistentCall(CallTo("Hear", std::string("fixed")));

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Open";
    clip->length = 0.1f;
    // The event time is a share of the clip's length: 0.5 * 0.1 is 0.05 s. Four frames of 0.02 s
    // reach 0.08 s, past the event but short of the clip's end.
    clip->events.push_back({0.5f, "PropagateEvent", std::string("Opened")});
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states.push_back({"Open", clip, 1.0f, {}});
    controller->layers.push_back(layer);
    door->AddComponent<engine::Animator>()->SetController(controller);
    Frames(4);
    EXPECT_THAT(catcher->heard, testing::ElementsAre("Opened", "fixed"));
}

}  // namespace
