#pragma once

#include <memory>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerItem.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"

class ItemData;

// One physical item piece, on the root of an item template (with its Rigidbody and collider).
// Released by a pourer into a pouring mini-game, it freezes once it has rested inside a
// container, is attached to that container when the mini-game ends (or handed to the item
// manager's table parent when it landed elsewhere), and can be pushed into the clean-up's bin.
// Main thread.
class Item final : public QvCore::Utils::BaseBehaviour, public IContainerItem {
    ENGINE_COMPONENT(Item, "Game.Item")
public:
    static constexpr float RANDOM_RANGE_ROT = 360.0f;                    // degrees per axis
    static constexpr float ENABLE_COLLIDER_DELAY = 0.05f;                // seconds
    static constexpr float PHYSICS_DELAY_AFTER_POURING = 1.0f;           // seconds
    static constexpr float PHYSICS_DELAY_AFTER_INSIDE_CONTAINER = 2.0f;  // seconds
    static constexpr float MAX_ITEM_TO_BIN_VELOCITY = 40.0f;             // metres per second
    static constexpr float MIN_FORCE_MULTIPLIER = 1.0f;
    static constexpr float MAX_FORCE_MULTIPLIER = 2.0f;
    // Share of the container's height below which a piece inside it freezes.
    static constexpr float BOUNDS_FREEZE_PERCENT = 0.85f;

    Item() = default;
    // A copy keeps the template's settings and the kind, and starts unreleased.
    Item(const Item& other);

    static void Reflect(engine::TypeBuilder<Item>& t);

    // A piece of the kind: a random template of itemData's itemPrefab created under spawnPoint
    // (local pose zero, local scale times itemSize), given the kind and released. Null, and
    // nothing created, when the kind lists no template or the template has no Item.
    static Item* SpawnFrom(const std::shared_ptr<const ItemData>& itemData,
                           engine::Transform& spawnPoint);

    void Config(std::shared_ptr<const ItemData> itemData) { m_itemData = std::move(itemData); }
    const std::shared_ptr<const ItemData>& Data() const { return m_itemData; }

    // Launches the piece from where it was created: scattered within the kind's spawnRadius,
    // turned at random, handed to the item manager's table parent keeping its place, given its
    // mass, start velocity and push; its collider is off for ENABLE_COLLIDER_DELAY.
    void Release();
    // The container the piece fell into, or nullptr when it left one. Entering during a pouring
    // mini-game starts the freeze delay; leaving cancels it.
    void InContainer(Container* containerIn) override;
    // Swept into the bin (once): pushed down and along its motion, made a child of
    // itemReachParent keeping its place.
    void MoveToBin(engine::Transform* itemReachParent);

    const ItemData* GetItemData() const override { return m_itemData.get(); }
    Container* ContainerIn() const { return m_containerIn.Get(); }
    bool IsInBin() const { return m_inBin; }
    bool IsParented() const { return m_isParented; }
    bool IsInPouringGame() const { return m_inPouringGame; }
    // All motion and rotation frozen.
    bool IsFrozen() const;
    bool IsAtRest() const override;
    engine::Rigidbody* GetRigidbody() const;

    // value clamped to [inMin, inMax], mapped linearly onto [outMin, outMax].
    static float MapRange(float value, float inMin, float inMax, float outMin, float outMax);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMiniGameStarted(MinigameType type);
    void OnMiniGameCompleted(MinigameType type);
    void PickColoredMaterial();
    void Scatter(float spawnRadius);
    void StopPendingFreeze();
    engine::Routine EnableColliderLater(engine::Ref<engine::Collider> collider);
    engine::Routine FreezeLater();
    engine::Routine CheckStateLater();
    void CheckStateAfterPouring();
    void AttachToContainer(Container& container);
    // Freezes the piece when it is still inside a container, low enough.
    void FreezeIfSettled();

    bool m_isMultiColor = false;
    std::vector<std::shared_ptr<engine::Material>> m_coloredMaterials;
    engine::Ref<engine::Collider> m_collider;
    engine::Vector3 m_velocityDirection{-0.1f, -1.0f, 0.0f};
    std::shared_ptr<const ItemData> m_itemData;

    bool m_inBin = false;
    bool m_isParented = false;
    bool m_inPouringGame = false;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<Container> m_containerIn;
    engine::RoutineHandle m_freezeRotationCoroutine;
    EventListeners m_listeners;
};
