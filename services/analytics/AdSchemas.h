/*
 * Declares the event types for adverts: most take their values through the constructor, and
 * AdSchema adds setters for what becomes known later. Banner, interstitial and reward events share
 * those setters, while the four impression events share one constructor and differ in the event
 * name they pass to it. All of them are ClosedSchema types, so AnalyticsManager::AddInstantEvent
 * accepts them and hands them to the providers during that call; every setter has to run before
 * it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/analytics/BaseSchema.h"

// Advert events: banner, interstitial and reward interactions, impressions, no-fills, touches
// and cross-promotion impressions. No code path of this game sends them yet.
namespace QvAnalytics::Analytics {

// Adds no data members, so whatever the setters record lives in the base class. The inherited
// constructors let the derived advert types reuse the ClosedSchema ones.
class AdSchema : public ClosedSchema {
public:
    using ClosedSchema::ClosedSchema;

    // The interaction is chosen by which of these six methods is called, so no free text for it
    // can be passed in.
    void SetInteractionClicked();
    void SetInteractionShown();
    void SetInteractionClosed();
    void SetInteractionSkipped();
    void SetInteractionFailed();
    void SetInteractionRewarded();
    // Single precision, the same width as the `app_ad_bid_usd` key; the publisher revenue of an
    // impression is a double instead.
    void SetBidUSD(float bid);
    void SetAdProvider(const std::string& provider);
    // Nothing is stored for an empty id.
    void SetAdUniqueID(const std::string& uniqueId);
    void SetSimulated(bool simulated);
    void SetImpressionsCount(int count);
    void SetStackCount(int count);
};

class AdBannerSchema : public AdSchema {
public:
    // Takes no location, unlike the interstitial and reward events. Being explicit, it stops a
    // plain string from turning into a banner event by conversion.
    explicit AdBannerSchema(const std::string& mediator);
};

class AdInterstitialSchema : public AdSchema {
public:
    // Both arguments have the same type, so the compiler does not notice a swap: the mediator
    // comes first, then the location.
    AdInterstitialSchema(const std::string& mediator, const std::string& location);
};

class AdRewardSchema : public AdSchema {
public:
    AdRewardSchema(const std::string& mediator, const std::string& location);
};

// One advert impression as the mediator reports it; each value is sent only when present.
struct AdImpression {
    // Presence is carried by the optional and not by the value: an empty string counts as present,
    // std::nullopt does not.
    std::optional<std::string> mediator;
    std::optional<std::string> version;
    std::optional<std::string> unitId;
    std::optional<std::string> unitName;
    std::optional<std::string> unitFormat;
    std::optional<std::string> impressionId;
    std::optional<std::string> currency;
    // A revenue of 0.0 is a present value; leave the field unset when the mediator reports none.
    std::optional<double> publisherRevenue;
    std::optional<std::string> groupId;
    std::optional<std::string> groupName;
    std::optional<std::string> groupType;
    std::optional<int> groupPriority;
    std::optional<std::string> country;
    std::optional<std::string> precision;
    std::optional<std::string> networkName;
    std::optional<std::string> networkPlacementId;
    std::optional<std::string> impressionJson;
    std::optional<std::string> uniqueId;
    std::optional<std::string> creativeId;
    std::optional<std::int64_t> loadTime;
};

// Derives from ClosedSchema directly, so impressions have none of the interaction setters of
// AdSchema.
class AdImpressionSchema : public ClosedSchema {
public:
    AdImpressionSchema(const std::string& eventName, const AdImpression& impression);
};

class AdImpressionStandardSchema : public AdImpressionSchema {
public:
    explicit AdImpressionStandardSchema(const AdImpression& impression)
        : AdImpressionSchema("ad_impression", impression) {}
};

class AdImpressionEarlySchema : public AdImpressionSchema {
public:
    explicit AdImpressionEarlySchema(const AdImpression& impression)
        : AdImpressionSchema("ad_impression_early", impression) {}
};

class AdImpressionLoadedSchema : public AdImpressionSchema {
public:
    explicit AdImpressionLoadedSchema(const AdImpression& impression)
        : AdImpressionSchema("ad_impression_loaded", impression) {}
};

class AdImpressionErrorSchema : public AdImpressionSchema {
public:
    explicit AdImpressionErrorSchema(const AdImpression& impression)
        : AdImpressionSchema("ad_impression_error", impression) {}
};

class AdNoFillSchema : public ClosedSchema {
public:
    // Nothing is stored for an empty format.
    explicit AdNoFillSchema(const std::string& unitFormat);
};

class AdTouchesSchema : public ClosedSchema {
public:
    // The unique id is stored only when not empty.
    AdTouchesSchema(const std::string& adId, const std::string& uniqueId, const std::string& data,
                    int stageIndex, int partitionIndex);
};

// One cross-promotion impression.
struct XPromoImpression {
    // These fields are plain values, not optionals, so an unset text and an empty one look the
    // same here.
    std::string adType;
    std::string uniqueId;
    std::string creativeId;
    std::string creativeTargetGameId;
    std::string campaignId;
    std::string campaignType;
    std::string tenjinCampaignName;
    // The default initialisers keep a partly filled struct from carrying indeterminate numbers; 0
    // therefore also stands for a value nobody set.
    int campaignImpressionIndex = 0;
    int impressionsCount = 0;
    float campaignProbability = 0.0f;
    float campaignLtv = 0.0f;
    float campaignBid = 0.0f;
    float userLtv = 0.0f;
    bool noFill = false;
    bool simulation = false;
};

class XPromoAdSchema : public ClosedSchema {
public:
    explicit XPromoAdSchema(const XPromoImpression& impression);
};

}  // namespace QvAnalytics::Analytics
