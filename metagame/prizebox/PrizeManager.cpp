/*
 * Decides when levels give keys, what the next visit's chests hold and when the box opens. Its
 * state lives in saved counters, read through ReadCounter, and in the rules, fetched anew for each
 * question. TryDoUnlockFlow ties these together: with enough keys it shows the pop-up and
 * configures it with GetNextUnlocks. The pop-up moves the counters on when it pays out, which
 * shifts and scales the prizes of the following visit.
 */
#include "metagame/prizebox/PrizeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/ui/PopUpBase.h"
#include "metagame/prizebox/PopUpPrizeBox.h"

namespace QvGameplay {
namespace {

using Keys = BucketGameplaySubmodule;

}  // namespace

std::optional<PrizeBoxRules> PrizeManager::Rules() {
    return s_settings ? s_settings() : std::nullopt;
}

// Treats a negative saved value as 0, so callers can use the result as an index or a count.
int PrizeManager::ReadCounter(const char* key) {
    return std::max(Vorlane::GetInt(key), 0);
}

bool PrizeManager::IsEnabled() const {
    const std::optional<PrizeBoxRules> rules = Rules();
    return rules && rules->enabled;
}

bool PrizeManager::WillLevelGiveKey(int level) const {
    const std::optional<PrizeBoxRules> rules = Rules();
    // The test for a positive interval comes before the modulo, which would otherwise divide by
    // zero. With an interval of 3, levels 3, 6 and 9 give a key.
    return rules && rules->enabled && level > 0 && rules->giveKeyEveryX > 0 &&
           level % rules->giveKeyEveryX == 0;
}

bool PrizeManager::TryGiveKey(int level) {
    if (!WillLevelGiveKey(level)) {
        return false;
    }
    const int keys = GetKeyCount();
    Vorlane::SetInt(Keys::PRIZE_BOX_KEYS, keys < std::numeric_limits<int>::max() ? keys + 1 : keys);
    return true;
}

int PrizeManager::GetKeyCount() const {
    return ReadCounter(Keys::PRIZE_BOX_KEYS);
}

// Past the end, the last `repeat` entries cycle. With length 10 and repeat 3, indexes 10, 11, 12
// and 13 become 7, 8, 9 and 7. Without a repeat the last entry stays, and an empty list gives -1.
std::int64_t PrizeManager::WrapIndex(std::int64_t index, std::int64_t length, std::int64_t repeat) {
    if (length <= 0) {
        return -1;
    }
    const std::int64_t last = length - 1;
    if (index > last) {
        // As many steps back by `repeat` as bring the index to the last entry or before it.
        index = repeat > 0 ? index - repeat * ((index - last + repeat - 1) / repeat) : last;
    }
    // A repeat longer than the list can step below 0: length 3, repeat 5 and index 3 give -2,
    // which becomes 0.
    return std::clamp<std::int64_t>(index, 0, last);
}

std::int64_t PrizeManager::GetWrappedPrize(std::int64_t index) const {
    const std::optional<PrizeBoxRules> rules = Rules();
    if (!rules) {
        return 0;
    }
    const std::int64_t at = WrapIndex(index, static_cast<std::int64_t>(rules->prizeOrder.size()),
                                      rules->repeatLastXPrizeOrder);
    return at < 0 ? 0 : GetPrizeAmountScaled(rules->prizeOrder[static_cast<std::size_t>(at)]);
}

// Prizes grow with each completed visit: scalar 1, two visits and an amount of 50 give 1 * 3 * 50
// = 150.
std::int64_t PrizeManager::GetPrizeAmountScaled(std::int64_t amount) const {
    const std::optional<PrizeBoxRules> rules = Rules();
    const float scalar = rules ? rules->prizeOrderScalar : 1.0f;
    if (amount <= 0 || !std::isfinite(scalar) || scalar <= 0.0f) {
        return 0;
    }
    const double visits = static_cast<double>(ReadCounter(Keys::VISITS_TO_PRIZE_BOX_SCREEN));
    const double scaled =
        std::nearbyint(static_cast<double>(scalar) * (visits + 1.0) * static_cast<double>(amount));
    constexpr double kMostPrize = std::numeric_limits<std::int32_t>::max();
    // The cap comes before the cast, because converting a double outside the integer's range is
    // undefined.
    return static_cast<std::int64_t>(std::min(scaled, kMostPrize));
}

std::vector<std::int64_t> PrizeManager::GetNextUnlocks() const {
    const std::int64_t start = ReadCounter(Keys::PRIZE_BOX_CURRENT_INDEX);
    std::vector<std::int64_t> prizes;
    for (int i = 0; i < NUMBER_OF_PRIZES; ++i) {
        prizes.push_back(GetWrappedPrize(start + i));
    }
    return prizes;
}

// The result is a zero-based place in the opening order; -1 matches no chest, so no cosmetic is
// placed by order.
int PrizeManager::GetCosmeticUnlockIndex() const {
    const std::optional<PrizeBoxRules> rules = Rules();
    if (!rules) {
        return -1;
    }
    const std::int64_t at = WrapIndex(ReadCounter(Keys::VISITS_TO_PRIZE_BOX_SCREEN),
                                      static_cast<std::int64_t>(rules->cosmeticUnlockOrder.size()),
                                      rules->repeatLastCosmeticUnlockOrder);
    return at < 0 ? -1 : rules->cosmeticUnlockOrder[static_cast<std::size_t>(at)];
}

// While a box is showing, the callback is not run. If no box can be opened it runs at once, so the
// caller's flow goes on; it is passed to ShowPopup without a move to remain usable for that.
bool PrizeManager::TryDoUnlockFlow(std::function<void()> callback) {
    if (PopUpPrizeBox::IsShowing()) {
        return false;
    }
    if (IsEnabled() && GetKeyCount() >= KEYS_NEEDED_FOR_UNLOCK) {
        auto* popup =
            QvCore::UI::PopUpBase::ShowPopup<PopUpPrizeBox>(PopUpPrizeBox::PREFAB_NAME, callback);
        if (popup) {
            popup->Config(GetNextUnlocks());
            return true;
        }
    }
    if (callback) {
        callback();
    }
    return false;
}

}  // namespace QvGameplay
