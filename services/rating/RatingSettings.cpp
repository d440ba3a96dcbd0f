/*
 * Picks the rating settings in force, so callers can read the returned group without a null check.
 */
#include "services/rating/RatingSettings.h"

#include "core/facade/Umbrella.h"
#include "settings/GameSettings.h"

namespace QvRating::Rating {

std::shared_ptr<const QvGameSettings::GameSettings::RatingsSettings> CurrentRatingsSettings() {
    using QvGameSettings::GameSettings::RatingsSettings;
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (settings && settings->ratingsSettings) {
        return settings->ratingsSettings;
    }
    // Built on the first fallback only; later fallbacks share the same object.
    static const auto defaults = std::make_shared<const RatingsSettings>();
    return defaults;
}

}  // namespace QvRating::Rating
