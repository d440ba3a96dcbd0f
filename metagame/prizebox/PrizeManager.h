#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/utils/MonoSingleton.h"

namespace QvGameplay {

// The remote group prizeBoxSettings.
struct PrizeBoxRules {
    bool enabled = false;
    std::int32_t giveKeyEveryX = 0;
    std::vector<std::int32_t> prizeOrder;
    std::int32_t repeatLastXPrizeOrder = 0;
    float prizeOrderScalar = 1.0f;
    std::vector<std::int32_t> cosmeticUnlockOrder;
    std::int32_t repeatLastCosmeticUnlockOrder = 0;
    std::int32_t forceCosmeticAfterX = 0;
    std::int64_t timeBeforeNoThanksAppears = 0;  // ms
};

// The prize box's rules: keys from completed levels, the coin prizes of a visit from the remote
// prize table (growing with every visit), and the flow starter. Counters live in the meta-game's
// save bucket; one read below 0 counts 0. Main thread.
class PrizeManager final : public QvCore::Utils::MonoSingleton<PrizeManager> {
    ENGINE_COMPONENT(PrizeManager, "QvGameplay.PrizeManager")
public:
    static constexpr int NUMBER_OF_PRIZES = 9;
    static constexpr int KEYS_NEEDED_FOR_UNLOCK = 3;

    // Reads the remote group prizeBoxSettings of the current settings document; nullopt when the
    // document has none (the kit is off).
    using SettingsSource = std::function<std::optional<PrizeBoxRules>()>;
    static void SetSettingsSource(SettingsSource source) { s_settings = std::move(source); }
    // The rules in force, read anew from the source.
    static std::optional<PrizeBoxRules> Rules();

    // Adds a key when the level gives one.
    bool TryGiveKey(int level);
    // The kit is on and the level (above 0) is a multiple of giveKeyEveryX (above 0).
    bool WillLevelGiveKey(int level) const;
    int GetKeyCount() const;
    bool IsEnabled() const;
    // The nine prizes of the next visit, from "prize_box_current_index" on.
    std::vector<std::int64_t> GetNextUnlocks() const;
    // The prize at that position of the prize order: past its end the last
    // repeatLastXPrizeOrder entries repeat (the last one alone when that is 0 or less); 0 for
    // an empty order or a negative entry.
    std::int64_t GetWrappedPrize(std::int64_t index) const;
    // prizeOrderScalar x (visits + 1) x amount, halves to even, within 0 .. INT32_MAX; a
    // negative amount or a negative or non-finite scalar gives 0.
    std::int64_t GetPrizeAmountScaled(std::int64_t amount) const;
    // The position (0-based, in opening order) of the chest holding the cosmetic in this visit,
    // -1 for none.
    int GetCosmeticUnlockIndex() const;
    // Opens the box when the kit is on and enough keys are held (true; the callback runs when it
    // closes). Otherwise false: at once with the callback, or without it while a box shows.
    bool TryDoUnlockFlow(std::function<void()> callback);

    // Position in a list of `length` entries whose last `repeat` ones cycle past its end; the
    // last entry when repeat is 0 or less; -1 for an empty list.
    static std::int64_t WrapIndex(std::int64_t index, std::int64_t length, std::int64_t repeat);
    // A saved counter of the bucket, read 0 below 0.
    static int ReadCounter(const char* key);

private:
    static inline SettingsSource s_settings;
};

}  // namespace QvGameplay
