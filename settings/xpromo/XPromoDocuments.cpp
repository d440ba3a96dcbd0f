/*
 * Describes the promotion documents to two separate converters. AddMappings ties the server's
 * snake_case keys to fields, starting from the table of the shared document base, while Reflect
 * lists fields under their C++ names for the plain-record converter. The types with a Reflect are
 * the campaign, the creative and the creative's nested stage and timer; the others have a key
 * table alone. A new field on a reflected type therefore needs an entry in both lists.
 */
#include "settings/xpromo/XPromoDocuments.h"

namespace QvServer::Requests {

void XPromoCampaign::AddMappings(MappingBuilder<XPromoCampaign>& m) {
    using C = XPromoCampaign;
    // Base brings in the document header's mappings before the campaign's own. Several keys do not
    // match their fields: "campaign_type" fills type and "max_bid" fills bid.
    m.Base<ServerObjectDocument>()
        .Map("xpromo_creative_id", &C::creativeID)
        .Map("xpromo_campaign_id", &C::campaignID)
        .Map("campaign_type", &C::type)
        .Map("click_url", &C::clickUrl)
        .Map("tenjin_campaign_name", &C::tenjinCampaignName)
        .Map("xpromo_campaign_impression_index", &C::impressionIndex)
        .Map("probability", &C::probability)
        .Map("min_ltv", &C::minLtv)
        .Map("max_bid", &C::bid);
}

// The names given here are the ones that appear in converted output, so a campaign is written with
// "creativeID" and not "xpromo_creative_id". Code that reads the converted table depends on these
// spellings.
void XPromoCampaign::Reflect(engine::TypeBuilder<XPromoCampaign>& t) {
    using C = XPromoCampaign;
    // The header fields are added through a helper because this builder is given no base type,
    // unlike the mapping builder above.
    ReflectDocumentHeader(t);
    t.Field("creativeID", &C::creativeID)
        .Field("campaignID", &C::campaignID)
        .Field("type", &C::type)
        .Field("clickUrl", &C::clickUrl)
        .Field("tenjinCampaignName", &C::tenjinCampaignName)
        .Field("impressionIndex", &C::impressionIndex)
        .Field("probability", &C::probability)
        .Field("minLtv", &C::minLtv)
        .Field("bid", &C::bid);
}

void XPromoStruct::AddMappings(MappingBuilder<XPromoStruct>& m) {
    using S = XPromoStruct;
    // Both campaign lists hold shared pointers to XPromoCampaign, whose own table covers the keys
    // inside each element.
    m.Base<ServerObjectDocument>()
        .Map("current_ltv", &S::currentLtv)
        .Map("max_impressions_per_session", &S::maxImpressionsPerSession)
        .Map("impression_cooldown_count", &S::cooldownCount)
        .Map("impression_cooldown_ms", &S::cooldownMs)
        .Map("ordered_campaigns", &S::orderedCampaigns)
        .Map("weighted_campaigns", &S::weightedCampaigns);
}

void XPromoCreative::Timer::AddMappings(MappingBuilder<Timer>& m) {
    m.Base<ServerObjectDocument>().Map("key", &Timer::key).Map("value", &Timer::value);
}

// Needed for the stage's timer list too: the codec for shared pointers to server records accepts
// just types that have a Reflect.
void XPromoCreative::Timer::Reflect(engine::TypeBuilder<Timer>& t) {
    ReflectDocumentHeader(t);
    t.Field("key", &Timer::key).Field("value", &Timer::value);
}

void XPromoCreative::Stage::AddMappings(MappingBuilder<Stage>& m) {
    m.Base<ServerObjectDocument>()
        .Map("url", &Stage::url)
        .Map("asset_type", &Stage::assetType)
        .Map("timers", &Stage::timers);
}

void XPromoCreative::Stage::Reflect(engine::TypeBuilder<Stage>& t) {
    ReflectDocumentHeader(t);
    // The timers are nested records; the shared-pointer codec writes a null element as JSON null
    // and any other as its reflected fields.
    t.Field("url", &Stage::url)
        .Field("assetType", &Stage::assetType)
        .Field("timers", &Stage::timers);
}

void XPromoCreative::AddMappings(MappingBuilder<XPromoCreative>& m) {
    using C = XPromoCreative;
    m.Base<ServerObjectDocument>()
        .Map("name", &C::name)
        .Map("ad_type", &C::adType)
        .Map("target_game_id", &C::targetGameID)
        .Map("orientation", &C::orientation)
        .Map("stages", &C::stages);
}

void XPromoCreative::Reflect(engine::TypeBuilder<XPromoCreative>& t) {
    using C = XPromoCreative;
    ReflectDocumentHeader(t);
    // Converting a creative descends from stages to timers, so all three Reflect functions take
    // part in one conversion.
    t.Field("name", &C::name)
        .Field("adType", &C::adType)
        .Field("targetGameID", &C::targetGameID)
        .Field("orientation", &C::orientation)
        .Field("stages", &C::stages);
}

void CrossPromotionAd::AddMappings(MappingBuilder<CrossPromotionAd>& m) {
    using A = CrossPromotionAd;
    // "actioned_url" fills actionUrl, and "timer_ms" fills timer, whose field name drops the unit:
    // the value is in milliseconds.
    m.Base<ServerObjectDocument>()
        .Map("location_id", &A::locationId)
        .Map("name", &A::name)
        .Map("ad_index", &A::adIndex)
        .Map("video_url", &A::videoUrl)
        .Map("loop_count", &A::loopCount)
        .Map("status", &A::status)
        .Map("actioned_url", &A::actionUrl)
        .Map("backup_image_url", &A::backupImageUrl)
        .Map("timer_ms", &A::timer);
}

void CrossPromotionLocationInfo::AddMappings(MappingBuilder<CrossPromotionLocationInfo>& m) {
    using L = CrossPromotionLocationInfo;
    // custom_settings goes to a map from text to JsonTree, so its entries can have differing value
    // types without fields of their own.
    m.Base<ServerObjectDocument>()
        .Map("name", &L::name)
        .Map("mute", &L::mute)
        .Map("show_ads", &L::showAds)
        .Map("daily_reset", &L::dailyReset)
        .Map("custom_settings", &L::customSettings);
}

}  // namespace QvServer::Requests
