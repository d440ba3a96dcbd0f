#pragma once

namespace QvGameSettings {

// Adds the shop, economy and cross-promotion document types to the server's registrations, in
// this order: "product", "bank", "currency", "product_category", "inventory_item",
// "base_inventory", "inventory_group", "inventory_item_category", "purchase_rule",
// "item_rarity", "mutation_history_data", "product_special_offer", "cross_promotion_ad",
// "cross_promotion_location", "xpromo_struct", "xpromo_creative". Call once at program start,
// before the server starts.
void RegisterShopAndPromotionTypes();

}  // namespace QvGameSettings
