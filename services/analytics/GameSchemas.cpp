/*
 * Builds the game's named events by writing constructor arguments and setter values under typed
 * parameter keys. Each constructor passes a fixed event name to its base, and the common
 * parameters are already in the table when the constructor body runs. Values must have exactly the
 * parameter's declared type, because SetDictValue silently skips others. Optional values have to
 * be set before the event is logged, since providers read the table at that moment.
 */
#include "services/analytics/GameSchemas.h"

#include <array>

namespace QvAnalytics::Analytics {
namespace {

namespace Params = AnalyticParameterTypes;

// SOFT with code "gems" gives "soft_currency_gems", and with an empty code "soft_currency". HARD
// ignores the code.
std::string CurrencyTypeText(CurrencyTransactionSchema::CurrencyType type,
                             const std::string& code) {
    if (type == CurrencyTransactionSchema::CurrencyType::HARD) {
        return "hard_currency";
    }
    return code.empty() ? "soft_currency" : "soft_currency_" + code;
}

}  // namespace

CurrencyTransactionSchema::CurrencyTransactionSchema(CurrencyType type, const std::string& code,
                                                     std::int64_t adjustment, std::int64_t balance,
                                                     const std::string& context)
    : ClosedSchema("currency_transaction") {
    // The adjustment and balance are passed on as 64-bit integers. Changing them to int would make
    // them a different type to SetDictValue, not a narrower form of the same one.
    SetDictValue<Params::GameCurrencyType>(CurrencyTypeText(type, code));
    SetDictValue<Params::GameCurrencyAdjustment>(adjustment);
    SetDictValue<Params::GameCurrencyBalance>(balance);
    SetDictValue<Params::GameCurrencyContext>(context);
}

GameItemSchema::GameItemSchema(const std::string& itemId, int quantity, const std::string& context)
    : ClosedSchema("game_item") {
    SetDictValue<Params::GameItemType>(itemId);
    SetDictValue<Params::GameItemValue>(quantity);
    SetDictValue<Params::GameItemContext>(context);
}

GameOverStatsSchema::GameOverStatsSchema(const std::string& levelId, int levelValue,
                                         const std::string& stageId, int stageValue)
    : GameOverStatsSchema() {
    // The default constructor has already set the event name, so both ways of building this event
    // share it.
    SetDictValue<Params::GameLevelID>(levelId);
    SetDictValue<Params::GameLevelValue>(levelValue);
    SetDictValue<Params::GameStageID>(stageId);
    SetDictValue<Params::GameStageValue>(stageValue);
}

void GameOverStatsSchema::SetOutcome(CompletedStatus status) {
    // The order must follow the numbers of CompletedStatus: RETRY is 2 and picks "retry". The
    // index is not checked, so a new status needs its name added here too.
    constexpr std::array<const char*, 4> kNames = {"success", "failed", "retry", "skipped"};
    SetDictValue<Params::GameStageOutcome>(kNames[static_cast<int>(status)]);
}

std::string GameOverStatsSchema::GetUniqueKeyForJoin() const {
    // A fixed text, so all instances share one join key, and opening another episode replaces the
    // join id of the one before.
    return "QvAnalytics.Analytics.GameOverStatsSchema";
}

IDFAAnsweredSchema::IDFAAnsweredSchema(bool accepted, const std::string& context)
    : ClosedSchema("idfa_answered") {
    SetDictValue<Params::AppActionAccepted>(accepted);
    SetDictValue<Params::AppActionContext>(context);
}

MLOptimiseSchema::MLOptimiseSchema(const std::string& name, const std::string& value,
                                   const std::string& question, const std::string& treatmentGroup)
    : ClosedSchema("ml_optimise") {
    SetDictValue<Params::GameMLName>(name);
    SetDictValue<Params::GameMLValue>(value);
    SetDictValue<Params::GameMLQuestion>(question);
    SetDictValue<Params::GameMLTreatmentGroup>(treatmentGroup);
}

PlayerNotificationSchema::PlayerNotificationSchema(PushNotificationAcceptance acceptance)
    : ClosedSchema("game_push_notifications") {
    // Any value other than ACCEPTED is reported as "rejected".
    SetDictValue<Params::AppActionContext>(
        acceptance == PushNotificationAcceptance::ACCEPTED ? "accepted" : "rejected");
}

ProgressionSchema::ProgressionSchema(const std::string& itemName) : ClosedSchema("progression") {
    SetDictValue<Params::AppActionType>(itemName);
}

// The key stays absent from the event until this is called, and a second call replaces the first
// text.
void ProgressionSchema::SetDescription(const std::string& description) {
    SetDictValue<Params::AppActionContext>(description);
}

void ProgressionSchema::SetValue(int value) {
    SetDictValue<Params::AppActionValue>(value);
}

TenjinConversionSchema::TenjinConversionSchema(const std::string& itemName)
    : ClosedSchema("tenjin_conversion") {
    SetDictValue<Params::AppAttributionType>(itemName);
}

void TenjinConversionSchema::SetDescription(const std::string& description) {
    SetDictValue<Params::AppAttributionContext>(description);
}

void TenjinConversionSchema::SetValue(int value) {
    SetDictValue<Params::AppAttributionValue>(value);
}

void TenjinConversionSchema::SetCummulativeValue(float value) {
    // The value stays a 32-bit float in the table, which is a separate type from double there.
    SetDictValue<Params::AppAttributionCummulative>(value);
}

}  // namespace QvAnalytics::Analytics
