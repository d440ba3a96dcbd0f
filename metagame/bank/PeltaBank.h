#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "metagame/bank/BaseBank.h"

namespace QvGameplay {

// A bank that keeps no balance of its own: every balance reads 0, so every positive price is
// refused. Changes are still reported to analytics and announced with the balance they would
// give. An empty currency id means m_defaultCurrency (set in the scene). Main thread.
class PeltaBank final : public BaseBank {
    ENGINE_COMPONENT(PeltaBank, "QvGameplay.PeltaBank")
public:
    PeltaBank() = default;
    PeltaBank(const PeltaBank& other)
        : BaseBank(other), m_defaultCurrency(other.m_defaultCurrency) {}
    static void Reflect(engine::TypeBuilder<PeltaBank>& t);

    void AddMoney(std::int64_t money, const std::optional<std::string>& context,
                  const std::string& rewardType, const std::string& currencyID = {}) override;
    // Reports the new balance and keeps nothing.
    void OverrideMoney(std::int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(std::int64_t cost, const std::string& description,
                  const std::string& currencyID = {}) override;
    std::int64_t Money(const std::string& currencyID = {}) const override;

    // The currency an operation on currencyID means.
    const std::string& CurrencyFor(const std::string& currencyID) const {
        return currencyID.empty() ? m_defaultCurrency : currencyID;
    }

    std::string m_defaultCurrency;

protected:
    // Announces the balance (0), then follows the stage earnings.
    void Init() override;
    void OnDestroy() override;
};

}  // namespace QvGameplay
