/*
 * Checks how the shop, economy and cross-promotion documents are made from JSON tables and written
 * back. The factory picks a class from the object type, the document fills its fields from the
 * table, and the tests inspect the fields or the table generated again. The types must be
 * registered before the factory is used, which the fixture sees to before each test. The cases
 * with hand-written tables cover keys and values that a document has to leave out.
 */
#include <memory>
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "server/objects/ServerObjectFactory.h"
#include "settings/ServerDocumentsSupport.h"
#include "settings/economy/InventoryDocuments.h"
#include "settings/economy/Product.h"
#include "settings/economy/ShopDocuments.h"
#include "settings/xpromo/XPromoDocuments.h"

namespace settings_test {
namespace {

using engine::JsonTree;
using namespace QvServer::Requests;

// SetUp runs before each test, but the registration behind it does its work only on the first call
// in the process.
class ServerDocumentsTest : public testing::Test {
protected:
    void SetUp() override { RegisterShopAndPromotionTypesOnce(); }
};

TEST_F(ServerDocumentsTest, EachObjectTypeMakesItsClass) {
    // The type words do not always follow the class names, for example "base_inventory" for
    // Inventory, so each pair is written out.
    const std::pair<const char*, std::type_index> types[] = {
        {"product", typeid(Product)},
        {"bank", typeid(Bank)},
        {"currency", typeid(Currency)},
        {"product_category", typeid(ProductCategory)},
        {"inventory_item", typeid(InventoryItem)},
        {"base_inventory", typeid(Inventory)},
        {"inventory_group", typeid(InventoryGroup)},
        {"inventory_item_category", typeid(InventoryCategory)},
        {"purchase_rule", typeid(PurchaseRule)},
        {"item_rarity", typeid(ItemRarity)},
        {"mutation_history_data", typeid(MutationHistoryData)},
        {"product_special_offer", typeid(ProductSpecialOffer)},
        {"cross_promotion_ad", typeid(CrossPromotionAd)},
        {"cross_promotion_location", typeid(CrossPromotionLocationInfo)},
        {"xpromo_struct", typeid(XPromoStruct)},
        {"xpromo_creative", typeid(XPromoCreative)},
    };
    for (const auto& [type, documentClass] : types) {
        SCOPED_TRACE(type);
        const std::shared_ptr<ServerObjectDocument> document =
            ServerObjectFactory::CreateInstance(type);
        ASSERT_NE(document, nullptr);
        // The pointer is dereferenced so that typeid gives the class actually created and not the
        // base class. The next check goes the other way, from class to type word, so both
        // directions of the registry have to agree.
        EXPECT_EQ(std::type_index(typeid(*document)), documentClass);
        EXPECT_EQ(ServerObjectFactory::GetObjectType(documentClass), type);
    }
    // Campaigns, stages and timers occur only inside other documents.
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(XPromoCampaign)), "");
    // A class that was never registered under a type word gives an empty string and not an error.
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(XPromoCreative::Stage)), "");
}

// Every key of every type, nested records included, is read into its field and written back
// under the same key, in the table's order.
TEST_F(ServerDocumentsTest, AKitchenSinkOfEveryTypeRoundTripsKeyForKeyInOrder) {
    const JsonTree documents = KitchenSinkDocuments();
    for (const auto& [type, table] : documents.items()) {
        SCOPED_TRACE(type);
        const std::shared_ptr<ServerObjectDocument> document =
            ServerObjectFactory::CreateInstance(type);
        ASSERT_NE(document, nullptr);
        document->ParseResponse(table, true);
        // Compares the whole table, so a key that is dropped, added or renamed on the way fails
        // here, nested records included.
        EXPECT_EQ(document->GenerateHashTable(false), table);
    }
    // The round trip alone would still pass if two fields were swapped both in reading and in
    // writing. These checks on typed fields show that values land in the member meant for them.
    const auto parsed = ServerObjectFactory::CreateFromTable(documents["product"]);
    const auto& typed = dynamic_cast<Product&>(*parsed);
    ASSERT_EQ(typed.costs.size(), 1u);
    EXPECT_EQ(typed.costs[0]->relatedCode, "coins");
    EXPECT_EQ(typed.sideEffects[0]->relatedObjectID, "cur1");
    EXPECT_EQ(typed.extraData->levelUnlockRequirement, 5);
    EXPECT_EQ(typed.descriptions->rosetteText2, "h");
}

TEST_F(ServerDocumentsTest, APurchaseRuleReadsOnlyItsOwnKeys) {
    // The factory still needs object_type to choose the class, yet the rule's own objectType stays
    // empty. The same goes for object_id and updated_on: they are present in the table but are not
    // copied, so the fields keep their defaults.
    const auto parsed = ServerObjectFactory::CreateFromTable({{"object_id", "rule_1"},
                                                              {"object_type", "purchase_rule"},
                                                              {"updated_on", 99},
                                                              {"product_code", "G1"},
                                                              {"multiplier", 2},
                                                              {"quantity", 7}});
    const auto& rule = dynamic_cast<PurchaseRule&>(*parsed);
    EXPECT_EQ(rule.objectID, "");
    EXPECT_EQ(rule.objectType, "");
    EXPECT_EQ(rule.updatedOn, 0);
    EXPECT_EQ(rule.productCode, "G1");
    EXPECT_EQ(rule.multiplier, 2);
    EXPECT_EQ(rule.quantity, 7);
}

TEST_F(ServerDocumentsTest, BalancesKeepTheirIntegerEntriesAndSkipTheRest) {
    // Each entry tries one case. 5000000000 is an integer but exceeds the 32-bit maximum of
    // 2147483647, so it is skipped and not cut down; true is not taken as 1; -3 stays, because
    // negative balances are allowed.
    const JsonTree balances = {{"coins", 120}, {"huge", 5000000000LL},        {"name", "x"},
                               {"flag", true}, {"table", JsonTree::object()}, {"negative", -3}};
    const auto bank = std::dynamic_pointer_cast<Bank>(ServerObjectFactory::CreateFromTable(
        {{"object_id", "b"}, {"object_type", "bank"}, {"balances", balances}}));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->balances,
              (std::map<std::string, std::int32_t>{{"coins", 120}, {"negative", -3}}));
    const auto inventory = std::dynamic_pointer_cast<Inventory>(
        ServerObjectFactory::CreateFromTable({{"object_id", "i"},
                                              {"object_type", "base_inventory"},
                                              {"balances", balances},
                                              {"player_id", "p"}}));
    ASSERT_NE(inventory, nullptr);
    // Both classes must filter alike, so the inventory is compared with the bank's result, which
    // was checked against literal values above.
    EXPECT_EQ(inventory->balances, bank->balances);
    EXPECT_EQ(inventory->playerID, "p");
}

}  // namespace
}  // namespace settings_test
