/*
 * Checks that coins earned are counted from the game's start signal, while the balance lives on in
 * the save data. The fixture installs an in-memory save, then links the bank to the gameplay
 * events; teardown clears the static signal so no later test keeps it.
 */
#include "game/levelcomplete/BankGameplayLink.h"

#include "core/CoreTest.h"
#include "game/events/GameplayEvents.h"
#include "metagame/bank/BaseBank.h"

namespace {

using QvGameplay::BaseBank;

class BankGameplayLinkTest : public core_test::CoreTest {
protected:
    BankGameplayLinkTest() {
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        LinkBankToGameplay();
    }
    void TearDown() override {
        CoreTest::TearDown();
        BaseBank::SetGameStartedSignal({});
    }

    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
};

TEST_F(BankGameplayLinkTest, TheCoinsEarnedCountFromTheGamesStartSignal) {
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(80, "none", "collect");
    GameplayEvents::SendGameStartedEvent();
    bank->AddMoney(100, "none", "collect");
    EXPECT_EQ(bank->GetMoneyEarned(), 100);

    engine::DestroyImmediate(bank->GetGameObject());
    // Sent with no bank alive; the next Instance() call then reads 80 + 100 back.
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(BaseBank::Instance()->Money(), 180) << "a new bank over the same save values";
}

}  // namespace
