#pragma once

#include <cstdint>
#include <optional>

#include "engine/codec/JsonTree.h"
#include "settings/xpromo/XPromoDocuments.h"

// Typed readings of the promotion documents' texts. Comparisons are exact and case-sensitive;
// an absent document or list gives the fallback value.
namespace QvServer::Requests {

class XPromoCampaignExtensions {
public:
    enum class CampaignType { ORDERED = 0, TESTING = 1, BOOST = 2, DISABLED = 3 };

    // "ml", "testing", "boost"; anything else DISABLED.
    static CampaignType GetCampaignType(const XPromoCampaign* campaign);
    // The public fields through the plain-record converter; empty for no campaign.
    static std::optional<engine::JsonTree> GetHashtable(const XPromoCampaign* campaign);
};

class XPromoCreativeExtensions {
public:
    enum class AdType { INTERSTITIAL = 0, REWARD = 1, BANNER = 2, BIG_BANNER = 3 };
    enum class Orientation { PORTRAIT = 0, LANDSCAPE = 1 };
    enum class AssetType { HTML5 = 0, GIF = 1, JPG = 2, MP4 = 3, PNG = 4 };
    enum class TimerType { CLOSE = 0, SKIP = 1, DURATION = 2 };

    // "int", "rv", "ban", "bigban"; anything else BANNER.
    static AdType GetAdType(const XPromoCreative* creative);
    // "landscape"; anything else PORTRAIT.
    static Orientation GetOrientation(const XPromoCreative* creative);
    // "html5", "gif", "jpg", "mp4", "png"; anything else HTML5.
    static AssetType GetAssetType(const XPromoCreative::Stage* stage);
    // The value of the stage's first timer whose key is the type's name in lower case; -1 when
    // none matches or the stage has no timers.
    static std::int32_t GetTimerValue(const XPromoCreative::Stage* stage, TimerType timerType);
    // The public fields through the plain-record converter; empty for no creative.
    static std::optional<engine::JsonTree> GetHashtable(const XPromoCreative* creative);
};

}  // namespace QvServer::Requests
