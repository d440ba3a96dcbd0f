/*
 * Fills the analytics events about adverts, storing values under parameter types through
 * SetDictValue. The banner, interstitial and reward schemas start with their context, and the
 * setters of AdSchema add the interaction and further details. The schemas built on ClosedSchema
 * take their values in the constructor instead. Optional values that are missing are left out of
 * the event, so a reader can tell them from zero.
 */
#include "services/analytics/AdSchemas.h"

namespace QvAnalytics::Analytics {
namespace {

namespace Params = AnalyticParameterTypes;

// P is named by the caller and V is deduced from the optional. The test is on presence, not on the
// value: a revenue of 0 that is set is still written, while an empty optional adds no parameter.
template <class P, class V>
void SetWhenPresent(BaseSchema& schema, const std::optional<V>& value) {
    if (value) {
        schema.SetDictValue<P>(*value);
    }
}

}  // namespace

// The six interaction setters write to the same parameter, so they are alternatives for one event
// and not flags that add up.
void AdSchema::SetInteractionClicked() {
    SetDictValue<Params::AppAdType>("clicked");
}
void AdSchema::SetInteractionShown() {
    SetDictValue<Params::AppAdType>("shown");
}
void AdSchema::SetInteractionClosed() {
    SetDictValue<Params::AppAdType>("closed");
}
void AdSchema::SetInteractionSkipped() {
    SetDictValue<Params::AppAdType>("skipped");
}
void AdSchema::SetInteractionFailed() {
    SetDictValue<Params::AppAdType>("failed");
}
void AdSchema::SetInteractionRewarded() {
    SetDictValue<Params::AppAdType>("rewarded");
}
// The amount is stored as given, with no conversion or range check.
void AdSchema::SetBidUSD(float bid) {
    SetDictValue<Params::AppAdBid>(bid);
}
void AdSchema::SetAdProvider(const std::string& provider) {
    SetDictValue<Params::AppAdProvider>(provider);
}
// An empty id leaves the parameter out, as AdTouchesSchema does, so events without an id don't
// share a blank one.
void AdSchema::SetAdUniqueID(const std::string& uniqueId) {
    if (!uniqueId.empty()) {
        SetDictValue<Params::AppAdUniqueID>(uniqueId);
    }
}
// False is written too, so a real advert is marked explicitly once this is called.
void AdSchema::SetSimulated(bool simulated) {
    SetDictValue<Params::AppAdSimulation>(simulated);
}
void AdSchema::SetImpressionsCount(int count) {
    SetDictValue<Params::AppAdImpressionsCount>(count);
}
void AdSchema::SetStackCount(int count) {
    SetDictValue<Params::AppAdStackCount>(count);
}

// The mediator goes under the context parameter, the same one AdImpressionSchema uses. Unlike the
// next two schemas, a banner has no location.
AdBannerSchema::AdBannerSchema(const std::string& mediator) : AdSchema("ad_banner") {
    SetDictValue<Params::AppAdContext>(mediator);
}

// The location is written even when it is an empty string.
AdInterstitialSchema::AdInterstitialSchema(const std::string& mediator, const std::string& location)
    : AdSchema("ad_interstitial") {
    SetDictValue<Params::AppAdContext>(mediator);
    SetDictValue<Params::AppAdLocation>(location);
}

AdRewardSchema::AdRewardSchema(const std::string& mediator, const std::string& location)
    : AdSchema("ad_reward") {
    SetDictValue<Params::AppAdContext>(mediator);
    SetDictValue<Params::AppAdLocation>(location);
}

// The event name comes from the caller, so one field list can serve several events. An impression
// with just a mediator and a currency yields two parameters here.
AdImpressionSchema::AdImpressionSchema(const std::string& eventName, const AdImpression& impression)
    : ClosedSchema(eventName) {
    SetWhenPresent<Params::AppAdContext>(*this, impression.mediator);
    SetWhenPresent<Params::AppAdVersion>(*this, impression.version);
    SetWhenPresent<Params::AppAdUnitID>(*this, impression.unitId);
    SetWhenPresent<Params::AppAdUnitName>(*this, impression.unitName);
    SetWhenPresent<Params::AppAdUnitFormat>(*this, impression.unitFormat);
    SetWhenPresent<Params::AppAdImpressionID>(*this, impression.impressionId);
    SetWhenPresent<Params::AppAdCurrency>(*this, impression.currency);
    SetWhenPresent<Params::AppAdPublisherRevenue>(*this, impression.publisherRevenue);
    SetWhenPresent<Params::AppAdGroupID>(*this, impression.groupId);
    SetWhenPresent<Params::AppAdGroupName>(*this, impression.groupName);
    SetWhenPresent<Params::AppAdGroupType>(*this, impression.groupType);
    SetWhenPresent<Params::AppAdGroupPriority>(*this, impression.groupPriority);
    SetWhenPresent<Params::AppAdCountry>(*this, impression.country);
    SetWhenPresent<Params::AppAdPrecision>(*this, impression.precision);
    SetWhenPresent<Params::AppAdNetworkName>(*this, impression.networkName);
    SetWhenPresent<Params::AppAdNetworkPlacementID>(*this, impression.networkPlacementId);
    // The JSON text travels beside the separate fields; nothing here parses it or checks that they
    // agree.
    SetWhenPresent<Params::AppAdMopubJson>(*this, impression.impressionJson);
    SetWhenPresent<Params::AppAdUniqueID>(*this, impression.uniqueId);
    SetWhenPresent<Params::AppCreativeID>(*this, impression.creativeId);
    SetWhenPresent<Params::AppAdLoadTime>(*this, impression.loadTime);
}

// With an empty format the event still exists, but this constructor adds no parameter to it.
AdNoFillSchema::AdNoFillSchema(const std::string& unitFormat) : ClosedSchema("no_fill") {
    if (!unitFormat.empty()) {
        SetDictValue<Params::AppAdUnitFormat>(unitFormat);
    }
}

// The unique id is the one value that may be left out. The ad id and data are written even when
// empty, and the indices are passed on unchecked, 0 included.
AdTouchesSchema::AdTouchesSchema(const std::string& adId, const std::string& uniqueId,
                                 const std::string& data, int stageIndex, int partitionIndex)
    : ClosedSchema("ad_touches") {
    SetDictValue<Params::AppAdID>(adId);
    if (!uniqueId.empty()) {
        SetDictValue<Params::AppAdUniqueID>(uniqueId);
    }
    SetDictValue<Params::AppAdData>(data);
    SetDictValue<Params::AppAdStageIndex>(stageIndex);
    SetDictValue<Params::AppAdPartitionIndex>(partitionIndex);
}

// Nothing is optional here: the fields are written whatever they hold, so the caller must fill the
// impression completely first. The advert type shares its parameter with the interaction setters
// of AdSchema but carries the caller's own text.
XPromoAdSchema::XPromoAdSchema(const XPromoImpression& impression)
    : ClosedSchema("xpromo_impression") {
    SetDictValue<Params::AppAdType>(impression.adType);
    SetDictValue<Params::AppAdUniqueID>(impression.uniqueId);
    SetDictValue<Params::AppCreativeID>(impression.creativeId);
    SetDictValue<Params::AppCreativeTargetGameID>(impression.creativeTargetGameId);
    SetDictValue<Params::AppCampaignID>(impression.campaignId);
    SetDictValue<Params::AppCampaignType>(impression.campaignType);
    SetDictValue<Params::AppCampaignTenjinCampaignName>(impression.tenjinCampaignName);
    SetDictValue<Params::AppCampaignImpressionIndex>(impression.campaignImpressionIndex);
    // Separate from the campaign's own index above; this is the parameter that SetImpressionsCount
    // also writes.
    SetDictValue<Params::AppAdImpressionsCount>(impression.impressionsCount);
    SetDictValue<Params::AppCampaignProbability>(impression.campaignProbability);
    SetDictValue<Params::AppCampaignLtv>(impression.campaignLtv);
    SetDictValue<Params::AppCampaignBid>(impression.campaignBid);
    SetDictValue<Params::AppUserLtv>(impression.userLtv);
    SetDictValue<Params::AppAdNoFill>(impression.noFill);
    SetDictValue<Params::AppAdSimulation>(impression.simulation);
}

}  // namespace QvAnalytics::Analytics
