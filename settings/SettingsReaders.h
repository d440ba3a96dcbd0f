#pragma once

#include <optional>
#include <string>

#include "core/services/ForceConnectionSettings.h"

// What the framework's readers take from the current remote settings, read through the facade at
// each call. Each answers its reader's fallback when there are no settings or no such group.
namespace QvGameSettings::Readers {

// `loadGameSettings.timeoutOnSubsequentBoots` in ms, within 0 and the int range.
std::optional<int> SubsequentBootTimeout();
// `forceConnectionSettings`.
std::optional<QvCore::Services::ForceConnectionSettings> ForceConnection();
// `links.appstoreAndroidURL`; empty without one.
std::string StoreLink();

}  // namespace QvGameSettings::Readers
