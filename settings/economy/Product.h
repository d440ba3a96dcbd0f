/*
 * Models a shop product as a tree: a document with plain fields, two lists of nested records and
 * two nested objects held by pointer. Each type passes itself to ServerObject and has a static
 * AddMappings that pairs its members with server keys. The initialisers give numbers and switches
 * a definite 0 or false before anything is read, so a new product starts inactive and not shown in
 * the shop.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Requests {

// A shop product (object type "product") with its costs, side effects and shop texts.
class Product : public ServerObject<Product, ServerObjectDocument> {
public:
    class Cost : public ServerObject<Cost> {
    public:
        static void AddMappings(MappingBuilder<Cost>& m);

        std::int32_t value = 0;
        std::string relatedObjectType;
        std::string relatedCode;
        std::string id;
    };

    class SideEffect : public ServerObject<SideEffect> {
    public:
        static void AddMappings(MappingBuilder<SideEffect>& m);

        std::int32_t quantity = 0;
        std::string relatedObjectType;
        std::string relatedCode;
        std::string relatedObjectID;
    };

    // A 0 or false here can be a value the server sent or one it left out; the members do not tell
    // the two apart.
    class ExtraData : public ServerObject<ExtraData> {
    public:
        static void AddMappings(MappingBuilder<ExtraData>& m);

        std::string costUrl;
        bool costFacebookShare = false;
        bool costFacebookInvite = false;
        bool costFacebookLike = false;
        bool costTwitterFollow = false;
        std::int32_t costChallengeCount = 0;
        std::int32_t costPointCount = 0;
        std::int32_t costStarCount = 0;
        std::int32_t rewardVideoRequirement = 0;
        std::int32_t levelUnlockRequirement = 0;
    };

    class Descriptions : public ServerObject<Descriptions> {
    public:
        static void AddMappings(MappingBuilder<Descriptions>& m);

        std::string description1;
        std::string description2;
        std::string description3;
        std::string description4;
        std::string bannerText1;
        std::string bannerText2;
        std::string rosetteText1;
        std::string rosetteText2;
    };

    static void AddMappings(MappingBuilder<Product>& m);

    std::string clientID;
    bool consumable = false;
    bool active = false;
    std::string code;
    std::string name;
    // Data only: nothing opens or fetches it.
    std::string imageUrl;
    std::string currencyCode;
    std::string priceCountry;
    std::string description;
    std::string description2;
    std::string description3;
    std::string category;
    std::string subcategory;
    std::string productType;
    std::int32_t order = 0;
    // Copying this list copies the pointers and not the costs, so a change made through one copy
    // shows in the other. The same holds for sideEffects.
    std::vector<std::shared_ptr<Cost>> costs;
    std::vector<std::shared_ptr<SideEffect>> sideEffects;
    // Null in a new product, as is descriptions below, so test each pointer before use. The two
    // lists above start empty instead and can be looped over at once.
    std::shared_ptr<ExtraData> extraData;
    std::shared_ptr<Descriptions> descriptions;
    bool showInShop = false;
};

}  // namespace QvServer::Requests
