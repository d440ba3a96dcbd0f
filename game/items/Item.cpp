/*
 * Carries a piece from its release to its resting place. SpawnFrom creates it, and Config must
 * come before Release, which reads the kind's settings to scatter and launch it. InContainer
 * records where the piece is and starts a delayed freeze; the end of the pouring game leads, after
 * another delay, to a parent under the container or the table. MoveToBin sets a flag that rules
 * out that last step. The freeze and the final check run as routines that read the piece's state
 * again when they wake, since it may have changed meanwhile.
 */
#include "game/items/Item.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/render/Renderer.h"
#include "engine/resource/SharedResourceCodec.h"
#include "engine/routine/Waits.h"
#include "game/containers/Container.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"

namespace {

// The kind's settings, or a fresh kind's for a piece released without one.
const ItemData& SettingsOf(const std::shared_ptr<const ItemData>& itemData) {
    // One shared default, built on first use, so the returned reference stays valid. For a real
    // kind it is valid only while something keeps that kind alive.
    static const ItemData s_defaults;
    return itemData ? *itemData : s_defaults;
}

engine::Transform* TableItemParent() {
    return ItemManager::Exist() ? ItemManager::Instance()->TableItemParent() : nullptr;
}

}  // namespace

Item::Item(const Item& other)
    : BaseBehaviour(other),
      m_isMultiColor(other.m_isMultiColor),
      m_coloredMaterials(other.m_coloredMaterials),
      m_collider(other.m_collider),
      m_velocityDirection(other.m_velocityDirection),
      m_itemData(other.m_itemData) {}

void Item::Reflect(engine::TypeBuilder<Item>& t) {
    t.Field("m_isMultiColor", &Item::m_isMultiColor)
        .Field("m_coloredMaterials", &Item::m_coloredMaterials)
        .Field("m_collider", &Item::m_collider)
        .Field("m_velocityDirection", &Item::m_velocityDirection);
}

Item* Item::SpawnFrom(const std::shared_ptr<const ItemData>& itemData,
                      engine::Transform& spawnPoint) {
    if (!itemData || itemData->itemPrefab.empty()) {
        return nullptr;
    }
    // The upper bound has to be exclusive for the index to stay in range: three templates give 0,
    // 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(itemData->itemPrefab.size()));
    const engine::GameObject* piece = itemData->itemPrefab[static_cast<std::size_t>(pick)].Get();
    if (!piece) {
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*piece, &spawnPoint);
    Item* item = object->GetComponent<Item>();
    if (!item) {
        engine::Log::Error("Item template '" + object->GetName() + "' of '" + itemData->GetName() +
                           "' has no Item on its root");
        // Removes the new object again, so a faulty template leaves no stray piece under the spawn
        // point.
        engine::Destroy(object);
        return nullptr;
    }
    engine::Transform* transform = object->GetTransform();
    transform->SetLocalPositionAndRotation({}, engine::quat::identity);
    // Multiplies the template's own scale instead of replacing it: a template at 2 with itemSize
    // 0.5 ends at 1.
    transform->SetLocalScale(transform->GetLocalScale() * itemData->itemSize);
    item->Config(itemData);
    item->Release();
    return item;
}

void Item::Awake() {
    m_listeners.Add(GameplayEvents::MiniGameStarted(),
                    [this](MinigameType type) { OnMiniGameStarted(type); });
    m_listeners.Add(GameplayEvents::MiniGameCompleted(),
                    [this](MinigameType type) { OnMiniGameCompleted(type); });
}

void Item::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

engine::Rigidbody* Item::GetRigidbody() const {
    // Before Release no body is stored, so each call looks it up.
    return m_rigidbody ? m_rigidbody.Get() : GetGameObject()->GetComponent<engine::Rigidbody>();
}

bool Item::IsFrozen() const {
    const engine::Rigidbody* body = GetRigidbody();
    return body && body->GetConstraints() == engine::RigidbodyConstraints::FreezeAll;
}

bool Item::IsAtRest() const {
    const engine::Rigidbody* body = GetRigidbody();
    // A piece without a body counts as at rest, since no physics will move it.
    return !body || body->IsKinematic() || body->IsSleeping() || IsFrozen();
}

void Item::Release() {
    m_rigidbody = GetGameObject()->GetComponent<engine::Rigidbody>();
    // Set here as well as by the start event, because a piece created after that event never
    // received it.
    m_inPouringGame = true;
    PickColoredMaterial();
    const ItemData& settings = SettingsOf(m_itemData);
    // Scatter writes a local position, so it must run while the spawn point is still the parent.
    // Handing the piece over first would scatter it around the table parent instead.
    Scatter(settings.spawnRadius);
    GetTransform()->SetParent(TableItemParent(), true);
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        body->SetMass(settings.mass);
        // The direction is used as it is, without normalising: (-0.1, -1, 0) at speed 10 gives
        // (-1, -10, 0). The impulse below adds a push towards negative x for a positive
        // startingForce.
        body->SetVelocity(m_velocityDirection * settings.startingSpeed);
        body->AddForce({-settings.startingForce, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    }
    engine::Collider* collider =
        m_collider ? m_collider.Get() : GetGameObject()->GetComponentInChildren<engine::Collider>();
    if (collider) {
        collider->SetEnabled(false);
        StartRoutine(EnableColliderLater(collider));
    }
}

void Item::PickColoredMaterial() {
    if (!m_isMultiColor || m_coloredMaterials.empty()) {
        return;
    }
    auto* renderer = GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    if (renderer) {
        const int pick = engine::Random::Range(0, static_cast<int>(m_coloredMaterials.size()));
        renderer->SetSharedMaterial(m_coloredMaterials[static_cast<std::size_t>(pick)]);
    }
}

void Item::Scatter(float spawnRadius) {
    // The point lies on a sphere and is then flattened to z = 0, so spawnRadius is the greatest
    // distance, not a fixed one. With radius 2, (0.6, 0, 0.8) becomes (1.2, 0, 0).
    engine::Vector3 offset = engine::Random::OnUnitSphere() * spawnRadius;
    offset.z = 0.0f;
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(offset);
    transform->SetLocalEulerAngles(engine::Random::InsideUnitSphere() * RANDOM_RANGE_ROT);
}

engine::Routine Item::EnableColliderLater(engine::Ref<engine::Collider> collider) {
    co_await engine::WaitForSeconds(ENABLE_COLLIDER_DELAY);
    // The collider may have been destroyed during the delay.
    if (collider) {
        collider->SetEnabled(true);
    }
}

void Item::InContainer(Container* containerIn) {
    m_containerIn = containerIn;
    // Runs for every change, so at most one freeze is pending and moving straight into another
    // container starts the full delay again.
    StopPendingFreeze();
    if (containerIn && m_inPouringGame) {
        m_freezeRotationCoroutine = StartRoutine(FreezeLater());
    }
}

void Item::StopPendingFreeze() {
    StopRoutine(m_freezeRotationCoroutine);
    m_freezeRotationCoroutine = {};
}

engine::Routine Item::FreezeLater() {
    co_await engine::WaitForSeconds(PHYSICS_DELAY_AFTER_INSIDE_CONTAINER);
    FreezeIfSettled();
}

// Heights count from the ground (y = 0), where the container being filled stands.
void Item::FreezeIfSettled() {
    // The piece may have left its container during the delay; the reference is then empty and the
    // piece stays free.
    const Container* container = m_containerIn.Get();
    const engine::Collider* body = container ? container->GetCollider() : nullptr;
    engine::Rigidbody* rigidbody = GetRigidbody();
    if (!body || !rigidbody) {
        return;
    }
    // A container 2 high gives 1.7: a piece at 1.5 freezes, one at 1.8 keeps moving.
    const float freezeHeight = body->GetBounds().size().y * BOUNDS_FREEZE_PERCENT;
    if (GetTransform()->GetPosition().y < freezeHeight) {
        rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        // Out of the solver too: a frozen pile simulated as dynamic bodies costs a pour about
        // three times as much per physics step.
        rigidbody->SetKinematic(true);
    }
}

void Item::OnMiniGameStarted(MinigameType type) {
    if (type == MinigameType::POURING) {
        m_inPouringGame = true;
    }
}

void Item::OnMiniGameCompleted(MinigameType type) {
    if (type == MinigameType::POURING) {
        m_inPouringGame = false;
        // The final check is started only for an active piece, so an inactive one is not attached
        // by this event.
        if (GetGameObject()->IsActiveInHierarchy()) {
            StartRoutine(CheckStateLater());
        }
        // A freeze still waiting is dropped; for a piece in a container, attaching makes the body
        // kinematic instead.
        StopPendingFreeze();
    } else if (type == MinigameType::BRUSH && m_inBin) {
        if (engine::Rigidbody* body = GetRigidbody()) {
            body->SetUseGravity(false);
            body->SetKinematic(true);
        }
    }
}

engine::Routine Item::CheckStateLater() {
    co_await engine::WaitForSeconds(PHYSICS_DELAY_AFTER_POURING);
    CheckStateAfterPouring();
}

void Item::CheckStateAfterPouring() {
    // A piece swept up during the delay keeps the parent that MoveToBin gave it.
    if (m_inBin) {
        return;
    }
    if (Container* container = m_containerIn.Get()) {
        AttachToContainer(*container);
    } else {
        GetTransform()->SetParent(TableItemParent(), true);
    }
}

void Item::AttachToContainer(Container& container) {
    if (m_isParented) {
        return;
    }
    // Set before the work and not cleared here, so a later pouring game cannot add the same piece
    // to a container twice.
    m_isParented = true;
    GetTransform()->SetParent(container.GetTransform(), true);
    if (engine::Rigidbody* body = GetRigidbody()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        // A kinematic body without gravity stays in place under its new parent instead of going on
        // falling.
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    container.AddItemToContainer(*this);
}

void Item::MoveToBin(engine::Transform* itemReachParent) {
    if (m_inBin) {
        return;
    }
    m_inBin = true;
    if (engine::Rigidbody* body = GetRigidbody()) {
        const engine::Vector3 velocity = body->GetVelocity();
        // Faster pieces get a larger multiplier: speed 20 gives 1.5, so a velocity of (0, -20, 0)
        // makes a force of (0, -31, 0), the extra 1 being the fixed downward push. The clamp
        // limits the multiplier only; the velocity enters the force in full.
        const float speed = std::clamp(engine::Magnitude(velocity), 0.0f, MAX_ITEM_TO_BIN_VELOCITY);
        const float multiplier = MapRange(speed, 0.0f, MAX_ITEM_TO_BIN_VELOCITY,
                                          MIN_FORCE_MULTIPLIER, MAX_FORCE_MULTIPLIER);
        body->AddForce(engine::vec3::down + velocity * multiplier);
    }
    GetTransform()->SetParent(itemReachParent, true);
}

float Item::MapRange(float value, float inMin, float inMax, float outMin, float outMax) {
    // inMin must be less than inMax, or the division has a zero divisor. Mapping 10 from [0, 40]
    // onto [1, 2] gives 1 * 10 / 40 + 1 = 1.25.
    return (outMax - outMin) * (std::clamp(value, inMin, inMax) - inMin) / (inMax - inMin) + outMin;
}
