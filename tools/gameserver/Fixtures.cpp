/*
 * Builds the fixed JSON documents that the server hands out. Each document starts as a common
 * header and gets its own fields merged on top. The listings then pack their documents under
 * "hits", with an "order" and helpers, while the shop documents come back as a plain map by id.
 * Documents refer to each other by literal ids and codes, so a change to one of these has to be
 * made everywhere it appears. Nothing is kept between calls: the same arguments give the same
 * documents.
 */
#include "tools/gameserver/Fixtures.h"

#include <string>

namespace gameserver {
namespace {

// One time fills both "created_on" and "updated_on", so a document looks unchanged since its
// creation.
Json Header(const std::string& id, const char* type, std::int64_t updatedOn) {
    return {{"object_id", id},
            {"object_type", type},
            {"created_on", updatedOn},
            {"updated_on", updatedOn},
            {"deleted_on", 0}};
}

// Takes the document by value and returns the merged copy. A field whose name is already in the
// header replaces the header's value, so `fields` should not reuse those names by accident.
Json With(Json document, const Json& fields) {
    document.update(fields);
    return document;
}

}  // namespace

Json LevelsResources(std::int64_t updatedOn) {
    // The id passed here becomes the "object_id", and must equal the key the level gets in `hits`.
    const auto level = [updatedOn](const char* id, const Json& fields) {
        return With(Header(id, "crateloft_level", updatedOn), fields);
    };
    // A braced list whose items are all pairs starting with a string becomes a JSON object; other
    // lists, such as the stage ids, become arrays.
    Json hits = {
        {"level_01", level("level_01", {{"category_id", "main"},
                                        {"level_type", "level"},
                                        {"client_id", "Level01"},
                                        {"stage_ids", {"Level01", "Level02"}}})},
        {"level_02", level("level_02", {{"category_id", "main"},
                                        {"level_type", "End_Stage"},
                                        {"client_id", "Level03"},
                                        {"minigame_ids", {"Level03"}}})},
        {"level_03", level("level_03", {{"category_id", "main"},
                                        {"level_type", "level"},
                                        {"client_id", "Level04"},
                                        {"stage_ids", {"Level04", "Level05", "Level06"}}})}};
    // Used both for the reply's "order" and for the helper's "ordered_level_ids", so the two
    // cannot disagree. A new level needs an entry here as well as in `hits`.
    const Json order = {"level_01", "level_02", "level_03"};
    return {{"hits", hits},
            {"order", order},
            {"helper_objects",
             {{"level_order", With(Header("level_order", "level_order", updatedOn),
                                   {{"ordered_level_ids", order}})}}}};
}

Json XPromoResources(std::int64_t updatedOn) {
    // Both campaigns show the same creative, and its id must match the helper's key below. The id
    // also ends the click address: "campaign_01" gives a path of "/click/campaign_01".
    const auto campaign = [](const char* id, const char* type, double probability) {
        return Json{{"xpromo_creative_id", "creative_01"},
                    {"xpromo_campaign_id", id},
                    {"campaign_type", type},
                    {"click_url", std::string("https://promo.invalid/click/") + id},
                    {"tenjin_campaign_name", std::string("campaign ") + id},
                    {"xpromo_campaign_impression_index", 1},
                    {"probability", probability},
                    {"min_ltv", 0.5},
                    {"max_bid", 1.25}};
    };
    // The campaigns are nested whole inside this one document, so they have no header or entry in
    // "hits" of their own.
    const Json structure = With(Header("xpromo", "xpromo_struct", updatedOn),
                                {{"current_ltv", 0.75},
                                 {"max_impressions_per_session", 3},
                                 {"impression_cooldown_count", 2},
                                 {"impression_cooldown_ms", 60000},
                                 {"ordered_campaigns", {campaign("campaign_01", "ml", 1.0)}},
                                 {"weighted_campaigns", {campaign("campaign_02", "boost", 0.25)}}});
    // The extra braces around the stage make "stages" an array with one object; the two timers
    // inside it are an array of key and value objects.
    const Json creative = With(
        Header("creative_01", "xpromo_creative", updatedOn),
        {{"name", "Other game trailer"},
         {"ad_type", "int"},
         {"target_game_id", "other_game"},
         {"orientation", "portrait"},
         {"stages",
          {{{"url", "https://promo.invalid/trailer.mp4"},
            {"asset_type", "mp4"},
            {"timers", {{{"key", "skip"}, {"value", 5}}, {{"key", "close"}, {"value", 3}}}}}}}});
    // Only the structure is a hit. The creative travels as a helper, under the id its campaigns
    // name.
    return {{"hits", {{"xpromo", structure}}},
            {"order", {"xpromo"}},
            {"helper_objects", {{"creative_01", creative}}}};
}

Json ShopDocuments(std::int64_t updatedOn, const std::string& playerId) {
    // "costs" and "side_effects" are arrays of one object each, hence the third brace; with two,
    // each would turn into a plain object.
    const Json product =
        With(Header("product_gems", "product", updatedOn),
             {{"client_id", "gems_small"},
              {"consumable", true},
              {"active", true},
              {"code", "GEMS_S"},
              {"name", "A few gems"},
              {"image_url", "https://shop.invalid/gems.png"},
              {"currencyCode", "EUR"},
              {"priceCountry", "DE"},
              {"description", "Gems"},
              {"category_id", "currency"},
              {"product_type", "virtual"},
              {"order", 2},
              {"costs",
               {{{"value", 100},
                 {"related_object_type", "currency"},
                 {"related_code", "coins"},
                 {"id", "cost_1"}}}},
              {"side_effects",
               {{{"quantity", 5},
                 {"related_object_type", "currency"},
                 {"related_code", "gems"},
                 {"related_object_id", "currency_gems"}}}},
              {"extra_data",
               {{"cost_url", "https://shop.invalid/offer"},
                {"cost_facebook_share", true},
                {"cost_star_count", 3},
                {"levelUnlockRequirement", 4}}},
              {"descriptions", {{"description_1", "Shiny"}, {"banner_text_1", "New"}}},
              {"show_in_shop", true}});
    // Tied to the product by "product_code", which repeats the product's "code" and not its object
    // id.
    const Json rule = With(Header("rule_gems", "purchase_rule", updatedOn),
                           {{"product_code", "GEMS_S"}, {"multiplier", 2}, {"quantity", 5}});
    // The player shows only in this document's id: "p1" gives "bank_p1". The 120 coins here cover
    // the product's cost of 100.
    const Json bank = With(Header("bank_" + playerId, "bank", updatedOn),
                           {{"balances", {{"coins", 120}, {"gems", 5}}}});
    const Json inventory =
        With(Header("inventory_" + playerId, "base_inventory", updatedOn),
             {{"balances", {{"hat_red", 1}, {"crate_gold", 2}}}, {"player_id", playerId}});
    // The keys repeat the object ids built above, so both must change together.
    return {{"product_gems", product},
            {"rule_gems", rule},
            {"bank_" + playerId, bank},
            {"inventory_" + playerId, inventory}};
}

}  // namespace gameserver
