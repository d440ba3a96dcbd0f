#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"

// The shop's documents besides the product: categories, special offers, purchase rules,
// currencies and banks.
namespace QvServer::Requests {

// "product_category".
class ProductCategory : public ServerObject<ProductCategory, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<ProductCategory>& m);

    std::string name;
    std::string code;
};

// "product_special_offer": an offer of a product in place of another, with its texts, where it
// shows and what triggers it.
class ProductSpecialOffer : public ServerObject<ProductSpecialOffer, ServerObjectDocument> {
public:
    class Trigger : public ServerObject<Trigger> {
    public:
        static void AddMappings(MappingBuilder<Trigger>& m);

        std::string conditionType;
        std::int64_t value = 0;
    };

    static void AddMappings(MappingBuilder<ProductSpecialOffer>& m);

    std::string productCode;
    std::string oldProductCode;
    std::string categoryID;
    // Data only: nothing opens or fetches it.
    std::string imageURL;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string currentPricingDescriptor;
    std::string previousPricingDescriptor;
    std::vector<std::string> locations;
    std::vector<std::shared_ptr<Trigger>> triggers;
    std::int32_t repeatCount = 0;
    std::int64_t cooldownTimer = 0;
    std::int32_t cooldownSessions = 0;
    std::int32_t cooldownBoots = 0;
};

// "purchase_rule": its table holds only its own keys, so the document header keys of a reply
// are not read into it.
class PurchaseRule : public ServerObject<PurchaseRule, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<PurchaseRule>& m);

    std::string productCode;
    std::int32_t multiplier = 0;
    std::int32_t quantity = 0;
};

// "currency": a virtual currency and the rules that buy it.
class Currency : public ServerObject<Currency, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Currency>& m);

    std::vector<std::shared_ptr<PurchaseRule>> purchaseRules;
    std::string name;
    std::string plural;
    std::string code;
    std::int32_t giftedAtRegistration = 0;
    // Data only: nothing opens or fetches it.
    std::string imageUrl;
};

// "bank": the balance of each currency code. Entries that are not 32-bit integers are skipped.
class Bank : public ServerObject<Bank, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Bank>& m);

    std::map<std::string, std::int32_t> balances;
};

}  // namespace QvServer::Requests
