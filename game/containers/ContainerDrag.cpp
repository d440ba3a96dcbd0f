/*
 * Turns pointer input into picking up, dragging and dropping a container. A press starts a hold, a
 * hold of SELECTION_TIMER starts the drag, and release either leaves the container to the shelf or
 * sends it back. m_hasStartedSelection and m_isDragging carry the stage from frame to frame, and
 * the shelf and camera distance found at the press serve the whole drag. A press on a shelved
 * container takes another path and makes it active again at once, without a hold.
 */
#include <algorithm>
#include <cmath>

#include "core/facade/Umbrella.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/config/Layers.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerHost.h"
#include "game/containers/PlacementCameras.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/Shelf.h"

// The container's press, hold and drag, run every frame from Update.

namespace {

// The nearest hit of the pointer's ray on `layerMask`.
bool RaycastPointer(std::uint32_t layerMask, engine::QueryTriggerInteraction triggers,
                    engine::RaycastHit& hit) {
    // Having no main camera counts as a miss.
    const engine::Camera* camera = engine::Camera::Main();
    return camera &&
           engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::MousePosition()), hit,
                                    Container::MAX_RAY_DIST, layerMask, triggers);
}

bool IsInterfaceObjectSelected() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->GetCurrentSelectedGameObject();
}

}  // namespace

void Container::Update() {
    // This also pauses a hold or drag under way; its flags keep their values until dragging is
    // allowed again.
    if (!m_canDragContainer) {
        return;
    }
    HandleMovement();
    ContainerHost* host = ContainerHost::Current();
    // Checked after HandleMovement, which ignores shelved containers. In the other order
    // LeaveShelf would clear m_isOnShelf first, and the same press would also start a hold.
    if (m_isOnShelf && IsClickingOnContainer() && !(host && host->ActiveContainer()) &&
        !ContainerTutorial::IsShowing()) {
        LeaveShelf();
    }
}

bool Container::IsClickingOnContainer() const {
    // True just in the frame the button goes down, so the raycast is not made in other frames.
    if (!engine::Input::GetMouseButtonDown(engine::Input::kPrimaryButton) ||
        IsInterfaceObjectSelected() || !m_canSelect) {
        return false;
    }
    engine::RaycastHit hit;
    if (!RaycastPointer(Layers::CONTAINER_MASK, engine::QueryTriggerInteraction::Ignore, hit) ||
        !hit.collider) {
        return false;
    }
    // The collider may sit on a child, so the owner is searched upwards. As the nearest hit
    // decides, a container in front shields those behind it.
    return hit.collider->GetGameObject()->GetComponentInParent<Container>() == this;
}

void Container::HandleMovement() {
    if (ContainerTutorial::BlocksContainerPress()) {
        return;
    }
    if (!IsCarouselCopy() && !m_isOnShelf && IsClickingOnContainer()) {
        BeginSelection();
    }
    // The stages follow one another within a frame: the press frame already counts towards the
    // hold, and the frame that completes the hold also moves the container.
    if (m_hasStartedSelection) {
        TrackSelection();
    }
    if (m_isDragging) {
        UpdateMovement();
    }
}

void Container::BeginSelection() {
    m_hasStartedSelection = true;
    m_dragStartPosition = GetTransform()->GetPosition();
    engine::RaycastHit hit;
    Shelf* shelf = nullptr;
    if (RaycastPointer(Layers::SHELF_RAYCAST_COLLIDER_MASK,
                       engine::QueryTriggerInteraction::UseGlobal, hit) &&
        hit.collider) {
        shelf = hit.collider->GetGameObject()->GetComponentInParent<Shelf>();
    }
    ContainerHost* host = ContainerHost::Current();
    // The shelf under the pointer wins over the host's. It stays recorded after the drag, so
    // LeaveShelf can use it later.
    m_currentShelf = shelf ? shelf : (host ? host->CurrentShelf() : nullptr);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        m_distToContainer =
            engine::Distance(camera->GetTransform()->GetPosition(), GetTransform()->GetPosition());
    }
}

void Container::TrackSelection() {
    if (!engine::Input::GetMouseButton(engine::Input::kPrimaryButton)) {
        // An early release cancels the hold. Without the timer reset, two presses of 0.15 s would
        // add up to a drag.
        m_hasStartedSelection = false;
        m_selectingTimer = 0.0f;
        return;
    }
    m_selectingTimer += engine::Time::DeltaTime();
    // At 0.03 s a frame, the seventh frame reaches 0.21 s and starts the drag. The timer keeps its
    // value until FinishMovement clears it.
    if (m_selectingTimer >= SELECTION_TIMER) {
        StartMovement();
        m_hasStartedSelection = false;
    }
}

void Container::StartMovement() {
    m_isDragging = true;
    GameplayEvents::ToggleScrolling().Raise(false);
    PlacementCameras::ShowContainerPlacement();
    if (Shelf* shelf = ShelfInUse()) {
        shelf->StartPositioningItem(*this);
    }
}

void Container::UpdateMovement() {
    if (!engine::Input::GetMouseButton(engine::Input::kPrimaryButton)) {
        FinishMovement();
        return;
    }
    engine::RaycastHit hit;
    // Off the shelf area the container stops where it is, and the shelf keeps the last point it
    // was given.
    if (!RaycastPointer(Layers::SHELF_RAYCAST_COLLIDER_MASK,
                        engine::QueryTriggerInteraction::UseGlobal, hit)) {
        return;
    }
    if (Shelf* shelf = ShelfInUse()) {
        // The shelf gets the exact hit point, while the container itself trails behind with
        // easing.
        shelf->UpdatePositioningOfContainer(hit.point);
    }
    engine::Transform* transform = GetTransform();
    const engine::Vector3 position = transform->GetPosition();
    // The part of the remaining way covered in this frame: 0.02 s gives 0.2. The clamp keeps
    // frames longer than 0.1 s from overshooting.
    const float step = std::clamp(engine::Time::DeltaTime() * MOVEMENT_LERP_SPEED, 0.0f, 1.0f);
    transform->SetPosition(position + (DragTarget(hit.point) - position) * step);
}

engine::Vector3 Container::DragTarget(const engine::Vector3& shelfPoint) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 eye = camera ? camera->GetTransform()->GetPosition() : engine::Vector3{};
    const engine::Vector3 aim = shelfPoint - engine::Vector3{0.0f, VERTICAL_PICK_UP_MOVEMENT, 0.0f};
    // The target lies on the line from the camera to a point 0.5 below the hit, at the distance
    // measured on the press, so the container keeps its apparent size until the limits below move
    // it.
    engine::Vector3 target = eye + engine::Normalized(aim - eye) * m_distToContainer;
    if (ContainerHost* host = ContainerHost::Current()) {
        // std::clamp needs its low bound not above the high one, so the sign of the configured
        // limit is dropped.
        const float bound = std::fabs(host->ContainerClampX());
        target.x = std::clamp(target.x, -bound, bound);
    }
    target.y = std::clamp(target.y, 0.0f, MAX_SHELF_HEIGHT);
    return target;
}

void Container::FinishMovement() {
    m_isDragging = false;
    m_selectingTimer = 0.0f;
    Shelf* shelf = ShelfInUse();
    // On true the shelf has taken the container over, so neither the camera nor its position is
    // touched here.
    if (shelf && shelf->FinishPositioningOfContainer()) {
        return;
    }
    PlacementCameras::ShowGameplay();
    ReturnToSetPoint();
}

void Container::ReturnToSetPoint() {
    ContainerHost* host = ContainerHost::Current();
    const engine::Transform* setPoint = host ? host->ContainerSetTransform() : nullptr;
    // The container jumps back without a tween.
    GetTransform()->SetPosition(setPoint ? setPoint->GetPosition() : m_dragStartPosition);
}

void Container::LeaveShelf() {
    m_isOnShelf = false;
    // A tween still running on the transform would compete with the move back to the active place.
    engine::Tweens::Kill(GetTransform());
    if (Shelf* shelf = ShelfInUse()) {
        shelf->ContainerLeavingShelf(*this);
    }
    if (ContainerHost* host = ContainerHost::Current()) {
        host->MoveContainerBackToActive(*this);
    }
    // Cleared after both calls, so GetPreviousCells still gives the held cells during them. The
    // next PutOnShelf then has no old cells to empty.
    m_previousCells = {};
    QvCore::Umbrella::Haptics().Trigger(QvCore::Services::HapticType::LIGHT);
}

Shelf* Container::GetCurrentShelf() const {
    return m_currentShelf.Get();
}

Shelf* Container::ShelfInUse() const {
    // The recorded shelf may be unset or destroyed; the host's current one then takes its place,
    // and without a host the result is null.
    if (Shelf* shelf = m_currentShelf.Get()) {
        return shelf;
    }
    ContainerHost* host = ContainerHost::Current();
    return host ? host->CurrentShelf() : nullptr;
}
