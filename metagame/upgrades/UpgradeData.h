#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

namespace QvGameSettings::GameSettings {
class UpgradeSettings;
}

namespace QvGameplay {

// The cost curve of an upgrade and its hint settings. Manual entries, when present, replace the
// formula.
struct UpgradeCost {
    bool exponential = false;
    bool quadratic = false;
    std::int64_t initialValue = 0;
    float increaseValue = 0.0f;
    int gamesPlayedThisBootBeforeAdsOffered = 0;
    // -1: the afford count never triggers the hint.
    int attemptsWhilstAvailableBeforeUpgradeHint = 0;
    // Percent.
    int freeUpgradeAfterUpgradingChance = 0;
    bool forceUpgradeOnHint = false;
    std::vector<float> manualEntry{};

    static void Reflect(engine::TypeBuilder<UpgradeCost>& t);
};

// The value curve; a maxValue of 0 or less means no maximum, decay is taken off per level.
struct UpgradeValue {
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    float maxValue = 0.0f;
    float decay = 0.0f;
    std::vector<float> manualEntry{};

    static void Reflect(engine::TypeBuilder<UpgradeValue>& t);
};

// Capped: the level stops at maxLevel; capped internally: the level keeps rising but the value
// is computed as if it were at most maxLevel.
struct UpgradeLevelCap {
    bool isCapped = false;
    bool cappedInternal = false;
    int maxLevel = 0;

    static void Reflect(engine::TypeBuilder<UpgradeLevelCap>& t);
};

// The stored decay of the value: each step adds `decay`; the value stays within the bounds.
// Without `enabled` the upgrade does not decay.
struct UpgradeDecayData {
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool enabled = false;
    float decay = 0.0f;

    static void Reflect(engine::TypeBuilder<UpgradeDecayData>& t);
};

// One upgrade's curves and texts. Levels are 0 or more.
class UpgradeData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(UpgradeData, "QvGameplay.UpgradeData")
public:
    static void Reflect(engine::TypeBuilder<UpgradeData>& t);

    // Replaces the curves, cap, decay, order and free-upgrade flag from a remote group; the
    // records built have no manual entries.
    void ApplySettings(const QvGameSettings::GameSettings::UpgradeSettings& settings);

    // Within 0 and INT64_MAX; a cost that is not a number is INT64_MAX (never affordable).
    std::int64_t GetCost(int level) const;
    float GetValue(int level, bool capped) const;
    bool IsAtLevelCap(int level) const;
    // The localised display name, cost and value texts.
    std::string GetName() const;
    std::string GetFormattedCost(int level) const;
    std::string GetFormattedValue(int level) const;

    int GetGamesPlayedThisBootForVideoReward() const {
        return m_cost.gamesPlayedThisBootBeforeAdsOffered;
    }
    int GetAttemptsWhilstAvailableBeforeUpgradeHint() const {
        return m_cost.attemptsWhilstAvailableBeforeUpgradeHint;
    }
    int GetFreeUpgradeAfterUpgradingChance() const {
        return m_cost.freeUpgradeAfterUpgradingChance;
    }
    bool GetForceUpgradeOnHint() const { return m_cost.forceUpgradeOnHint; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int GetOrder() const { return m_order; }
    bool CanDecay() const { return m_decayData.enabled; }
    float GetDecayMin() const { return m_decayData.minValue; }
    float GetDecayMax() const { return m_decayData.maxValue; }
    float GetDecayValue() const { return m_decayData.decay; }

    void SetUpgradeCostObject(UpgradeCost cost) { m_cost = std::move(cost); }
    void SetUpgradeValueObject(UpgradeValue value) { m_value = std::move(value); }
    void SetUpgradeLevelCapObject(UpgradeLevelCap cap) { m_levelCap = cap; }
    void SetDecaySettings(UpgradeDecayData decay) { m_decayData = decay; }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int order) { m_order = order; }

    std::string m_costFormat = "${0}";
    std::string m_costNumberFormat = "#,##0";
    std::string m_valueFormat = "{0}s";
    std::string m_valueNumberFormat = "#,##0";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    UpgradeDecayData m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    // The button's place among its siblings; negative leaves it in place.
    int m_order = -1;
};

}  // namespace QvGameplay
