/*
 * Turns the free texts in promotion documents into enum values, timer numbers and JSON tables. The
 * enum getters for campaign, advert and asset type look a text up in a small constant table
 * through one shared helper, and the two GetHashtable functions share another that converts a
 * record to JSON text and parses it again. All the functions take raw pointers, accept null and
 * keep no state, so they can be called in any order.
 */
#include "settings/xpromo/XPromoExtensions.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/codec/JsonParse.h"
#include "engine/reflect/JsonConvert.h"

namespace QvServer::Requests {
namespace {

// Scans the table from the top and returns the first exact match, so "INT" does not match "int". N
// is deduced from the array, which lets a row be added without updating a count.
template <class E, std::size_t N>
E XPromoNamedValue(const std::string& text, const std::pair<std::string_view, E> (&names)[N],
                   E fallback) {
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
    }
    return fallback;
}

// Written by the plain-record converter and read back as a table.
template <class T>
std::optional<engine::JsonTree> XPromoRecordTable(const T* record) {
    if (!record) {
        return std::nullopt;
    }
    // Going through text gives a generic tree keyed by the names in Reflect, not by the server's
    // keys.
    engine::Result<engine::JsonTree> table = engine::ParseJson(engine::ToJson(*record));
    // The result must be tested for success before is_object() looks into it.
    if (!table || !table->is_object()) {
        return std::nullopt;
    }
    // The local result is about to be destroyed, so its tree is moved out and not copied.
    return std::move(*table);
}

}  // namespace

XPromoCampaignExtensions::CampaignType XPromoCampaignExtensions::GetCampaignType(
    const XPromoCampaign* campaign) {
    // The text and the enum name can differ: "ml" means ORDERED. DISABLED has no row, since it is
    // the answer for unknown text and for a null campaign.
    static constexpr std::pair<std::string_view, CampaignType> kNames[] = {
        {"ml", CampaignType::ORDERED},
        {"testing", CampaignType::TESTING},
        {"boost", CampaignType::BOOST}};
    return campaign ? XPromoNamedValue(campaign->type, kNames, CampaignType::DISABLED)
                    : CampaignType::DISABLED;
}

std::optional<engine::JsonTree> XPromoCampaignExtensions::GetHashtable(
    const XPromoCampaign* campaign) {
    return XPromoRecordTable(campaign);
}

XPromoCreativeExtensions::AdType XPromoCreativeExtensions::GetAdType(
    const XPromoCreative* creative) {
    static constexpr std::pair<std::string_view, AdType> kNames[] = {
        {"int", AdType::INTERSTITIAL},
        {"rv", AdType::REWARD},
        {"ban", AdType::BANNER},
        {"bigban", AdType::BIG_BANNER}};
    // BANNER is both the value of "ban" and the fallback, so a caller cannot tell a real banner
    // from an unknown type or a null creative.
    return creative ? XPromoNamedValue(creative->adType, kNames, AdType::BANNER) : AdType::BANNER;
}

XPromoCreativeExtensions::Orientation XPromoCreativeExtensions::GetOrientation(
    const XPromoCreative* creative) {
    // The null test comes first and guards the access to orientation.
    return creative && creative->orientation == "landscape" ? Orientation::LANDSCAPE
                                                            : Orientation::PORTRAIT;
}

XPromoCreativeExtensions::AssetType XPromoCreativeExtensions::GetAssetType(
    const XPromoCreative::Stage* stage) {
    static constexpr std::pair<std::string_view, AssetType> kNames[] = {{"html5", AssetType::HTML5},
                                                                        {"gif", AssetType::GIF},
                                                                        {"jpg", AssetType::JPG},
                                                                        {"mp4", AssetType::MP4},
                                                                        {"png", AssetType::PNG}};
    return stage ? XPromoNamedValue(stage->assetType, kNames, AssetType::HTML5) : AssetType::HTML5;
}

std::int32_t XPromoCreativeExtensions::GetTimerValue(const XPromoCreative::Stage* stage,
                                                     TimerType timerType) {
    // The order must follow the TimerType values, because the enum number is used as the index:
    // SKIP is 1 and selects "skip". Reordering either side alone would return the wrong timer.
    static constexpr std::string_view kKeys[] = {"close", "skip", "duration"};
    const auto index = static_cast<std::size_t>(timerType);
    // The cast to an unsigned type makes a negative enum value very large, so this one comparison
    // rejects values on both sides of the range.
    if (!stage || index >= std::size(kKeys)) {
        return -1;
    }
    const std::string_view key = kKeys[index];
    for (const std::shared_ptr<XPromoCreative::Timer>& timer : stage->timers) {
        // Null list elements are skipped. With "skip" timers of 5 and then 9, the loop returns 5.
        if (timer && timer->key == key) {
            return timer->value;
        }
    }
    // A matching timer that itself holds -1 gives the same result as no match.
    return -1;
}

std::optional<engine::JsonTree> XPromoCreativeExtensions::GetHashtable(
    const XPromoCreative* creative) {
    return XPromoRecordTable(creative);
}

}  // namespace QvServer::Requests
