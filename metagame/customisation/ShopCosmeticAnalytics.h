#pragma once

#include <cstdint>
#include <string>

#include "services/analytics/AnalyticsObjectBase.h"

namespace QvGameplay {

// "shop_cosmetic": an item of the customisation shop was obtained. string 0 the category's
// client id, string 1 the item's, bool 0 by rewarded video, bool 1 by random unlock, int 0 the
// cost, int 1 the balance after it.
class ShopCosmeticAnalytics final : public QvAnalytics::Analytics::AnalyticsObjectBase {
public:
    static constexpr const char* EVENT_NAME = "shop_cosmetic";

    ShopCosmeticAnalytics(const std::string& customisationId, const std::string& customisationType,
                          std::int32_t cost, std::int32_t remainingBalance, bool isRvPurchase,
                          bool isRandomUnlock)
        : AnalyticsObjectBase(EVENT_NAME) {
        AddStringParam(0, customisationType);
        AddStringParam(1, customisationId);
        AddBoolParam(0, isRvPurchase);
        AddBoolParam(1, isRandomUnlock);
        AddIntParam(0, cost);
        AddIntParam(1, remainingBalance);
    }
};

}  // namespace QvGameplay
