/*
 * Ties server keys to the members of the shop documents other than the product. Categories,
 * special offers, currencies and banks take in the document header's keys through Base; triggers
 * and purchase rules do without them. Offers hold a list of triggers and currencies a list of
 * purchase rules, and those entries are described by the table of their own type.
 */
#include "settings/economy/ShopDocuments.h"

namespace QvServer::Requests {

void ProductCategory::AddMappings(MappingBuilder<ProductCategory>& m) {
    m.Base<ServerObjectDocument>()
        .Map("name", &ProductCategory::name)
        .Map("code", &ProductCategory::code);
}

void ProductSpecialOffer::Trigger::AddMappings(MappingBuilder<Trigger>& m) {
    m.Map("condition_type", &Trigger::conditionType).Map("value", &Trigger::value);
}

// The three cooldown keys fill members of different widths: cooldown_timer is 64-bit,
// cooldown_sessions and cooldown_boots are 32-bit.
void ProductSpecialOffer::AddMappings(MappingBuilder<ProductSpecialOffer>& m) {
    using O = ProductSpecialOffer;
    m.Base<ServerObjectDocument>()
        .Map("product_code", &O::productCode)
        .Map("old_product_code", &O::oldProductCode)
        .Map("category_id", &O::categoryID)
        .Map("image_url", &O::imageURL)
        .Map("title", &O::title)
        .Map("subtitle", &O::subtitle)
        .Map("body", &O::body)
        .Map("current_pricing_descriptor", &O::currentPricingDescriptor)
        .Map("previous_pricing_descriptor", &O::previousPricingDescriptor)
        .Map("locations", &O::locations)
        .Map("triggers", &O::triggers)
        .Map("repeat_count", &O::repeatCount)
        .Map("cooldown_timer", &O::cooldownTimer)
        .Map("cooldown_sessions", &O::cooldownSessions)
        .Map("cooldown_boots", &O::cooldownBoots);
}

// The class derives from ServerObjectDocument, yet there is no Base call. Adding one to match the
// neighbours would change what is read for the rules inside currencies and inventory items alike.
void PurchaseRule::AddMappings(MappingBuilder<PurchaseRule>& m) {
    m.Map("product_code", &PurchaseRule::productCode)
        .Map("multiplier", &PurchaseRule::multiplier)
        .Map("quantity", &PurchaseRule::quantity);
}

void Currency::AddMappings(MappingBuilder<Currency>& m) {
    m.Base<ServerObjectDocument>()
        .Map("purchase_rules", &Currency::purchaseRules)
        .Map("name", &Currency::name)
        .Map("plural", &Currency::plural)
        .Map("code", &Currency::code)
        .Map("gifted_at_registration", &Currency::giftedAtRegistration)
        .Map("image_url", &Currency::imageUrl);
}

void Bank::AddMappings(MappingBuilder<Bank>& m) {
    m.Base<ServerObjectDocument>().Map("balances", &Bank::balances);
}

}  // namespace QvServer::Requests
