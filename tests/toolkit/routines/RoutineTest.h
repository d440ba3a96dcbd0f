/*
 * Gives routine tests an object to tween, a component to start routines on and a shared count of
 * finished ones. SetUp must have run before the helpers are used, since it creates both the object
 * and the host.
 */
#pragma once

#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "support/EngineTest.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace toolkit_test {

// Adds no behaviour of its own.
class RoutineHost : public engine::Behaviour {
    ENGINE_COMPONENT(RoutineHost, "Tests.RoutineHost")
};

// Frames of 0.2 s; routines start after one frame so that the frame time is already set.
class RoutineTest : public testing_support::EngineTest {
protected:
    RoutineTest() : EngineTest(0.2) {}

    void SetUp() override {
        m_object = engine::GameObject::Create("Tweened");
        m_host = m_object->AddComponent<RoutineHost>();
        Frames(1);
    }

    void Start(engine::Routine routine) { m_host->StartRoutine(std::move(routine)); }
    // The callback keeps a pointer to the fixture, and every routine given one adds to the same
    // count.
    QvGameplay::CoroutineUtils::Callback CountFinished() {
        return [this] { ++m_finished; };
    }
    engine::Transform* TweenedTransform() const { return m_object->GetTransform(); }

    engine::GameObject* m_object = nullptr;
    RoutineHost* m_host = nullptr;
    int m_finished = 0;
};

}  // namespace toolkit_test
