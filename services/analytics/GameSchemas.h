#pragma once

#include <cstdint>
#include <string>

#include "services/analytics/OpenSchema.h"

// Game-side events: currency, items, game-over statistics, tracking answers, model optimisation,
// push-notification answers, progression and install conversions. No code path of this game
// sends them yet.
namespace QvAnalytics::Analytics {

class CurrencyTransactionSchema : public ClosedSchema {
public:
    enum class CurrencyType { SOFT = 0, HARD = 1 };
    // The type is "hard_currency", "soft_currency", or "soft_currency_" + code with a code.
    CurrencyTransactionSchema(CurrencyType type, const std::string& code, std::int64_t adjustment,
                              std::int64_t balance, const std::string& context);
};

class GameItemSchema : public ClosedSchema {
public:
    GameItemSchema(const std::string& itemId, int quantity, const std::string& context);
};

// One game-over episode, one per class. Its other stage values are set with SetDictValue and
// their parameter classes.
class GameOverStatsSchema : public OpenSchema {
public:
    enum class CompletedStatus { SUCCESS = 0, FAILED = 1, RETRY = 2, SKIPPED = 3 };

    GameOverStatsSchema() : OpenSchema("game_over_stats") {}
    GameOverStatsSchema(const std::string& levelId, int levelValue, const std::string& stageId,
                        int stageValue);

    // Written in lower case.
    void SetOutcome(CompletedStatus status);
    std::string GetUniqueKeyForJoin() const override;
};

class IDFAAnsweredSchema : public ClosedSchema {
public:
    IDFAAnsweredSchema(bool accepted, const std::string& context);
};

class MLOptimiseSchema : public ClosedSchema {
public:
    MLOptimiseSchema(const std::string& name, const std::string& value, const std::string& question,
                     const std::string& treatmentGroup);
};

class PlayerNotificationSchema : public ClosedSchema {
public:
    enum class PushNotificationAcceptance { ACCEPTED = 0, REJECTED = 1 };
    // Written in lower case.
    explicit PlayerNotificationSchema(PushNotificationAcceptance acceptance);
};

class ProgressionSchema : public ClosedSchema {
public:
    explicit ProgressionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(int value);
};

class TenjinConversionSchema : public ClosedSchema {
public:
    explicit TenjinConversionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(int value);
    void SetCummulativeValue(float value);
};

}  // namespace QvAnalytics::Analytics
