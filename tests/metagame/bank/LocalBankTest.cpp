/*
 * Checks the bank that keeps its balances in the save: its sums and keys, what it announces, which
 * bank is the instance and what counts as earned since a game start. A test usually puts a balance
 * into the save first and then calls BaseBank::Instance, whose first call makes a bank that
 * announces its balance. Later changes are checked in the stored value, in the announcements or in
 * both.
 */
#include "metagame/bank/LocalBank.h"

#include <gmock/gmock.h>

#include "core/events/Event.h"
#include "engine/object/Objects.h"
#include "metagame/bank/BankFixture.h"

namespace {

using QvGameplay::BaseBank;
using QvGameplay::LocalBank;
using testing::ElementsAre;

constexpr const char* kBalanceKey = "simple_bank_money";

class LocalBankTest : public bank_test::BankTest {
protected:
    void SetBalance(std::int64_t balance, const std::string& currency = {}) {
        saveData->values[kBalanceKey + currency] = balance;
    }
    std::int64_t Stored(const std::string& currency = {}) const {
        // The lookup throws when the key was never stored, so a missing value fails the test
        // instead of reading as 0.
        return saveData->values.at(kBalanceKey + currency).get<std::int64_t>();
    }
};

TEST_F(LocalBankTest, AddingToABalanceStoresItUnderTheBareKeyAndAnnouncesTheNewBalance) {
    SetBalance(100);
    BaseBank* bank = BaseBank::Instance();
    ASSERT_NE(bank, nullptr);
    EXPECT_THAT(announced, ElementsAre(100)) << "the balance is announced when the bank starts";

    bank->AddMoney(50, "none", "collect");
    EXPECT_EQ(Stored(), 150);
    EXPECT_EQ(bank->Money(), 150);
    EXPECT_THAT(announced, ElementsAre(100, 150));
}

TEST_F(LocalBankTest, APurchaseTakesTheWholeBalanceButNotOneCoinMore) {
    struct Case {
        std::int64_t balance;
        bool bought;
        std::int64_t left;
    };
    for (const Case& c : {Case{40, true, 0}, Case{39, false, 39}}) {
        SetBalance(c.balance);
        BaseBank* bank = BaseBank::Instance();
        // Drops the announcement made at the bank's start, so that the count below is of the
        // purchase alone.
        announced.clear();
        EXPECT_EQ(bank->CanAfford(40), c.bought) << c.balance;
        EXPECT_EQ(bank->Purchase(40, "crate"), c.bought) << c.balance;
        EXPECT_EQ(Stored(), c.left);
        EXPECT_EQ(announced.size(), c.bought ? 1u : 0u) << "a refused purchase announces nothing";
    }
}

TEST_F(LocalBankTest, EachCurrencyHasItsOwnBalanceUnderItsSubKey) {
    SetBalance(100);
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(5, "none", "collect", "gems");
    EXPECT_EQ(Stored("gems"), 5);
    EXPECT_EQ(bank->Money("gems"), 5);
    EXPECT_EQ(bank->Money(), 100);
    EXPECT_FALSE(bank->CanAfford(6, "gems"));
}

TEST_F(LocalBankTest, AmountsAreTakenAsGivenEvenBelowZero) {
    SetBalance(100);
    BaseBank* bank = BaseBank::Instance();
    // Nothing is clamped: 100 - 30 leaves 70, and the override then puts -5 in its place.
    bank->AddMoney(-30, "", "");
    EXPECT_EQ(Stored(), 70);
    bank->OverrideMoney(-5);
    EXPECT_EQ(Stored(), -5);
    EXPECT_THAT(announced, ElementsAre(100, 70, -5));
}

TEST_F(LocalBankTest, WithoutABankInTheScenesAccessMakesALocalBankThatPersists) {
    BaseBank* bank = BaseBank::Instance();
    ASSERT_NE(dynamic_cast<LocalBank*>(bank), nullptr);
    EXPECT_TRUE(bank->IsTemporaryInstance());
    EXPECT_EQ(bank->GetGameObject()->GetName(), "QvGameplay.BaseBank");
    // A second access returns the same bank. Another start would have added a second 0 to the
    // announcements.
    EXPECT_EQ(BaseBank::Instance(), bank);
    EXPECT_THAT(announced, ElementsAre(0)) << "initialised once";
}

TEST_F(LocalBankTest, TheScenesBankIsTheInstanceAndASecondOneRemovesItself) {
    LocalBank* first = engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
    engine::GameObject* second = engine::GameObject::Create("Bank2");
    second->AddComponent<LocalBank>();
    EXPECT_EQ(BaseBank::Instance(), first);
    EXPECT_FALSE(first->IsTemporaryInstance());
    // No frame runs in between, so the second bank is gone without waiting for one.
    EXPECT_EQ(second->GetComponent<LocalBank>(), nullptr);
}

// The game's start signal as a test raises it.
class StageEarningsTest : public LocalBankTest {
protected:
    StageEarningsTest() {
        // The signal is a pair of functions, one to subscribe and one to unsubscribe, set before a
        // test makes the bank that listens to it.
        BaseBank::SetGameStartedSignal(
            {[this](std::function<void()> listener) { return gameStarted.Subscribe(listener); },
             [this](QvCore::Events::Subscription subscription) {
                 gameStarted.Unsubscribe(subscription);
             }});
    }
    void TearDown() override {
        // The base goes first, so that a bank destroyed there can still unsubscribe. The signal
        // captures this fixture, so it is cleared afterwards.
        LocalBankTest::TearDown();
        BaseBank::SetGameStartedSignal({});
    }

    QvCore::Events::Event<> gameStarted;
};

TEST_F(StageEarningsTest, TheMoneyEarnedCountsFromTheLastGameStart) {
    SetBalance(100);
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(20, "none", "collect");
    // The start marks 120 as the base. The 20 before it does not count, 30 and 5 make 35, and the
    // purchase takes 10 off: 145 - 120 = 25.
    gameStarted.Raise();
    EXPECT_EQ(bank->GetMoneyEarned(), 0);

    bank->AddMoney(30, "none", "collect");
    bank->AddMoney(5, "none", "collect");
    EXPECT_EQ(bank->GetMoneyEarned(), 35);
    bank->Purchase(10, "crate");
    EXPECT_EQ(bank->GetMoneyEarned(), 25);

    gameStarted.Raise();
    EXPECT_EQ(bank->GetMoneyEarned(), 0);
}

TEST_F(StageEarningsTest, ADestroyedBankStopsListening) {
    BaseBank* bank = BaseBank::Instance();
    // Counted after the bank is made, because the bank listens to this event beside the fixture,
    // and its destruction must take away exactly one listener.
    const std::size_t moneyListeners = BaseBank::MoneyValueChanged().GetListenerCount();
    EXPECT_EQ(gameStarted.GetListenerCount(), 1u);

    engine::DestroyImmediate(bank->GetGameObject());
    EXPECT_EQ(gameStarted.GetListenerCount(), 0u);
    EXPECT_EQ(BaseBank::MoneyValueChanged().GetListenerCount(), moneyListeners - 1);
}

}  // namespace
