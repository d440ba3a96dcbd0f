/*
 * Checks the helpers that turn the texts of cross-promotion documents into enum values, look up
 * stage timers and export documents as tables. Documents are parsed from small JSON tables first,
 * because the helpers work on the parsed fields and not on the JSON. Much of the coverage is of
 * fallbacks: unknown words, wrong case, missing keys and null pointers each have a fixed result
 * that callers can depend on. Creatives come from the factory, while campaigns are parsed directly
 * into a local object.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/objects/ServerObjectFactory.h"
#include "settings/ServerDocumentsSupport.h"
#include "settings/xpromo/XPromoExtensions.h"

namespace settings_test {
namespace {

using engine::JsonTree;
using QvServer::Requests::ServerObjectFactory;
using QvServer::Requests::XPromoCampaign;
using QvServer::Requests::XPromoCampaignExtensions;
using QvServer::Requests::XPromoCreative;
using QvServer::Requests::XPromoCreativeExtensions;
using CampaignType = XPromoCampaignExtensions::CampaignType;
using AdType = XPromoCreativeExtensions::AdType;
using AssetType = XPromoCreativeExtensions::AssetType;
using Orientation = XPromoCreativeExtensions::Orientation;
using TimerType = XPromoCreativeExtensions::TimerType;

class XPromoDocumentsTest : public testing::Test {
protected:
    void SetUp() override { RegisterShopAndPromotionTypesOnce(); }

    // Takes the table by value, so stamping the id and type leaves the caller's copy alone. The
    // stamp also replaces an id already present. The type is what makes the factory choose
    // XPromoCreative; for another class the cast would give null.
    static std::shared_ptr<XPromoCreative> Creative(JsonTree fields) {
        fields["object_id"] = "creative";
        fields["object_type"] = "xpromo_creative";
        return std::dynamic_pointer_cast<XPromoCreative>(
            ServerObjectFactory::CreateFromTable(fields));
    }
};

TEST_F(XPromoDocumentsTest, CampaignTypesAreExactLowerCaseWordsElseDisabled) {
    // The match is case-sensitive, so "ML" and "Boost" fall back to DISABLED just like an empty
    // text or a JSON null. Note that "ml" maps to ORDERED, which the word itself does not suggest.
    const std::pair<JsonTree, CampaignType> cases[] = {
        {"ml", CampaignType::ORDERED},       {"testing", CampaignType::TESTING},
        {"boost", CampaignType::BOOST},      {"ML", CampaignType::DISABLED},
        {"Boost", CampaignType::DISABLED},   {"", CampaignType::DISABLED},
        {JsonTree(), CampaignType::DISABLED}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.dump());
        // A fresh campaign for each case, so that no text from the case before can remain when the
        // new value is null.
        XPromoCampaign campaign;
        campaign.ParseResponse({{"campaign_type", text}}, true);
        EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(&campaign), expected);
    }
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(nullptr), CampaignType::DISABLED);
}

TEST_F(XPromoDocumentsTest, CreativeAndStageTextsConvertWithTheirFallbacks) {
    // "INT" differs from "int" only in case and therefore ends at BANNER, the same value that
    // "ban" gives. A result of BANNER thus does not prove that the text was recognised.
    const std::pair<const char*, AdType> adTypes[] = {{"int", AdType::INTERSTITIAL},
                                                      {"rv", AdType::REWARD},
                                                      {"ban", AdType::BANNER},
                                                      {"bigban", AdType::BIG_BANNER},
                                                      {"INT", AdType::BANNER}};
    for (const auto& [text, expected] : adTypes) {
        SCOPED_TRACE(text);
        // The temporary shared pointer lives until the end of the full expression, so the raw
        // pointer stays valid during the call.
        EXPECT_EQ(XPromoCreativeExtensions::GetAdType(Creative({{"ad_type", text}}).get()),
                  expected);
    }
    // Has neither an ad type nor an orientation, so it shows the result for keys that were never
    // sent, next to the result for a null creative.
    const auto bare = Creative(JsonTree::object());
    EXPECT_EQ(XPromoCreativeExtensions::GetAdType(bare.get()), AdType::BANNER);
    EXPECT_EQ(XPromoCreativeExtensions::GetAdType(nullptr), AdType::BANNER);
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation(bare.get()), Orientation::PORTRAIT);
    EXPECT_EQ(
        XPromoCreativeExtensions::GetOrientation(Creative({{"orientation", "landscape"}}).get()),
        Orientation::LANDSCAPE);
    EXPECT_EQ(
        XPromoCreativeExtensions::GetOrientation(Creative({{"orientation", "Landscape"}}).get()),
        Orientation::PORTRAIT);
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation(nullptr), Orientation::PORTRAIT);

    const auto staged = Creative({{"stages",
                                   {{{"asset_type", "png"}},
                                    JsonTree::object(),
                                    {{"asset_type", "PNG"}},
                                    {{"asset_type", "gif"}}}}});
    // The empty object still becomes a stage and keeps its place, so the indexes below match the
    // order of the list. The size is asserted first because those indexes would otherwise run past
    // the end.
    ASSERT_EQ(staged->stages.size(), 4u);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(staged->stages[0].get()), AssetType::PNG);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(staged->stages[1].get()), AssetType::HTML5);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(staged->stages[2].get()), AssetType::HTML5);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(staged->stages[3].get()), AssetType::GIF);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(nullptr), AssetType::HTML5);
}

TEST_F(XPromoDocumentsTest, TimersGiveTheFirstMatchingValueElseMinusOne) {
    // The first stage has two "close" timers, 3 and then 9, to show that the search stops at the
    // first match. It has no duration timer, and the second stage has no timer list; both cases
    // give -1.
    const auto creative = Creative({{"stages",
                                     {{{"timers",
                                        {{{"key", "skip"}, {"value", 5}},
                                         {{"key", "close"}, {"value", 3}},
                                         {{"key", "close"}, {"value", 9}}}}},
                                      JsonTree::object()}}});
    // A plain pointer into the creative, valid only while creative is alive.
    const XPromoCreative::Stage* timed = creative->stages[0].get();
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::CLOSE), 3);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::SKIP), 5);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::DURATION), -1);
    // A stage without a timer list, and no stage at all.
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(creative->stages[1].get(), TimerType::SKIP),
              -1);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(nullptr, TimerType::CLOSE), -1);
}

TEST_F(XPromoDocumentsTest, HashtablesHoldThePublicFieldsByTheirNames) {
    const JsonTree documents = KitchenSinkDocuments();
    // Creative overwrites the id from the fixture, which is why "creative" is expected as objectID
    // below.
    const auto creative = Creative(documents["xpromo_creative"]);
    const std::optional<JsonTree> table = XPromoCreativeExtensions::GetHashtable(creative.get());
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)["objectID"], "creative");
    // The exported keys are the names of the C++ fields, so ad_type from the server appears as
    // adType. The values stay plain text and are not turned into the enums.
    EXPECT_EQ((*table)["adType"], "rv");
    EXPECT_EQ((*table)["orientation"], "landscape");
    EXPECT_EQ((*table)["stages"][0]["assetType"], "mp4");
    // Compares a whole timer, which shows that nested records are exported too and that the fields
    // shared by all documents are written even when they hold only defaults.
    EXPECT_EQ((*table)["stages"][0]["timers"][0], (JsonTree{{"objectID", ""},
                                                            {"objectType", ""},
                                                            {"deletedOn", 0},
                                                            {"createdOn", 0},
                                                            {"updatedOn", 0},
                                                            {"isTempObject", false},
                                                            {"key", "skip"},
                                                            {"value", 5}}));

    XPromoCampaign campaign;
    // Campaigns have no object type of their own, so the record is taken out of its parent
    // document and parsed directly.
    campaign.ParseResponse(documents["xpromo_struct"]["weighted_campaigns"][0], true);
    const std::optional<JsonTree> campaignTable = XPromoCampaignExtensions::GetHashtable(&campaign);
    ASSERT_TRUE(campaignTable);
    EXPECT_EQ((*campaignTable)["campaignID"], "k2");
    EXPECT_EQ((*campaignTable)["type"], "boost");
    // 0.25 has an exact binary form, so comparing for equality is sound here; a value such as 0.1
    // would call for more care.
    EXPECT_EQ((*campaignTable)["probability"], 0.25);
    EXPECT_EQ((*campaignTable)["impressionIndex"], 2);
    // A null document gives an empty optional and not an empty table, so callers can tell the two
    // apart.
    EXPECT_FALSE(XPromoCampaignExtensions::GetHashtable(nullptr));
    EXPECT_FALSE(XPromoCreativeExtensions::GetHashtable(nullptr));
}

}  // namespace
}  // namespace settings_test
