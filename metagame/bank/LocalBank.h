#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "metagame/bank/BaseBank.h"

namespace QvGameplay {

// The bank that keeps each balance in the player's save data: the 64-bit value under
// "simple_bank_money" with the currency id as sub-key (bucket "BUCKET_GAMEPLAYSUBMODULE"),
// absent meaning 0. Written through the facade, so it persists with the save data. Main thread.
class LocalBank final : public BaseBank {
    ENGINE_COMPONENT(LocalBank, "QvGameplay.LocalBank")
public:
    LocalBank() = default;
    LocalBank(const LocalBank& other) : BaseBank(other) {}

    void AddMoney(std::int64_t money, const std::optional<std::string>& context,
                  const std::string& rewardType, const std::string& currencyID = {}) override;
    void OverrideMoney(std::int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(std::int64_t cost, const std::string& description,
                  const std::string& currencyID = {}) override;
    std::int64_t Money(const std::string& currencyID = {}) const override;

protected:
    // Announces the default balance, then follows the stage earnings.
    void Init() override;

private:
    static void Store(std::int64_t balance, const std::string& currencyID);
};

}  // namespace QvGameplay
