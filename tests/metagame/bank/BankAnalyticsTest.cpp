/*
 * Checks which analytics events the bank logs for payouts, purchases and overrides, and when each
 * goes out. Calls on the bank pass through the real manager into the provider's tables, which
 * Logged filters and Describe turns into one line each. Payouts are summed in an event that stays
 * open, so a test reads Logged for what is closed already and LoggedAfterFlush to force the rest
 * out. Level and stage come from a progress record that the tests change between calls.
 */
#include <gmock/gmock.h>

#include "core/facade/GameCoreAccess.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/bank/LocalBank.h"
#include "metagame/bank/PeltaBank.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "support/ProgressRecord.h"

namespace {

using QvAnalytics::Analytics::AnalyticsManager;
using QvAnalytics::Analytics::AnalyticsValue;
using QvAnalytics::Analytics::EventTable;
using QvGameplay::BaseBank;
using QvGameplay::LocalBank;
using QvGameplay::PeltaBank;
using testing::ElementsAre;

// The bank's events as "<name> l<level> s<stage> amount=<int 2> total=<int 3> <string 0>
// <string 1>" (absent texts as "-").
std::string Describe(const EventTable& table) {
    // std::get throws when the table holds another type, so a number is also checked to be a
    // 32-bit integer, although balances have 64 bits.
    auto number = [&table](const char* key) {
        const auto found = table.find(key);
        return found == table.end() ? std::string("?")
                                    : std::to_string(std::get<std::int32_t>(found->second));
    };
    auto text = [&table](const char* key) {
        const auto found = table.find(key);
        return found == table.end() ? std::string("-") : std::get<std::string>(found->second);
    };
    return std::get<std::string>(table.at("event_info_type")) + " l" + number("generic_int_0") +
           " s" + number("generic_int_1") + " amount=" + number("generic_int_2") +
           " total=" + number("generic_int_3") + " " + text("generic_string_0") + " " +
           text("generic_string_1");
}

// The real analytics manager with a recording provider, and a progress record the test moves.
class BankAnalyticsTest : public bank_test::BankTest {
protected:
    BankAnalyticsTest() {
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
            auto record = std::make_unique<testing_support::ProgressRecord>();
            // The raw pointer is taken before ownership passes to the caller, and is valid only
            // while that caller keeps the record.
            progress = record.get();
            return record;
        });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(
            std::make_shared<QvGameCore::LoadGame::QvLoadManager>());
        auto manager = std::make_shared<AnalyticsManager>();
        manager->Initialize(
            "", nullptr, [this] { return AnalyticsManager::Providers{provider}; },
            [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
        analytics = manager;
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(manager);
    }
    void TearDown() override {
        bank_test::BankTest::TearDown();
        // The factory captures this fixture, so it is cleared before the fixture is destroyed.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // The bank events logged so far, then those still open (logged by a flush).
    std::vector<std::string> Logged() const {
        std::vector<std::string> events;
        // Tables with other names are passed over, so the expected lists need not know what else
        // the manager logs.
        for (const EventTable& table : provider->tables) {
            const std::string name = std::get<std::string>(table.at("event_info_type"));
            if (name == BaseBank::EARNED_EVENT || name == BaseBank::PURCHASE_EVENT ||
                name == BaseBank::OVERRIDE_EVENT) {
                events.push_back(Describe(table));
            }
        }
        return events;
    }
    std::vector<std::string> LoggedAfterFlush() {
        analytics->FlushSession();
        return Logged();
    }

    std::shared_ptr<analytics_test::RecordingProvider> provider =
        std::make_shared<analytics_test::RecordingProvider>(&log, "Recorder");
    std::shared_ptr<AnalyticsManager> analytics;
    testing_support::ProgressRecord* progress = nullptr;
};

TEST_F(BankAnalyticsTest, PayoutsOfOneIdentitySumIntoOneEventThatAPurchaseCloses) {
    saveData->values["simple_bank_money"] = std::int64_t{100};
    BaseBank* bank = BaseBank::Instance();
    progress->level = 3;
    progress->stage = 1;
    bank->AddMoney(50, "none", "collect");
    bank->AddMoney(30, "none", "collect");
    EXPECT_THAT(Logged(), ElementsAre()) << "the event stays open while its identity repeats";

    // The purchase ends the sum of 50 and 30, and its own event is now the open one, so only the
    // payout shows here, with a total of 100 + 80 = 180.
    ASSERT_TRUE(bank->Purchase(60, "crate"));
    EXPECT_THAT(Logged(), ElementsAre("currency_earned l3 s1 amount=80 total=180 none collect"));

    progress->stage = 2;
    // The purchase was opened in stage 1 and keeps it, though it goes out after the move to stage
    // 2. The payout starts again from 5, with a total of 180 - 60 + 5 = 125.
    bank->AddMoney(5, "none", "collect");
    EXPECT_THAT(LoggedAfterFlush(),
                ElementsAre("currency_earned l3 s1 amount=80 total=180 none collect",
                            "purchase l3 s1 amount=-60 total=120 - -",
                            "currency_earned l3 s2 amount=5 total=125 none collect"));
}

TEST_F(BankAnalyticsTest, APayoutOfAnotherStageOrContextOpensANewEvent) {
    BaseBank* bank = BaseBank::Instance();
    // Each payout after the first differs from the one before it in one thing, first the context
    // and then the level. The amounts stay apart at 10, while the total carries on through 10, 20
    // and 30.
    bank->AddMoney(10, "none", "collect");
    bank->AddMoney(10, "prize_box", "collect");
    progress->level = 1;
    bank->AddMoney(10, "prize_box", "collect");
    EXPECT_THAT(LoggedAfterFlush(),
                ElementsAre("currency_earned l0 s0 amount=10 total=10 none collect",
                            "currency_earned l0 s0 amount=10 total=20 prize_box collect",
                            "currency_earned l1 s0 amount=10 total=30 prize_box collect"));
}

TEST_F(BankAnalyticsTest, WhatSendsNothing) {
    saveData->values["simple_bank_money"] = std::int64_t{10};
    BaseBank* bank = BaseBank::Instance();
    // The balance runs 10, 30, 30, 25: the payout of zero is announced although it sends no event,
    // while the refused price of 26 is not announced either.
    bank->AddMoney(20, std::nullopt, "collect");
    bank->AddMoney(0, "none", "collect");
    bank->AddMoney(-5, "none", "collect");
    EXPECT_FALSE(bank->Purchase(26, "crate"));
    EXPECT_THAT(LoggedAfterFlush(), ElementsAre());
    EXPECT_EQ(bank->Money(), 25) << "stored and announced all the same";
    EXPECT_THAT(announced, ElementsAre(10, 30, 30, 25));
}

TEST_F(BankAnalyticsTest, AnOverrideSendsItsEventWithTheNewBalance) {
    saveData->values["simple_bank_money"] = std::int64_t{10};
    // The amount sent is the new balance of 400, not the difference of 390.
    BaseBank::Instance()->OverrideMoney(400);
    EXPECT_THAT(LoggedAfterFlush(), ElementsAre("override l0 s0 amount=400 total=400 - -"));
    EXPECT_EQ(BaseBank::Instance()->Money(), 400);
}

TEST_F(BankAnalyticsTest, APeltaBankKeepsNothingRefusesEveryPriceAndStillReports) {
    // The bank is placed before the first access, so Instance finds it and makes no LocalBank.
    PeltaBank* bank = engine::GameObject::Create("Bank")->AddComponent<PeltaBank>();
    bank->m_defaultCurrency = "coins";
    ASSERT_EQ(BaseBank::Instance(), bank);
    EXPECT_EQ(bank->CurrencyFor(""), "coins");
    EXPECT_EQ(bank->CurrencyFor("gems"), "gems");

    // Nothing is held, so each total is worked out from zero: 0 + 50 for the payout and 0 for the
    // free purchase. Those figures are announced after the 0 at the start, though Money still
    // reads 0.
    bank->AddMoney(50, "none", "collect");
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_FALSE(bank->CanAfford(1));
    EXPECT_FALSE(bank->Purchase(1, "crate"));
    EXPECT_TRUE(bank->Purchase(0, "free"));
    bank->OverrideMoney(70);
    EXPECT_EQ(bank->Money("gems"), 0);
    EXPECT_FALSE(saveData->values.contains("simple_bank_money")) << "nothing is stored";
    EXPECT_THAT(announced, ElementsAre(0, 50, 0)) << "the override announces nothing";
    EXPECT_THAT(LoggedAfterFlush(),
                ElementsAre("currency_earned l0 s0 amount=50 total=50 none collect",
                            "purchase l0 s0 amount=0 total=0 - -",
                            "override l0 s0 amount=70 total=70 - -"));
}

}  // namespace
