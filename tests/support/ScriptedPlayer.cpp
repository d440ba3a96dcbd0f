/*
 * Feeds one scripted pointer into the engine and turns world points and interface elements into
 * places to touch. Pressing, moving and releasing only queue an event for the upcoming frame; the
 * game sees it once Frames, RunUntil or Wait runs the engine. TapButton joins the steps: it finds
 * a shown button, takes the centre of its rectangle, then presses and releases in successive
 * frames.
 */
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {
namespace {

constexpr int kPointer = 0;

// The search starts at the parent, so an object that itself bears the name does not count.
bool HasAncestorNamed(const engine::GameObject& object, std::string_view name) {
    for (const engine::Transform* parent = object.GetTransform()->GetParent(); parent;
         parent = parent->GetParent()) {
        if (parent->GetGameObject()->GetName() == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::Engine& engine) : m_engine(engine) {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The raw pointer is taken before the move below hands ownership to the input system; later
    // events are scripted through it.
    m_input = source.get();
    engine::InputSystem* input = engine.GetSystem<engine::InputSystem>();
    if (!input) {
        input = &engine.AddSystem<engine::InputSystem>();
    }
    input->SetSource(std::move(source));
    // The screen the finger touches is the one the cameras draw.
    const engine::Vector2Int screen = engine::Camera::GetScreenSize();
    m_input->SetScreen(NextFrame(), screen.x, screen.y, 0.0f);
}

std::uint64_t ScriptedPlayer::NextFrame() const {
    return engine::Time::FrameCount() + 1;
}

void ScriptedPlayer::Frames(int count) {
    m_engine.RunFrames(count);
}

// The check after the loop lets the last frame's outcome count; with maxFrames at 0 the condition
// is tested once and no frame runs.
bool ScriptedPlayer::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) {
            return true;
        }
        m_engine.RunFrame();
    }
    return condition();
}

void ScriptedPlayer::Wait(double seconds) {
    double step = 1.0 / 60.0;
    if (const auto* stepped = dynamic_cast<const engine::SteppedClock*>(&m_engine.GetClock())) {
        step = stepped->GetStep();
    }
    // Rounds up to whole frames: at 0.02 seconds a frame, 0.05 seconds is 2.5 steps and runs 3.
    // The small subtraction keeps a quotient just above a whole number, such as 5.0000000001, from
    // costing a sixth frame.
    Frames(std::max(1, static_cast<int>(std::ceil(seconds / step - 1e-9))));
}

void ScriptedPlayer::Press(engine::Vector2 screenPoint) {
    m_input->Press(NextFrame(), kPointer, screenPoint);
    m_held = true;
    m_position = screenPoint;
}

void ScriptedPlayer::MoveTo(engine::Vector2 screenPoint) {
    m_input->Move(NextFrame(), kPointer, screenPoint);
    m_position = screenPoint;
}

void ScriptedPlayer::Release() {
    // The finger comes up where it was last pressed or moved to, so callers need not repeat the
    // point.
    m_input->Release(NextFrame(), kPointer, m_position);
    m_held = false;
}

void ScriptedPlayer::Tap(engine::Vector2 screenPoint) {
    Press(screenPoint);
    // Without this frame, press and release would carry the same frame number.
    Frames(1);
    Release();
    Frames(1);
}

std::optional<engine::Vector2> ScriptedPlayer::ScreenPointOf(const engine::Vector3& world,
                                                             const engine::Camera* camera) {
    if (!camera) {
        camera = engine::Camera::Main();
    }
    if (!camera) {
        return std::nullopt;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Depth at or below zero means the point is not in front of the camera. A point in front but
    // outside the screen's edges still yields coordinates.
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return engine::Vector2{screen.x, screen.y};
}

std::optional<engine::Vector2> ScriptedPlayer::ScreenPointOf(const engine::GameObject& element) {
    const engine::RectTransform* rect = engine::RectTransform::Find(element);
    if (!rect) {
        return std::nullopt;
    }
    const engine::Rect area = rect->GetWorldRect();
    return engine::Vector2{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

engine::GameObject* ScriptedPlayer::FindShownButton(std::string_view name, std::string_view page) {
    engine::GameObject* found = nullptr;
    engine::Engine::Current().VisitLoadedObjects([&](engine::GameObject& object) {
        // Returning true continues the visit and false ends it, so the first match wins. A hidden
        // or disabled object of the same name is passed over, and a later one can still be found.
        if (object.GetName() != name || !object.IsActiveInHierarchy() ||
            (!page.empty() && !HasAncestorNamed(object, page))) {
            return true;
        }
        const engine::Button* button = object.GetComponent<engine::Button>();
        if (button && button->IsInteractable() && engine::RectTransform::Find(object)) {
            found = &object;
            return false;
        }
        return true;
    });
    return found;
}

bool ScriptedPlayer::TapButton(std::string_view name, std::string_view page) {
    engine::GameObject* button = FindShownButton(name, page);
    if (!button) {
        return false;
    }
    const std::optional<engine::Vector2> point = ScreenPointOf(*button);
    if (!point) {
        return false;
    }
    Tap(*point);
    return true;
}

}  // namespace testing_support
