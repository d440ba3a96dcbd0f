#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What the game must offer before a level can be played to its end by touch; each entry names
// the missing piece. Call after the boot, with the main scene active.
std::vector<std::string> MissingForPlay();
std::string Describe(const std::vector<std::string>& missing);

// The progress record's level index, through the framework's facade.
int CurrentLevel();
// The bank's balance; empty without a bank in the game.
std::optional<std::int64_t> Coins();

// A value of a save bucket as committed to the preferences store in the data folder (the store
// must not be open): the first key of the bucket that starts with keyPrefix, as text (a string
// value's characters, any other value as JSON).
std::optional<std::string> StoredBucketValue(const std::filesystem::path& dataFolder,
                                             const std::string& bucketKey,
                                             const std::string& keyPrefix);

}  // namespace e2e
