/*
 * Gives the input tests one engine whose pointer is driven by a script. Input is scheduled for the
 * coming frame and the frame is then run, so a helper returns with its effects already visible.
 * Presses and releases pass from the script through the input and interface systems to the touch
 * surface, whose event the fixture records.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "core/events/Event.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "toolkit/input/TouchArea.h"

namespace QvGameplay {
// Must sit in the namespace of the printed type, because the test library finds it by
// argument-dependent lookup.
inline void PrintTo(TouchArea::PressType press, std::ostream* out) {
    *out << (press == TouchArea::PressType::DOWN ? "DOWN" : "UP");
}
}  // namespace QvGameplay

namespace toolkit_test {

using PressType = QvGameplay::TouchArea::PressType;

// An engine with scripted input and the interface on a 1000 x 2000 screen (dpi unknown), and a
// full-screen touch surface; every Input event raised is recorded.
class InputTest : public testing_support::EngineTest {
protected:
    static constexpr int kScreenWidth = 1000;
    static constexpr int kScreenHeight = 2000;
    // The screen's centre, where the control tests press.
    static constexpr engine::Vector2 kPress{kScreenWidth / 2.0f, kScreenHeight / 2.0f};

    explicit InputTest(double frameSeconds = 0.02) : EngineTest(frameSeconds) {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // Ownership moves to the input system on the next line, so the raw pointer has to be taken
        // first and is valid only as long as that system keeps the source.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        script->SetScreen(1, kScreenWidth, kScreenHeight, 0.0f);
        // The event belongs to the class, not to one surface, so the subscription would outlast
        // the fixture if it were not scoped.
        m_recording = QvCore::Events::ScopedSubscription(
            QvGameplay::TouchArea::Input,
            QvGameplay::TouchArea::Input.Subscribe([this](PressType p) { presses.push_back(p); }));
        surface = MakeSurface();
        Frames(1);
    }

    // A full-screen surface on a canvas of its own.
    QvGameplay::TouchArea* MakeSurface() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = engine::GameObject::Create("Surface", canvas->GetTransform());
        engine::Image* image = object->AddComponent<engine::Image>();
        // Zero alpha makes the image fully transparent while it still covers the whole canvas.
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        image->GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        image->GetRectTransform().SetSizeDelta({0.0f, 0.0f});
        return object->AddComponent<QvGameplay::TouchArea>();
    }

    // Input scheduled for the next frame.
    std::uint64_t Next() const { return engine::Time::FrameCount() + 1; }
    // Runs one frame per call, so two calls can't put input into the same frame; a test that needs
    // this schedules on the script directly.
    void Press(int pointer, engine::Vector2 at) {
        script->Press(Next(), pointer, at);
        Frames(1);
    }
    void Move(int pointer, engine::Vector2 to) {
        script->Move(Next(), pointer, to);
        Frames(1);
    }
    void Release(int pointer, engine::Vector2 at) {
        script->Release(Next(), pointer, at);
        Frames(1);
    }

    engine::ScriptedInputSource* script = nullptr;
    QvGameplay::TouchArea* surface = nullptr;
    std::vector<PressType> presses;

private:
    // Declared after the list it fills, so it is destroyed first and no event can reach a list
    // that is already gone.
    QvCore::Events::ScopedSubscription m_recording;
};

}  // namespace toolkit_test
