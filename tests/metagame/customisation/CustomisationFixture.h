/*
 * Prepares a customisation shop for tests: categories and items made in memory, a manager woken
 * over them, a bank, and analytics that end in a recorder. HatsAndPets gives the usual shop, which
 * a test may change before MakeManager copies its lists into the component. The fixture and the
 * items share the same category objects, so a test can name a category directly and also see
 * changes the manager makes to it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/facade/GameCoreAccess.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace customisation_test {

using QvGameplay::CategoryPtr;
using QvGameplay::ItemPtr;
using QvGameplay::ObjectCustomisationManager;

// A category left without a ladder has no random-unlock price at all, which is not the same as a
// price of 0.
inline CategoryPtr Category(const std::string& id, std::vector<std::int32_t> ladder = {},
                            bool multiEquip = false) {
    auto category = std::make_shared<QvGameplay::ObjectCustomisationCategoryData>();
    category->clientID = id;
    category->displayText = "Shop." + id;
    category->randomUnlockPrices = std::move(ladder);
    category->multiEquipInSameCategory = multiEquip;
    return category;
}

// Tests fill this by position, so the order of the fields matters: {"bow", 0, false, false, true}
// is a random-unlock item, {"cat", 0, false, true} a reward-video one.
struct ItemSpec {
    std::string id;
    std::int32_t price = 0;
    bool isDefault = false;
    bool isRewardVideo = false;
    bool isRandomUnlock = false;
};

inline ItemPtr Item(const CategoryPtr& category, const ItemSpec& spec) {
    auto item = std::make_shared<QvGameplay::ObjectCustomisationItemData>();
    item->clientID = spec.id;
    item->category = category;
    item->price = spec.price;
    item->isDefault = spec.isDefault;
    item->isRewardVideo = spec.isRewardVideo;
    item->isRandomUnlock = spec.isRandomUnlock;
    return item;
}

// The bank's test services, the real analytics manager with a recording provider, and a
// customisation manager made from authored lists.
class CustomisationTest : public bank_test::BankTest {
protected:
    CustomisationTest() {
        // The manager is initialised before the umbrella receives it. Its one provider is the
        // fixture's own member, so a test can read back what was sent.
        auto manager = std::make_shared<QvAnalytics::Analytics::AnalyticsManager>();
        manager->Initialize(
            "", nullptr,
            [this] { return QvAnalytics::Analytics::AnalyticsManager::Providers{provider}; },
            [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
        analytics = manager;
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(manager);
        bank = QvGameplay::BaseBank::Instance();
    }

    struct Authored {
        std::vector<CategoryPtr> categories;
        std::vector<ItemPtr> items;
        std::vector<ItemPtr> progressRewards;
        // While this is true, ApplyRemoteSettings leaves the authored lists and prices as they
        // are.
        bool useLocalData = true;
        bool equipAsSingleCategory = false;
        bool showDefaultItems = false;
    };

    // Two categories: "hats" (single equip, ladder 100, 250, 500) with a default, two coin items
    // and two random-unlock items; "pets" (multi-equip, ladder 300) with a video item and a coin
    // item.
    Authored HatsAndPets() const {
        Authored shop;
        shop.categories = {hats, pets};
        shop.items = {Item(hats, {"cap", 0, true}),
                      Item(hats, {"beret", 200}),
                      Item(hats, {"crown", 900}),
                      Item(hats, {"bow", 0, false, false, true}),
                      Item(hats, {"fez", 0, false, false, true}),
                      Item(pets, {"cat", 0, false, true}),
                      Item(pets, {"dog", 400})};
        return shop;
    }

    // The manager, woken with the authored lists (its model is built at its wake).
    ObjectCustomisationManager* MakeManager(const Authored& authored) {
        engine::GameObject* object = engine::GameObject::Create("ObjectCustomisationManager");
        // Stays inactive until the last field is set; on an active object the component would wake
        // with empty lists and build its model from them.
        object->SetActive(false);
        auto* created = object->AddComponent<ObjectCustomisationManager>();
        created->m_categoryOrder = authored.categories;
        created->m_itemsOrder = authored.items;
        created->m_progressRewardList = authored.progressRewards;
        created->m_useLocalData = authored.useLocalData;
        created->m_equipAsSingleCategory = authored.equipAsSingleCategory;
        created->m_showDefaultItems = authored.showDefaultItems;
        object->SetActive(true);
        return created;
    }

    // The ladder prices successive random unlocks: 100, then 250, then 500 for the third and those
    // after it.
    CategoryPtr hats = Category("hats", {100, 250, 500});
    CategoryPtr pets = Category("pets", {300}, true);
    // As a member initialiser this runs before the constructor body, so the recorder exists by the
    // time the analytics manager asks for its providers.
    std::shared_ptr<analytics_test::RecordingProvider> provider =
        std::make_shared<analytics_test::RecordingProvider>(&log, "Recorder");
    std::shared_ptr<QvAnalytics::Analytics::AnalyticsManager> analytics;
    // Borrowed from BaseBank::Instance(), not owned by the fixture.
    QvGameplay::BaseBank* bank = nullptr;
};

}  // namespace customisation_test
