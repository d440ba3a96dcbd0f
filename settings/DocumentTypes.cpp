/*
 * Hands ServerObjectTypes a single callback that pairs the shop, economy and cross-promotion
 * document classes with their type names through ServerObjectFactory.
 */
#include "settings/DocumentTypes.h"

#include "server/objects/ServerObjectFactory.h"
#include "server/objects/ServerObjectTypes.h"
#include "settings/economy/InventoryDocuments.h"
#include "settings/economy/Product.h"
#include "settings/economy/ShopDocuments.h"
#include "settings/xpromo/XPromoDocuments.h"

namespace QvGameSettings {

void RegisterShopAndPromotionTypes() {
    // The lambda captures nothing, so it holds no reference into this function and may run after
    // it has returned.
    QvServer::Requests::ServerObjectTypes::Add([] {
        using namespace QvServer::Requests;
        using F = ServerObjectFactory;
        F::RegisterType<Product>("product");
        F::RegisterType<Bank>("bank");
        F::RegisterType<Currency>("currency");
        F::RegisterType<ProductCategory>("product_category");
        F::RegisterType<InventoryItem>("inventory_item");
        // A type name need not follow its class name: Inventory goes by "base_inventory" and
        // InventoryCategory by "inventory_item_category". Renaming a class must therefore leave
        // its string as it is.
        F::RegisterType<Inventory>("base_inventory");
        F::RegisterType<InventoryGroup>("inventory_group");
        F::RegisterType<InventoryCategory>("inventory_item_category");
        F::RegisterType<PurchaseRule>("purchase_rule");
        F::RegisterType<ItemRarity>("item_rarity");
        F::RegisterType<MutationHistoryData>("mutation_history_data");
        F::RegisterType<ProductSpecialOffer>("product_special_offer");
        F::RegisterType<CrossPromotionAd>("cross_promotion_ad");
        F::RegisterType<CrossPromotionLocationInfo>("cross_promotion_location");
        F::RegisterType<XPromoStruct>("xpromo_struct");
        F::RegisterType<XPromoCreative>("xpromo_creative");
    });
}

}  // namespace QvGameSettings
