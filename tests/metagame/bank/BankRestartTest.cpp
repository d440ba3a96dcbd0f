/*
 * Takes the bank through several program runs to check what reaches the save and what comes back.
 * Boot starts a run, Quit ends it with the save written, and End ends it without.
 */
#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/ProjectBuckets.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/support/ProgramRuns.h"

namespace {

using QvGameplay::BaseBank;

using BankRestartTest = metagame_test::ProgramRunsTest;

TEST_F(BankRestartTest, TheBalanceIsInTheGameplayBucketAfterARestart) {
    Boot();
    BaseBank::Instance()->AddMoney(150, "none", "collect");
    BaseBank::Instance()->AddMoney(25, "none", "collect", "gems");
    Quit();

    Boot();
    const QvCore::SaveData::BucketBase* bucket =
        m_saveData->GetBucketForKey(BucketGameplaySubmodule::SIMPLE_BANK_MONEY);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->GetBucketKey(), "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_NE(bucket->GetValue("simple_bank_money"), nullptr);
    EXPECT_EQ(*bucket->GetValue("simple_bank_money"), engine::JsonTree("150"))
        << "a long is stored as its decimal digits";
    // The currency follows the bare key with no separator.
    ASSERT_NE(bucket->GetValue("simple_bank_moneygems"), nullptr);
    // No balance here is -1, so it would show that nothing was announced.
    std::int64_t announced = -1;
    // The subscription comes before the first access of this run, which makes the bank and
    // announces at once.
    const auto subscription = BaseBank::MoneyValueChanged().Subscribe(
        [&announced](std::int64_t balance) { announced = balance; });
    BaseBank* bank = BaseBank::Instance();
    BaseBank::MoneyValueChanged().Unsubscribe(subscription);
    EXPECT_EQ(bank->Money(), 150);
    EXPECT_EQ(bank->Money("gems"), 25);
    EXPECT_EQ(announced, 150) << "the restored balance is announced when the bank starts";
}

TEST_F(BankRestartTest, CoinsNotYetWrittenAreLostWithAKilledProgram) {
    Boot();
    BaseBank::Instance()->AddMoney(150, "none", "collect");
    Quit();
    Boot();
    BaseBank::Instance()->AddMoney(50, "none", "collect");
    // The balance was 200 in memory, but the next run reads the 150 of the last Quit.
    End();

    Boot();
    EXPECT_EQ(BaseBank::Instance()->Money(), 150);
}

}  // namespace
