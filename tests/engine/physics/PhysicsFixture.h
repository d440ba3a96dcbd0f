#pragma once

#include <functional>
#include <string>

#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace physics_test {

using engine::GameObject;
using engine::Vector3;

// A box collider on a new object, without a rigidbody.
inline GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                             bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
}

// A dynamic ball of 1 kg.
inline GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    object->AddComponent<engine::Rigidbody>();
    return object;
}

// A fresh engine with a physics world; frames of one fixed step (0.02 s) each.
class PhysicsTest : public testing_support::EngineTest {
protected:
    PhysicsTest() { GetEngine().AddSystem<engine::PhysicsWorld>(); }

    // Seconds of simulated time, in whole frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

// Writes every contact callback as "name.Event(other)" to a shared log; an optional hook runs
// after recording (to destroy or switch things off from inside a callback).
class ContactLog : public engine::Behaviour {
    ENGINE_COMPONENT(ContactLog, "Tests.ContactLog")
public:
    using Hook = std::function<void(ContactLog&, const std::string& event, GameObject& other)>;

    ContactLog(testing_support::CallLog* log, std::string name, Hook hook = {})
        : m_log(log), m_name(std::move(name)), m_hook(std::move(hook)) {}

    void OnTriggerEnter(engine::Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Record("CollisionEnter", c.GetCollider());
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Record("CollisionStay", c.GetCollider());
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Record("CollisionExit", c.GetCollider());
    }

private:
    void Record(const std::string& event, engine::Collider& other) {
        GameObject& object = *other.GetGameObject();
        m_log->Add(m_name + "." + event + "(" + object.GetName() + ")");
        if (m_hook) {
            m_hook(*this, event, object);
        }
    }

    testing_support::CallLog* m_log;
    std::string m_name;
    Hook m_hook;
};

}  // namespace physics_test
