/*
 * Lists which server key fills which member of a product and of the four record types nested in
 * it. The product's table starts with the document header's keys through Base, while the nested
 * tables hold just their own. The product reaches the nested types through costs and side_effects,
 * which are lists, and through extra_data and descriptions, which are single objects, so each
 * table covers one level of the data.
 */
#include "settings/economy/Product.h"

namespace QvServer::Requests {

void Product::Cost::AddMappings(MappingBuilder<Cost>& m) {
    m.Map("value", &Cost::value)
        .Map("related_object_type", &Cost::relatedObjectType)
        .Map("related_code", &Cost::relatedCode)
        .Map("id", &Cost::id);
}

void Product::SideEffect::AddMappings(MappingBuilder<SideEffect>& m) {
    m.Map("quantity", &SideEffect::quantity)
        .Map("related_object_type", &SideEffect::relatedObjectType)
        .Map("related_code", &SideEffect::relatedCode)
        .Map("related_object_id", &SideEffect::relatedObjectID);
}

// Two key styles meet here: the cost keys are in snake case, rewardVideoRequirement and
// levelUnlockRequirement in camel case. Keep both as they are, since a key has to be spelt as the
// server spells it.
void Product::ExtraData::AddMappings(MappingBuilder<ExtraData>& m) {
    m.Map("cost_url", &ExtraData::costUrl)
        .Map("cost_facebook_share", &ExtraData::costFacebookShare)
        .Map("cost_facebook_invite", &ExtraData::costFacebookInvite)
        .Map("cost_facebook_like", &ExtraData::costFacebookLike)
        .Map("cost_twitter_follow", &ExtraData::costTwitterFollow)
        .Map("cost_challenge_count", &ExtraData::costChallengeCount)
        .Map("cost_point_count", &ExtraData::costPointCount)
        .Map("cost_star_count", &ExtraData::costStarCount)
        .Map("rewardVideoRequirement", &ExtraData::rewardVideoRequirement)
        .Map("levelUnlockRequirement", &ExtraData::levelUnlockRequirement);
}

void Product::Descriptions::AddMappings(MappingBuilder<Descriptions>& m) {
    m.Map("description_1", &Descriptions::description1)
        .Map("description_2", &Descriptions::description2)
        .Map("description_3", &Descriptions::description3)
        .Map("description_4", &Descriptions::description4)
        .Map("banner_text_1", &Descriptions::bannerText1)
        .Map("banner_text_2", &Descriptions::bannerText2)
        .Map("rosette_text_1", &Descriptions::rosetteText1)
        .Map("rosette_text_2", &Descriptions::rosetteText2);
}

// currencyCode and priceCountry are camel case among snake case keys, and category_id fills
// category. The keys description_2 and description_3 occur in the Descriptions table too; they do
// not clash, because those sit one level down, under descriptions.
void Product::AddMappings(MappingBuilder<Product>& m) {
    m.Base<ServerObjectDocument>()
        .Map("client_id", &Product::clientID)
        .Map("consumable", &Product::consumable)
        .Map("active", &Product::active)
        .Map("code", &Product::code)
        .Map("name", &Product::name)
        .Map("image_url", &Product::imageUrl)
        .Map("currencyCode", &Product::currencyCode)
        .Map("priceCountry", &Product::priceCountry)
        .Map("description", &Product::description)
        .Map("description_2", &Product::description2)
        .Map("description_3", &Product::description3)
        .Map("category_id", &Product::category)
        .Map("sub_category", &Product::subcategory)
        .Map("product_type", &Product::productType)
        .Map("order", &Product::order)
        .Map("costs", &Product::costs)
        .Map("side_effects", &Product::sideEffects)
        .Map("extra_data", &Product::extraData)
        .Map("descriptions", &Product::descriptions)
        .Map("show_in_shop", &Product::showInShop);
}

}  // namespace QvServer::Requests
