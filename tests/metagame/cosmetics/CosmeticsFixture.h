/*
 * Builds cosmetics in memory and a live CosmeticManager around them, so a test knows its catalogue
 * exactly. A test fills an Authored or takes ThreeCosmetics(), passes it to MakeManager, then
 * compares answers by pointer with the fixture's own cosmetics or by id through Ids. The cosmetics
 * types are registered before the test body can make a manager, and the manager's static settings
 * source is emptied at teardown so that one test's source does not reach the next.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/cosmetics/CosmeticsTypes.h"
#include "metagame/support/PopUpRuns.h"

namespace cosmetics_test {

using QvGameplay::CosmeticManager;
using QvGameplay::CosmeticPtr;

inline CosmeticPtr Cosmetic(const std::string& id) {
    auto made = std::make_shared<QvGameplay::CosmeticData>();
    made->clientID = id;
    made->localKey = "Cosmetics." + id;
    made->displayImage = std::make_shared<engine::UiSprite>();
    return made;
}

// Sets no local key and no sprite, unlike Cosmetic().
inline QvGameplay::PurchasableCosmeticPtr Purchasable(const std::string& id, std::int32_t price) {
    auto made = std::make_shared<QvGameplay::CosmeticDataPurchasable>();
    made->clientID = id;
    made->price = price;
    return made;
}

// Boots over one data folder with a cosmetics manager made from authored lists.
class CosmeticsTest : public metagame_test::PopUpRunsTest {
protected:
    CosmeticsTest() { QvGameplay::RegisterCosmeticsTypes(engine::TypeRegistry::Global()); }
    void TearDown() override { CosmeticManager::SetSettingsSource({}); }

    struct Authored {
        std::vector<CosmeticPtr> order;
        CosmeticPtr defaultCosmetic;
        std::vector<CosmeticPtr> vip;
        std::vector<QvGameplay::PurchasableCosmeticPtr> purchasable;
        std::string subKey = "cosmetics";
    };

    // A, B, C in the order, A the default.
    Authored ThreeCosmetics() const { return {{a, b, c}, a, {}, {}}; }

    CosmeticManager* MakeManager(const Authored& authored) {
        engine::GameObject* object = engine::GameObject::Create("CosmeticManager");
        // The fields are filled while the object is inactive, so the component wakes at
        // SetActive(true) with its lists in place.
        object->SetActive(false);
        auto* made = object->AddComponent<CosmeticManager>();
        made->m_subKey = authored.subKey;
        made->m_cosmetics = authored.order;
        made->m_defaultCosmetic = authored.defaultCosmetic;
        made->m_VIPCosmetics = authored.vip;
        made->m_purchasableCosmetics = authored.purchasable;
        object->SetActive(true);
        return made;
    }

    static std::vector<std::string> Ids(const std::vector<CosmeticPtr>& list) {
        std::vector<std::string> ids;
        for (const CosmeticPtr& cosmetic : list) {
            // A null entry keeps its position as "null", so a failed comparison shows the hole
            // instead of crashing.
            ids.push_back(cosmetic ? cosmetic->clientID : "null");
        }
        return ids;
    }

    CosmeticPtr a = Cosmetic("A");
    CosmeticPtr b = Cosmetic("B");
    CosmeticPtr c = Cosmetic("C");
    // Left out of ThreeCosmetics(), so it can serve as a cosmetic that manager was not given.
    CosmeticPtr d = Cosmetic("D");
};

}  // namespace cosmetics_test
