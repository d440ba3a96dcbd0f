#include <memory>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "metagame/bank/BaseBank.h"
#include "support/TempFolder.h"

namespace {

using QvGameplay::BaseBank;

struct ProjectBuckets final : QvCore::SaveData::SaveDataManager::IDelegate {
    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    }
};

// Runs of the program over one data folder: each boot opens the preferences store again and
// starts a new engine with the real save data behind the facade.
class BankRestartTest : public ::testing::Test {
protected:
    ~BankRestartTest() override {
        if (m_engine) {
            End();
        }
    }

    void Boot() {
        m_store = std::make_unique<engine::PreferencesStore>(m_folder / "preferences.db");
        engine::Preferences::Bind(m_store.get());
        auto saveData = std::make_shared<QvCore::SaveData::SaveDataManager>("1.0");
        saveData->Initialise(&m_buckets);
        m_saveData = saveData;
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    }
    // The quit sequence writes the save data; then the program ends.
    void Quit() {
        m_saveData->DoOnApplicationQuit();
        End();
    }
    void End() {
        m_engine.reset();
        QvCore::Umbrella::Reset();
        m_saveData.reset();
        engine::Preferences::Unbind();
        m_store.reset();
    }

    testing_support::TempFolder m_folder;
    ProjectBuckets m_buckets;
    std::unique_ptr<engine::PreferencesStore> m_store;
    std::shared_ptr<QvCore::SaveData::SaveDataManager> m_saveData;
    std::unique_ptr<engine::Engine> m_engine;
};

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
    ASSERT_NE(bucket->GetValue("simple_bank_moneygems"), nullptr);
    std::int64_t announced = -1;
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
    End();

    Boot();
    EXPECT_EQ(BaseBank::Instance()->Money(), 150);
}

}  // namespace
