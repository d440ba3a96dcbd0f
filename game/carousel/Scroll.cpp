/*
 * Turns pointer input into row movement and taps. Each frame Scrolling runs first, dragging the
 * row while the button is held and coasting after release, then Selection decides whether the
 * gesture was a tap. The two share m_isScrolling: a drag cancels the pending choice found at the
 * press, and a release without a drag carries it out. Derived carousels supply the row, its length
 * in m_scrollStop and the moment m_canScroll turns true.
 */
#include "game/carousel/Scroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/facade/Vorlane.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/UiPourer.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/items/ItemManager.h"
#include "game/manager/ContainerManager.h"
#include "toolkit/easing/QvEase.h"
#include "toolkit/input/ControlUtils.h"

namespace {

// The tuned scrolling, or a fresh tuning asset's without one.
ConfigParams::ScrollingSettings TunedScrolling() {
    const std::shared_ptr<ConfigParams> config = ConfigParams::Instance();
    return config ? config->scrolling : ConfigParams::ScrollingSettings{};
}

// min when value is below it, else max when value is above that (min wins when they cross).
float ClampToRange(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

bool InterfaceHasSelection() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->GetCurrentSelectedGameObject();
}

// The selectable entry above a collider hit on `layerMask` by a ray through the pointer.
ISelectable* SelectableUnderPointer(const engine::Camera& camera, std::uint32_t layerMask,
                                    engine::GameObject** hitObject = nullptr) {
    engine::RaycastHit hit;
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::MousePosition());
    if (!engine::Physics::Raycast(ray, hit, Scroll::MAX_RAY_DIST, layerMask) || !hit.collider) {
        return nullptr;
    }
    engine::GameObject* object = hit.collider->GetGameObject();
    if (hitObject) {
        *hitObject = object;
    }
    return object->GetComponentInParent<ISelectable>(true);
}

}  // namespace

Scroll::Scroll(const Scroll& other)
    : BaseBehaviour(other),
      m_scrollRect(other.m_scrollRect),
      m_paddingGap(other.m_paddingGap),
      m_margin(other.m_margin) {}

void Scroll::Reflect(engine::TypeBuilder<Scroll>& t) {
    t.Field("m_scrollRect", &Scroll::m_scrollRect)
        .Field("m_paddingGap", &Scroll::m_paddingGap)
        .Field("m_margin", &Scroll::m_margin);
}

void Scroll::Start() {
    ScrollStart();
}

void Scroll::Update() {
    // Must precede Selection, which relies on this frame's m_isScrolling to tell a drag from a
    // tap.
    Scrolling();
    Selection();
}

bool Scroll::CalculateRectStart() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return false;
    }
    const engine::Vector3 screenPoint{static_cast<float>(engine::Screen::Width()) * START_WIDTH,
                                      static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
    engine::RaycastHit hit;
    // Trigger colliders count as hits here, so the measuring surface needn't be solid.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, MAX_RAY_DIST,
                                  Layers::FAKE_SHELF_MASK,
                                  engine::QueryTriggerInteraction::Collide)) {
        return false;
    }
    // The far end mirrors the near one about world x 0: a hit at x -3 with a margin of 0.5 gives a
    // range from -2.5 to 2.5.
    m_rectStart = hit.point.x + m_margin;
    m_rectEnd = std::abs(hit.point.x) - m_margin;
    if (ItemManager::Exist()) {
        ItemManager::Instance()->SetPourerClampX(m_rectStart);
    }
    if (ContainerManager::Exist()) {
        ContainerManager::Instance()->SetContainerClampX(m_rectStart);
    }
    return true;
}

void Scroll::ClampStrollRect() {
    engine::Transform* rect = m_scrollRect.Get();
    if (!rect) {
        return;
    }
    engine::Vector3 position = rect->GetPosition();
    // The lower bound is where the last entry reaches m_rectEnd. With a range of -2.5 to 2.5 and
    // the last entry at offset 9, the row's x may run from -6.5 to -2.5.
    position.x = ClampToRange(position.x, m_rectEnd - m_scrollStop, m_rectStart);
    rect->SetPosition(position);
}

void Scroll::DisableScrolling() {
    m_canScroll = false;
}

void Scroll::Scrolling() {
    if (!m_canScroll) {
        m_isScrolling = false;
        return;
    }
    const engine::Vector3 pointer = QvGameplay::ControlUtils::GetScaledMousePos();
    const float deltaTime = engine::Time::DeltaTime();
    if (engine::Input::GetMouseButtonDown(0)) {
        // Restarting both positions at the press keeps the distance from the previous gesture out
        // of this drag.
        m_previousTouchPos = m_startTouchPos = pointer;
    }
    if (engine::Input::GetMouseButton(0)) {
        Drag(pointer, deltaTime);
        return;
    }
    Coast(deltaTime);
    // Cleared on release, before Selection sees the button go up; the tap stays cancelled because
    // the drag frames already dropped the pending choice.
    m_isScrolling = false;
}

void Scroll::Drag(const engine::Vector3& pointer, float deltaTime) {
    // Also replaces the speed left from an earlier release, so pressing without dragging brings a
    // coasting row to rest.
    m_delta = pointer - m_previousTouchPos;
    if (!m_isScrolling && engine::Distance(pointer, m_startTouchPos) <= MIN_SCROLL_MAGNITUDE) {
        // m_previousTouchPos is left alone here, so the first real drag step includes the movement
        // made below the threshold.
        return;
    }
    engine::Transform* rect = m_scrollRect.Get();
    const engine::Vector3 before = rect ? rect->GetPosition() : engine::Vector3{};
    MoveRow(m_delta.x * TunedScrolling().scrollSpeed * deltaTime);
    // Measured after clamping, so a row held against its bound gets no coast, however fast the
    // pointer moves.
    const engine::Vector3 movement = (rect ? rect->GetPosition() : before) - before;
    m_lerpTime = m_startLerpTime =
        engine::Magnitude(movement) * TunedScrolling().magnitudeMultiplier;
    // From here m_delta is the row's velocity rather than a pointer offset: 0.2 units in 0.02
    // seconds gives 10 per second. A zero frame time yields no velocity instead of a division by
    // zero.
    m_delta = deltaTime > 0.0f ? movement / deltaTime : engine::Vector3{};
    m_previousTouchPos = pointer;
    m_isScrolling = true;
    m_hasMoved = true;
}

void Scroll::Coast(float deltaTime) {
    // A positive m_lerpTime also guarantees that the divisor m_startLerpTime below isn't zero.
    if (!m_hasMoved || m_lerpTime <= 0.0f) {
        return;
    }
    m_lerpTime = std::clamp(m_lerpTime - deltaTime, 0.0f, m_startLerpTime);
    // The remaining share of the coast falls from 1 to 0, for example 0.3 of 0.5 seconds left
    // gives 0.6, so the row slows down as time runs out.
    const float ease = QvGameplay::QvEase::EaseOutSine(m_lerpTime / m_startLerpTime);
    MoveRow(m_delta.x * ease * deltaTime);
}

void Scroll::MoveRow(float deltaX) {
    if (engine::Transform* rect = m_scrollRect.Get()) {
        rect->SetPosition(rect->GetPosition() + engine::Vector3{deltaX, 0.0f, 0.0f});
        ClampStrollRect();
    }
}

void Scroll::Selection() {
    if (m_isScrolling) {
        m_onSelectContainer = false;
        m_iSelectable.Reset();
        return;
    }
    // The press only records a candidate, since it isn't yet known whether a drag follows. A press
    // while the interface has a selected object looks for none.
    if (engine::Input::GetMouseButtonDown(0) && !InterfaceHasSelection()) {
        FindPendingChoice();
        return;
    }
    if (!engine::Input::GetMouseButtonUp(0)) {
        return;
    }
    // Both fields are emptied before anything is called, so one press can lead to one choice at
    // most.
    const bool chosen = std::exchange(m_onSelectContainer, false);
    const engine::Ref<ISelectable> selectable = std::exchange(m_iSelectable, {});
    if (!chosen) {
        return;
    }
    // Virtual: in the container carousel this also starts the slide out, before the entry's own
    // Select runs.
    DisableScrolling();
    // The entry may have been destroyed between press and release; then there is neither a
    // selection nor a haptic.
    if (ISelectable* entry = selectable.Get()) {
        entry->Select();
        Vorlane::TriggerHaptics(QvCore::Services::HapticType::LIGHT);
    }
}

void Scroll::FindPendingChoice() {
    const engine::Camera* pourerCamera =
        CameraManager::Exist() ? CameraManager::Instance()->GetUiCam() : nullptr;
    if (pourerCamera) {
        engine::GameObject* hit = nullptr;
        ISelectable* selectable = SelectableUnderPointer(*pourerCamera, Layers::POURER_MASK, &hit);
        const UiPourer* pourer = hit ? hit->GetComponentInParent<UiPourer>(true) : nullptr;
        // The pourer must also permit selection, which is how a dimmed one ignores taps during a
        // highlight.
        if (selectable && pourer && pourer->CanSelect()) {
            m_iSelectable = selectable;
            m_onSelectContainer = true;
        }
    }
    // Checked second and through the main camera, so a container under the pointer replaces a
    // pourer found above.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        if (ISelectable* selectable = SelectableUnderPointer(*camera, Layers::CONTAINER_MASK)) {
            m_iSelectable = selectable;
            m_onSelectContainer = true;
        }
    }
}
