#pragma once

#include <memory>

#include "settings/groups/ServiceGroups.h"

namespace QvRating::Rating {

// The remote settings' rating group, or the group's defaults without a settings document.
std::shared_ptr<const QvGameSettings::GameSettings::RatingsSettings> CurrentRatingsSettings();

}  // namespace QvRating::Rating
