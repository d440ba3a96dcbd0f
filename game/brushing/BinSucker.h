#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

class Item;

// The trigger below the clean-up's bin. While switched on (off at creation), an item piece whose
// collider (or a parent of it) enters is moved into the bin under m_itemsStickParent (this
// object when unset) and listed once. Main thread.
class BinSucker final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(BinSucker, "Game.BinSucker")
public:
    BinSucker() = default;
    // The template's parent; the copy is off and empty.
    BinSucker(const BinSucker& other)
        : BaseBehaviour(other), m_itemsStickParent(other.m_itemsStickParent) {}

    static void Reflect(engine::TypeBuilder<BinSucker>& t) {
        t.Field("m_itemsStickParent", &BinSucker::m_itemsStickParent);
    }

    bool GetEnableBinSucker() const { return m_enableBinSucker; }
    void SetEnableBinSucker(bool enable) { m_enableBinSucker = enable; }
    // The pieces swallowed so far that still exist, each once.
    std::vector<Item*> GetDisposedItems() const;
    // Destroys every swallowed piece's object and forgets them.
    void ClearBin();

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Transform> m_itemsStickParent;
    bool m_enableBinSucker = false;
    std::vector<engine::Ref<Item>> m_disposedItems;
};
