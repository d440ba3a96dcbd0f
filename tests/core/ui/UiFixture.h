/*
 * Provides what the UI tests share: an engine with input and UI systems, a canvas known to the
 * core UI, and builders for pop-up templates and an intro and outro state machine. A test makes a
 * template outside any scene, shows a copy of it with Show, and reads the result from one log,
 * where close callbacks and pop-up events appear in the order they happen. The canvas reaches the
 * core UI through the interface component, so that field is set before the umbrella is
 * initialised.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/events/UIEvents.h"
#include "core/facade/Umbrella.h"
#include "core/ui/CoreUI.h"
#include "core/ui/CoreUIInterface.h"
#include "core/ui/PopUpBase.h"
#include "core/ui/UIAnimator.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace core_test {

// A pop-up that writes its life to a log.
class TestPopUp : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(TestPopUp, "Tests.TestPopUp")
public:
    TestPopUp() = default;
    TestPopUp(const TestPopUp& other) = default;
    // Tests change this on the shown copy, and the override below reads it at each call, so it
    // takes effect for the next back event.
    bool allowBack = true;
    bool AllowHardBackButtonPress() const override { return allowBack; }
};

// A state machine with an "Intro" and an "Outro" state, each a clip of `seconds`.
inline engine::AnimatorControllerPtr IntroOutroController(float seconds) {
    // The clips have a length but no tracks, so playing one lets time pass without moving or
    // changing the object.
    auto clip = [seconds](const char* name) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->name = name;
        made->length = seconds;
        return engine::AnimationClipPtr(made);
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states.push_back({"Intro", clip("Intro"), 1.0f, {}});
    layer.states.push_back({"Outro", clip("Outro"), 1.0f, {}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// An engine with the UI system, a current canvas registered through the core UI, and pop-up
// templates built in code.
class UiTest : public CoreTest {
protected:
    UiTest() {
        GetEngine().AddSystem<engine::InputSystem>();
        GetEngine().AddSystem<engine::UiSystem>();
        engine::GameObject* canvasObject = engine::GameObject::Create("CoreCanvas");
        m_canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* startup = engine::GameObject::Create("Startup");
        m_interface = startup->AddComponent<QvCore::UI::CoreUIInterface>();
        m_interface->m_canvas = m_canvas;
        // Only the core UI is supplied and the other eight arguments are null, so tests on this
        // fixture must keep to the parts of the umbrella that need nothing else.
        QvCore::Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr,
                                                 QvCore::UI::CoreUI::CreateForStartup(m_interface),
                                                 nullptr, nullptr, nullptr, nullptr);
        Listen(QvCore::Events::UIEvents::PopUpShown(), "PopUpShown");
        Listen(QvCore::Events::UIEvents::PopUpClosed(), "PopUpClosed");
    }

    // A template pop-up; with an outro of `outroSeconds` when given.
    std::unique_ptr<engine::GameObject> MakeTemplate(float outroSeconds = -1.0f) {
        std::unique_ptr<engine::GameObject> made = engine::GameObject::CreateDetached("PopUp");
        // The default of -1 leaves out both animator components, so such a pop-up closes without
        // waiting. A value of 0 passes this check and gives an animated template with clips of no
        // length.
        if (outroSeconds >= 0.0f) {
            made->AddComponent<engine::Animator>()->SetController(
                IntroOutroController(outroSeconds));
            auto* animator = made->AddComponent<QvCore::UI::UIAnimator>();
            animator->AddState(QvCore::UI::PopUpBase::ANIM_INTRO);
            animator->AddState(QvCore::UI::PopUpBase::ANIM_OUTRO);
        }
        made->AddComponent<TestPopUp>();
        return made;
    }

    // Returns null when no pop-up could be made. The pointer does not own the pop-up and is dead
    // once that is destroyed, so a test that checks for destruction keeps it in an engine::Ref.
    // The callback holds its own copy of the name but refers to the fixture for the log.
    TestPopUp* Show(const engine::GameObject& popupTemplate, const std::string& name) {
        return QvCore::UI::PopUpBase::ShowPopup<TestPopUp>(
            popupTemplate, [this, name] { m_log.Add(name + ".Closed"); });
    }

    testing_support::CallLog m_log;
    engine::Canvas* m_canvas;
    QvCore::UI::CoreUIInterface* m_interface;

private:
    void Listen(QvCore::Events::Event<int>& event, std::string name) {
        // A count of 1 sent with "PopUpShown" is logged as "PopUpShown(1)", the form the tests
        // compare with.
        m_subscriptions.emplace_back(event, event.Subscribe([this, name](int count) {
            m_log.Add(name + "(" + std::to_string(count) + ")");
        }));
    }

    // Declared after m_log and therefore destroyed before it, so the handlers, which write to the
    // log through the fixture, do not outlast it.
    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
};

}  // namespace core_test
