/*
 * Works out what an upgrade costs and yields at a given level, and turns both into localised text.
 * ApplySettings replaces the cost, value, cap and decay objects from one settings group; the
 * getters then compute from them on each call without storing results. GetCost and GetValue choose
 * the same way: a manual table first, then exponential, quadratic and finally linear growth. Costs
 * become whole numbers of at least 0, while values stay floats until they are formatted. The
 * helpers pin numbers outside the 64-bit range before converting them, since such a cast is
 * undefined in C++.
 */
#include "metagame/upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/facade/Vorlane.h"
#include "metagame/bank/MoneyFormat.h"
#include "settings/groups/UpgradeSettings.h"

namespace QvGameplay {

namespace {

// A cost too large to represent stops here instead of wrapping round to a negative or cheap one.
constexpr std::int64_t kUpgradeCostCeiling = std::numeric_limits<std::int64_t>::max();

// Toward zero, within 0 and the ceiling; not a number is the ceiling.
std::int64_t UpgradeCostFromFloat(float cost) {
    // As a float this literal is exactly 2 to the power 63, the first value that no longer fits in
    // a signed 64-bit integer. Below it the cast is valid, and 99.9 becomes 99.
    if (std::isnan(cost) || cost >= 9.2233720e18f) {
        return kUpgradeCostCeiling;
    }
    return cost <= 0.0f ? 0 : static_cast<std::int64_t>(cost);
}

// L x L formed as a float and truncated to a whole number before it is used as a float again.
float TruncatedUpgradeSquare(int level) {
    // Multiplying as int would overflow from level 46341 on. The float product is inexact for
    // large levels: 4097 gives 16785408 instead of 16785409.
    const float square = static_cast<float>(level) * static_cast<float>(level);
    return std::trunc(square);
}

// initialValue + level x increase (halves to the even neighbour), saturating in 64 bits.
std::int64_t LinearUpgradeCost(std::int64_t initialValue, float increaseValue, int level) {
    // The increase is rounded before it is multiplied: from 100 at level 3, an increase of 2.5
    // counts as 2 and costs 106, while 3.5 counts as 4 and costs 112.
    const float increase = std::nearbyint(increaseValue);
    if (std::isnan(increase)) {
        return kUpgradeCostCeiling;
    }
    constexpr auto low = std::numeric_limits<std::int64_t>::min();
    const std::int64_t step = increase >= 9.2233720e18f    ? kUpgradeCostCeiling
                              : increase <= -9.2233720e18f ? low
                                                           : static_cast<std::int64_t>(increase);
    std::int64_t product = 0;
    // For levels above 0 the sign of the step tells which end of the range was passed.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(level), step, &product)) {
        product = step > 0 ? kUpgradeCostCeiling : low;
    }
    std::int64_t sum = 0;
    // A sum can only overflow when both parts have the same sign, so the sign of the product is
    // enough to pick the limit.
    if (__builtin_add_overflow(initialValue, product, &sum)) {
        sum = product > 0 ? kUpgradeCostCeiling : low;
    }
    // A negative increase lowers the cost to 0 at most: 100 with -30 at level 4 would be -20 and
    // becomes 0.
    return std::max<std::int64_t>(sum, 0);
}

// The table must not be empty, since size() - 1 would wrap round; both callers check this first.
// With three entries level 7 uses index 2, the last, and a negative level uses index 0.
std::size_t ManualUpgradeIndex(const std::vector<float>& entries, int level) {
    return std::min(static_cast<std::size_t>(std::max(level, 0)), entries.size() - 1);
}

// The localised numeric pattern's text of a whole number.
std::string UpgradeNumberText(std::int64_t whole, const std::string& pattern) {
    return FormatMoney(whole, Vorlane::GetLocalisedText(pattern));
}

// To the nearest whole number, within the 64-bit range; not a number is 0.
std::int64_t RoundedUpgradeValue(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9.2233720e18f) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Halves go away from zero here, so 2.5 is shown as 3, unlike the increase in
    // LinearUpgradeCost, which rounds 2.5 to 2.
    return value <= -9.2233720e18f ? std::numeric_limits<std::int64_t>::min() : std::llround(value);
}

}  // namespace

void UpgradeCost::Reflect(engine::TypeBuilder<UpgradeCost>& t) {
    t.Field("exponential", &UpgradeCost::exponential)
        .Field("quadratic", &UpgradeCost::quadratic)
        .Field("initialValue", &UpgradeCost::initialValue)
        .Field("increaseValue", &UpgradeCost::increaseValue)
        .Field("gamesPlayedThisBootBeforeAdsOffered",
               &UpgradeCost::gamesPlayedThisBootBeforeAdsOffered)
        .Field("attemptsWhilstAvailableBeforeUpgradeHint",
               &UpgradeCost::attemptsWhilstAvailableBeforeUpgradeHint)
        .Field("freeUpgradeAfterUpgradingChance", &UpgradeCost::freeUpgradeAfterUpgradingChance)
        .Field("forceUpgradeOnHint", &UpgradeCost::forceUpgradeOnHint)
        .Field("manualEntry", &UpgradeCost::manualEntry);
}

void UpgradeValue::Reflect(engine::TypeBuilder<UpgradeValue>& t) {
    t.Field("exponential", &UpgradeValue::exponential)
        .Field("quadratic", &UpgradeValue::quadratic)
        .Field("initialValue", &UpgradeValue::initialValue)
        .Field("increaseValue", &UpgradeValue::increaseValue)
        .Field("maxValue", &UpgradeValue::maxValue)
        .Field("decay", &UpgradeValue::decay)
        .Field("manualEntry", &UpgradeValue::manualEntry);
}

void UpgradeLevelCap::Reflect(engine::TypeBuilder<UpgradeLevelCap>& t) {
    t.Field("isCapped", &UpgradeLevelCap::isCapped)
        .Field("cappedInternal", &UpgradeLevelCap::cappedInternal)
        .Field("maxLevel", &UpgradeLevelCap::maxLevel);
}

void UpgradeDecayData::Reflect(engine::TypeBuilder<UpgradeDecayData>& t) {
    t.Field("minValue", &UpgradeDecayData::minValue)
        .Field("maxValue", &UpgradeDecayData::maxValue)
        .Field("enabled", &UpgradeDecayData::enabled)
        .Field("decay", &UpgradeDecayData::decay);
}

void UpgradeData::Reflect(engine::TypeBuilder<UpgradeData>& t) {
    t.Field("m_costFormat", &UpgradeData::m_costFormat)
        .Field("m_costNumberFormat", &UpgradeData::m_costNumberFormat)
        .Field("m_valueFormat", &UpgradeData::m_valueFormat)
        .Field("m_valueNumberFormat", &UpgradeData::m_valueNumberFormat)
        .Field("m_name", &UpgradeData::m_name)
        .Field("m_cost", &UpgradeData::m_cost)
        .Field("m_value", &UpgradeData::m_value)
        .Field("m_levelCap", &UpgradeData::m_levelCap)
        .Field("m_decayData", &UpgradeData::m_decayData)
        .Field("m_freeUpgradeAfterUpgrading", &UpgradeData::m_freeUpgradeAfterUpgrading)
        .Field("m_order", &UpgradeData::m_order);
}

// Each part starts from a fresh object, so a group absent from the settings brings back the
// defaults rather than keeping earlier values. The manualEntry tables are not read from the
// settings and also return to their defaults. The name and the text formats are not touched.
void UpgradeData::ApplySettings(const QvGameSettings::GameSettings::UpgradeSettings& settings) {
    UpgradeValue value;
    if (settings.value) {
        value.exponential = settings.value->exponential;
        value.quadratic = settings.value->quadratic;
        value.initialValue = settings.value->initialValue;
        value.increaseValue = settings.value->increaseValue;
        value.maxValue = settings.value->maxValue;
        value.decay = settings.value->decay;
    }
    UpgradeCost cost;
    if (settings.cost) {
        cost.exponential = settings.cost->exponential;
        cost.quadratic = settings.cost->quadratic;
        cost.initialValue = settings.cost->initialValue;
        cost.increaseValue = settings.cost->increaseValue;
        cost.gamesPlayedThisBootBeforeAdsOffered =
            settings.cost->gamesPlayedThisBootBeforeAdsOffered;
        cost.attemptsWhilstAvailableBeforeUpgradeHint =
            settings.cost->attemptsWhilstAvailableBeforeUpgradeHint;
        cost.freeUpgradeAfterUpgradingChance = settings.cost->freeUpgradeAfterUpgradingChance;
        cost.forceUpgradeOnHint = settings.cost->forceUpgradeOnHint;
    }
    UpgradeLevelCap cap;
    if (settings.levelCapSettings) {
        // The values are matched by position, so this order must follow the member order of
        // UpgradeLevelCap; the two neighbouring flags could be swapped without an error. The same
        // holds for the decay data below.
        cap = {settings.levelCapSettings->isCapped, settings.levelCapSettings->cappedInternal,
               settings.levelCapSettings->maxLevel};
    }
    UpgradeDecayData decay;
    if (settings.decaySettings) {
        decay = {settings.decaySettings->minValue, settings.decaySettings->maxValue,
                 settings.decaySettings->enabled, settings.decaySettings->decay};
    }
    SetUpgradeValueObject(std::move(value));
    SetUpgradeCostObject(std::move(cost));
    SetUpgradeLevelCapObject(cap);
    SetDecaySettings(decay);
    SetOrder(settings.order);
    SetFreeUpgradeAfterUpgrading(settings.freeUpgradeAfterUpgrading);
}

// The level cap plays no part here; callers test IsAtLevelCap for that.
std::int64_t UpgradeData::GetCost(int level) const {
    const UpgradeCost& c = m_cost;
    if (!c.manualEntry.empty()) {
        return UpgradeCostFromFloat(c.manualEntry[ManualUpgradeIndex(c.manualEntry, level)]);
    }
    const float initial = static_cast<float>(c.initialValue);
    if (c.exponential) {
        // Here increaseValue is a factor: 100 with 1.5 at level 2 costs 225, and level 0 costs the
        // initial value.
        return UpgradeCostFromFloat(initial * std::pow(c.increaseValue, static_cast<float>(level)));
    }
    if (c.quadratic) {
        // With an initial 100 and an increase of 10, level 3 costs 10 x 9 + 100 = 190.
        return UpgradeCostFromFloat(c.increaseValue * TruncatedUpgradeSquare(level) + initial);
    }
    // Passes the initial value as an integer, so large costs keep the digits that the float
    // formulas above would lose.
    return LinearUpgradeCost(c.initialValue, c.increaseValue, level);
}

float UpgradeData::GetValue(int level, bool capped) const {
    const UpgradeValue& v = m_value;
    // Only an internal cap holds the level back: with maxLevel 10, level 12 gives the value of
    // level 10. For the other kind of cap the level is used as it is.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal) {
        level = std::min(level, m_levelCap.maxLevel);
    }
    float value = 0.0f;
    float decaySteps = static_cast<float>(level);
    if (!v.manualEntry.empty()) {
        const std::size_t index = ManualUpgradeIndex(v.manualEntry, level);
        value = v.manualEntry[index];
        // Decay follows the table index, not the level: with three entries and a decay of 0.5,
        // level 7 loses 2 x 0.5 = 1.
        decaySteps = static_cast<float>(index);
    } else if (v.exponential) {
        value = v.initialValue * std::pow(v.increaseValue, static_cast<float>(level));
    } else if (v.quadratic) {
        value = v.initialValue + v.increaseValue * TruncatedUpgradeSquare(level);
    } else {
        value = v.initialValue + v.increaseValue * static_cast<float>(level);
    }
    // This is the decay of m_value; m_decayData is not used here. Starting at 10 with an increase
    // of 2 and a decay of 0.5, level 5 gives 20 - 2.5 = 17.5.
    value -= v.decay * decaySteps;
    // The limit applies after the decay, and a maxValue of 0 or less means no limit. There is no
    // lower bound, so decay can take the value below 0.
    return v.maxValue > 0.0f && value > v.maxValue ? v.maxValue : value;
}

// With maxLevel 10 this turns true at level 10. An internal cap never reports true; it only limits
// the level inside GetValue.
bool UpgradeData::IsAtLevelCap(int level) const {
    return m_levelCap.isCapped && level >= m_levelCap.maxLevel && !m_levelCap.cappedInternal;
}

std::string UpgradeData::GetName() const {
    return Vorlane::GetLocalisedText(m_name);
}

// The number is formatted with its own localised pattern first and then placed into the localised
// cost text.
std::string UpgradeData::GetFormattedCost(int level) const {
    return Vorlane::GetLocalisedText(m_costFormat,
                                     {UpgradeNumberText(GetCost(level), m_costNumberFormat)});
}

std::string UpgradeData::GetFormattedValue(int level) const {
    // Asks for the value without the internal level cap, so the shown number can go on changing
    // past maxLevel; maxValue still limits it.
    const std::int64_t value = RoundedUpgradeValue(GetValue(level, false));
    return Vorlane::GetLocalisedText(m_valueFormat,
                                     {UpgradeNumberText(value, m_valueNumberFormat)});
}

}  // namespace QvGameplay
