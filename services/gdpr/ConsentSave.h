#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace QvGDPR::GDPR {

// The answers kept in the "GDPR" bucket: "agreed_" and "time_agreed_" (epoch ms) under the
// consent id as sub-key, read and written through the facade.
inline constexpr const char* SAVE_AGREED = "agreed_";
inline constexpr const char* SAVE_TIME_AGREED = "time_agreed_";

// Empty when no answer is saved for the id.
std::optional<bool> SavedConsent(const std::string& consentId);
// 0 when none is saved.
std::int64_t SavedConsentTime(const std::string& consentId);
// Saves the answer and its time, and writes the buckets at once.
void SaveConsent(const std::string& consentId, bool agreed, std::int64_t time);

}  // namespace QvGDPR::GDPR
