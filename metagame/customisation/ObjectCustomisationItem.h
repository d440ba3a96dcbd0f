#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "metagame/customisation/ObjectCustomisationData.h"

namespace QvGameplay {

// An object of the world that shows one shop item: with m_automaticallyUpdate it is active
// exactly while the item is equipped, following every equip of the shop. Configured by its
// controller. Main thread.
class ObjectCustomisationItem final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ObjectCustomisationItem, "QvGameplay.ObjectCustomisationItem")
public:
    ObjectCustomisationItem() = default;
    ObjectCustomisationItem(const ObjectCustomisationItem& other)
        : BaseBehaviour(other),
          m_data(other.m_data),
          m_automaticallyUpdate(other.m_automaticallyUpdate) {}
    static void Reflect(engine::TypeBuilder<ObjectCustomisationItem>& t);

    const ItemPtr& Data() const { return m_data; }
    void SetData(ItemPtr data) { m_data = std::move(data); }
    // Follows the shop's equips from now on and shows the current state.
    void Configure();
    void Unsubscribe();
    void UpdateItem();
    void ManuallyUpdate(bool enable);

    ItemPtr m_data;
    bool m_automaticallyUpdate = true;

protected:
    void OnDestroy() override;

private:
    QvCore::Events::Subscription m_equipped;
};

// Gathers the in-world objects of the shop's items below it (inactive ones too), by item, and
// configures them when created. Main thread.
class ObjectCustomisationController final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ObjectCustomisationController, "QvGameplay.ObjectCustomisationController")
public:
    ObjectCustomisationController() = default;
    ObjectCustomisationController(const ObjectCustomisationController& other)
        : BaseBehaviour(other) {}

    // The object of the first active in-world item; null when none is active.
    engine::GameObject* GetCurrentCustomization() const;
    const std::vector<engine::Ref<ObjectCustomisationItem>>& Cosmetics() const {
        return m_cosmetics;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<ObjectCustomisationItem>> m_cosmetics;
    std::map<std::string, std::vector<engine::Ref<ObjectCustomisationItem>>> m_sortedCosmetics;
};

}  // namespace QvGameplay
