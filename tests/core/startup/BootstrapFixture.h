#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/CoreEvents.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/FakeServices.h"
#include "engine/object/Scene.h"

namespace core_test {

// A scene interface component with no behaviour of its own.
class InterfaceComponent final : public engine::Behaviour {
    ENGINE_COMPONENT(InterfaceComponent, "Tests.InterfaceComponent")
public:
    InterfaceComponent() = default;
};

// Fakes for every service, the framework's events written to the same log, and a start-up
// object whose scene fields are set before it wakes.
class BootstrapTest : public CoreTest {
protected:
    using Configure = std::function<void(QvCore::Bootstrap&)>;

    BootstrapTest() {
        using QvCore::Events::CoreEvents;
        Listen(CoreEvents::OnSplashScreenCompleted(), "SplashCompleted");
        Listen(CoreEvents::highPriorityOnApplicationPause(), "HighPriorityPause");
        Listen(CoreEvents::lowPriorityOnApplicationPause(), "LowPriorityPause");
        ListenWithoutArguments(CoreEvents::highPriorityOnApplicationQuit(), "HighPriorityQuit");
        ListenWithoutArguments(CoreEvents::lowPriorityOnApplicationQuit(), "LowPriorityQuit");
    }

    void UseFakeServices() { QvCore::Bootstrap::SetServiceFactories(m_fakes.Factories()); }

    // A start-up object on a new object of the active scene, woken after `configure`.
    QvCore::Bootstrap* StartUp(const Configure& configure = {}) {
        engine::GameObject* object = engine::GameObject::Create("Bootstrap");
        object->SetActive(false);
        auto* bootstrap = object->AddComponent<QvCore::Bootstrap>();
        if (configure) {
            configure(*bootstrap);
        }
        object->SetActive(true);
        return bootstrap;
    }

    // Roots of the persistent scene with this name.
    int CountPersistentObjectsNamed(const std::string& name) {
        int count = 0;
        for (engine::GameObject* root : GetEngine().GetPersistentScene().GetRootGameObjects()) {
            count += root->GetName() == name ? 1 : 0;
        }
        return count;
    }

    CallLog m_log;
    FakeServices m_fakes{&m_log};

private:
    void Listen(QvCore::Events::Event<bool>& event, std::string name) {
        m_subscriptions.emplace_back(event, event.Subscribe([this, name](bool flag) {
            m_log.Add(Recording::WithFlag(name.c_str(), flag));
        }));
    }
    void ListenWithoutArguments(QvCore::Events::Event<>& event, std::string name) {
        m_subscriptions.emplace_back(event, event.Subscribe([this, name] { m_log.Add(name); }));
    }

    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
};

}  // namespace core_test
