/*
 * Plays the prize box from boot to payout over real save data: keys are earned by level, the
 * manager opens the box, chests are pressed, the box closes and the saved counters are read back,
 * in places after a restart. The settings reach the manager through a callback that returns
 * m_rules, so a rule changed after boot counts from the next call. BootBox has to come before the
 * manager is used, since it fetches the pointer. Prizes follow the order of opening, not the
 * position of the chest, and coins reach the bank when the visit closes.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/facade/Vorlane.h"
#include "engine/object/Objects.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/cosmetics/CosmeticsFixture.h"
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"
#include "metagame/prizebox/PopUpPrizeBox.h"
#include "metagame/prizebox/PrizeBoxCell.h"
#include "metagame/prizebox/PrizeBoxKeyCell.h"
#include "metagame/prizebox/PrizeBoxTypes.h"
#include "metagame/prizebox/PrizeManager.h"

namespace {

using Keys = BucketGameplaySubmodule;
using QvGameplay::PopUpPrizeBox;
using QvGameplay::PrizeManager;
using testing::ElementsAre;

// The box over the real save data, bank, inventory and pop-ups, the cosmetics A (default), B, C.
class PrizeBoxTest : public cosmetics_test::CosmeticsTest {
protected:
    // The rules the tests start from: a key each third level and four coin prizes whose last two
    // repeat. The forced cosmetic is put off to 100 visits so that it stays out of tests that do
    // not ask for it.
    PrizeBoxTest() {
        QvGameplay::RegisterPrizeBoxTypes(engine::TypeRegistry::Global());
        m_rules.enabled = true;
        m_rules.giveKeyEveryX = 3;
        m_rules.prizeOrder = {10, 20, 30, 40};
        m_rules.repeatLastXPrizeOrder = 2;
        m_rules.forceCosmeticAfterX = 100;
        PrizeManager::SetSettingsSource([this] { return m_rules; });
    }
    void TearDown() override {
        // The source holds a pointer to this fixture, so it is replaced before the fixture goes;
        // otherwise a callback into a destroyed object would be left behind.
        PrizeManager::SetSettingsSource({});
        CosmeticsTest::TearDown();
    }

    // Boots over whatever save data the test has left, so a second call after Quit plays a
    // restart. The manager pointers belong to one boot and are fetched again here, and the count
    // of answers starts over.
    void BootBox() {
        BootWithCanvas();
        m_cosmetics = MakeManager(ThreeCosmetics());
        m_prizes = PrizeManager::Instance();
        m_closed = 0;
    }
    // Opens the box with three keys.
    PopUpPrizeBox* Open() {
        Vorlane::SetInt(Keys::PRIZE_BOX_KEYS, 3);
        EXPECT_TRUE(m_prizes->TryDoUnlockFlow([this] { ++m_closed; }));
        PopUpPrizeBox* box = engine::FindObjectOfType<PopUpPrizeBox>();
        // ASSERT cannot be used in a function that returns a value, so a missing box is recorded
        // here and returned as null; callers check it before use.
        EXPECT_NE(box, nullptr);
        return box;
    }
    // chest is the position in Cells() and must be 0 to 8.
    static void Press(PopUpPrizeBox& box, int chest) { box.Cells()[chest]->OnPress(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() && object->IsActiveSelf();
    }
    static std::int64_t Money() { return QvGameplay::BaseBank::Instance()->Money(); }

    QvGameplay::PrizeBoxRules m_rules;
    cosmetics_test::CosmeticManager* m_cosmetics = nullptr;
    PrizeManager* m_prizes = nullptr;
    // How often the callback given to TryDoUnlockFlow has run, to show that a visit answers once.
    int m_closed = 0;
};

TEST_F(PrizeBoxTest, EveryThirdLevelGivesAKeyAndLevelZeroNever) {
    BootBox();
    std::vector<int> keyed;
    // -3 and 0 are multiples of 3 as well, so a bare remainder test would pay for them; the range
    // starts below zero to show that they give nothing.
    for (int level = -3; level <= 10; ++level) {
        if (m_prizes->TryGiveKey(level)) {
            keyed.push_back(level);
        }
    }
    EXPECT_THAT(keyed, ElementsAre(3, 6, 9));
    EXPECT_EQ(m_prizes->GetKeyCount(), 3);
    // Neither interval gives a key: 0 cannot be a divisor, and 6 % -2 is 0, which a bare remainder
    // test would take for a hit.
    for (const int every : {0, -2}) {
        m_rules.giveKeyEveryX = every;
        EXPECT_FALSE(m_prizes->WillLevelGiveKey(6)) << every;
    }
    m_rules.giveKeyEveryX = 3;
    m_rules.enabled = false;
    EXPECT_FALSE(m_prizes->WillLevelGiveKey(3));
    Vorlane::SetInt(Keys::PRIZE_BOX_KEYS, -4);
    EXPECT_EQ(m_prizes->GetKeyCount(), 0) << "a negative saved count reads 0";
}

// The two refusals differ. With too few keys the callback runs at once, so a caller waiting for it
// can go on; with a box already open it does not run, and only the first caller is answered.
TEST_F(PrizeBoxTest, TheStarterNeedsThreeKeysAndAnswersAtOnceOtherwise) {
    BootBox();
    Vorlane::SetInt(Keys::PRIZE_BOX_KEYS, 2);
    EXPECT_FALSE(m_prizes->TryDoUnlockFlow([this] { ++m_closed; }));
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(engine::FindObjectOfType<PopUpPrizeBox>(), nullptr);

    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    // Still the 1 from the refusal above: an opened box holds back its answer until it closes.
    EXPECT_EQ(m_closed, 1);
    EXPECT_TRUE(PopUpPrizeBox::IsShowing());
    EXPECT_EQ(box->Cells().size(), 9u);
    EXPECT_EQ(box->Keys().size(), 3u);
    EXPECT_FALSE(box->AllowHardBackButtonPress());
    EXPECT_FALSE(m_prizes->TryDoUnlockFlow([this] { ++m_closed; })) << "one box at a time";
    EXPECT_EQ(m_closed, 1) << "and the second caller hears nothing";
}

TEST_F(PrizeBoxTest, ThePrizeTableWrapsGrowsWithVisitsAndNeverPaysBelowZero) {
    BootBox();
    // One prize for each of the nine chests. Past the four entries the last two repeat: position 8
    // is 4 past the end, 4 % 2 is 0, so it pays the first of the two, 30.
    EXPECT_THAT(m_prizes->GetNextUnlocks(), ElementsAre(10, 20, 30, 40, 30, 40, 30, 40, 30));
    Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN, 1);
    EXPECT_THAT(m_prizes->GetNextUnlocks(), ElementsAre(20, 40, 60, 80, 60, 80, 60, 80, 60));
    // Back to no visits, so that growth by visits does not mix with the scalars below. There 5 *
    // 0.5 is 2.5, which rounds to the even 2.
    Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN, 0);

    struct Row {
        const char* what;
        std::vector<std::int32_t> order;
        std::int32_t repeat;
        float scalar;
        std::int64_t index;
        std::int64_t expected;
    };
    const float huge = 1e30f;
    // With a repeat longer than the list, position 4 pays the first entry, where a plain wrap over
    // three entries (4 % 3 = 1) would pay 20. The far index lies 2147483644 past the end, an even
    // distance, so it lands on the first of the two repeated entries.
    for (const Row& row : std::vector<Row>{
             {"repeat 0 sticks at the last", {10, 20}, 0, 1.0f, 7, 20},
             {"repeat longer than the list", {10, 20, 30}, 5, 1.0f, 4, 10},
             {"an empty order pays 0", {}, 2, 1.0f, 3, 0},
             {"a negative entry pays 0", {10, -50}, 1, 1.0f, 1, 0},
             {"a huge scalar saturates",
              {10},
              1,
              huge,
              0,
              std::numeric_limits<std::int32_t>::max()},
             {"a NaN scalar pays 0", {10}, 1, std::nanf(""), 0, 0},
             {"a negative scalar pays 0", {10}, 1, -2.0f, 0, 0},
             {"halves go to even", {5}, 1, 0.5f, 0, 2},
             {"a far index", {10, 20, 30}, 2, 1.0f, std::numeric_limits<std::int32_t>::max(), 20},
         }) {
        SCOPED_TRACE(row.what);
        m_rules.prizeOrder = row.order;
        m_rules.repeatLastXPrizeOrder = row.repeat;
        m_rules.prizeOrderScalar = row.scalar;
        EXPECT_EQ(m_prizes->GetWrappedPrize(row.index), row.expected);
    }
}

TEST_F(PrizeBoxTest, ClosingAfterThreeChestsPaysTheirSumAndMovesTheCountersOnAcrossARestart) {
    BootBox();
    // Declared before the subscription that writes to it, so it is destroyed after it.
    std::vector<std::pair<bool, std::int64_t>> announced;
    QvCore::Events::ScopedSubscription closedEvent(
        PopUpPrizeBox::PopUpClosed(),
        PopUpPrizeBox::PopUpClosed().Subscribe([&announced](bool cosmetic, std::int64_t coins) {
            announced.emplace_back(cosmetic, coins);
        }));
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    // Chest 4 pays 10, chest 0 pays 20 and chest 8 pays 30, by order of pressing. The press on
    // chest 1 finds no key left and adds nothing.
    for (const int chest : {4, 0, 8}) {
        Press(*box, chest);
    }
    Press(*box, 1);
    EXPECT_EQ(box->PrizeMoney(), 60) << "three keys open three chests";
    EXPECT_EQ(box->Cells()[4]->m_prizeAmount->GetText(), "$10");
    Run(0.5);
    EXPECT_TRUE(Shown(box->m_moreKeys)) << "out of keys: more keys are offered";
    // The second press meets a box that is already closing; the visit must still pay, announce and
    // answer once.
    box->OnClosePrizePopUpPressed();
    box->OnClosePrizePopUpPressed();
    Run(1.0);
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(engine::FindObjectOfType<PopUpPrizeBox>(), nullptr);
    EXPECT_EQ(Money(), 60);
    EXPECT_THAT(announced, ElementsAre(std::make_pair(false, std::int64_t{60})));
    Quit();

    BootBox();
    EXPECT_EQ(Money(), 60);
    // Three opened chests move the position to 3, so the next table starts with 40, then 30, each
    // doubled by the one finished visit.
    EXPECT_EQ(Vorlane::GetInt(Keys::PRIZE_BOX_CURRENT_INDEX), 3);
    EXPECT_EQ(Vorlane::GetInt(Keys::PRIZE_BOX_KEYS), 0);
    EXPECT_EQ(Vorlane::GetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN), 1);
    EXPECT_EQ(Vorlane::GetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC), 1);
    EXPECT_THAT(m_prizes->GetNextUnlocks(), ElementsAre(80, 60, 80, 60, 80, 60, 80, 60, 80))
        << "from position 3, doubled on the second visit";
}

TEST_F(PrizeBoxTest, AVisitCutShortByAQuitPaysNothingAndKeepsKeysAndIndex) {
    BootBox();
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    Press(*box, 0);
    // The box is still open here. The key used and the prize won count only once it closes, so the
    // saved key count stays 3 and the position 0.
    Quit();
    BootBox();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(m_prizes->GetKeyCount(), 3);
    EXPECT_EQ(Vorlane::GetInt(Keys::PRIZE_BOX_CURRENT_INDEX), 0);
    EXPECT_FALSE(PopUpPrizeBox::IsShowing());
}

TEST_F(PrizeBoxTest, AfterXVisitsWithoutACosmeticTheFirstChestHoldsIt) {
    m_rules.forceCosmeticAfterX = 2;
    BootBox();
    // Two visits without a cosmetic already reach the limit of 2, so the coming visit holds it.
    Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC, 2);
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    Press(*box, 5);
    EXPECT_EQ(box->ClientIDOfUnlock(), "B");
    EXPECT_EQ(box->Cells()[5]->PrizeValue(), PopUpPrizeBox::COSMETIC_VALUE);
    EXPECT_EQ(box->Cells()[5]->m_prizeImage->GetSprite(), b->displayImage);
    EXPECT_NE(engine::FindObjectOfType<QvGameplay::PopUpCosmeticUnlock>(), nullptr);
    Press(*box, 6);
    Press(*box, 7);
    // The cosmetic took the place of the first prize, the 10, so the next chests pay the second
    // and third entries.
    EXPECT_EQ(box->PrizeMoney(), 20 + 30) << "one cosmetic a visit: the rest are coins";
    EXPECT_FALSE(m_cosmetics->HasUnlockedCosmetic("B")) << "the cosmetic pop-up does not award";
    Run(2.5);
    box->OnClosePrizePopUpPressed();
    Run(1.0);
    EXPECT_TRUE(m_cosmetics->HasUnlockedCosmetic("B"));
    EXPECT_EQ(m_cosmetics->GetEquippedCosmetic(), b);
    EXPECT_EQ(Vorlane::GetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC), 0);
    EXPECT_EQ(Money(), 50);
}

TEST_F(PrizeBoxTest, TheCosmeticChestOfTheVisitComesFromItsOrder) {
    m_rules.cosmeticUnlockOrder = {2, 0};
    m_rules.repeatLastCosmeticUnlockOrder = 1;
    BootBox();
    EXPECT_EQ(m_prizes->GetCosmeticUnlockIndex(), 2);
    // Five visits are past the two entries, and with a repeat of 1 the last entry, 0, stays in
    // force.
    Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN, 5);
    EXPECT_EQ(m_prizes->GetCosmeticUnlockIndex(), 0);
    m_rules.cosmeticUnlockOrder.clear();
    EXPECT_EQ(m_prizes->GetCosmeticUnlockIndex(), -1) << "an empty order gives no cosmetic chest";
    m_rules.cosmeticUnlockOrder = {2};
    Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN, 0);
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    for (const int chest : {0, 1, 2}) {
        Press(*box, chest);
    }
    EXPECT_EQ(box->Cells()[2]->PrizeValue(), PopUpPrizeBox::COSMETIC_VALUE)
        << "the third chest opened";
    // The third chest would have paid 30; the cosmetic replaces those coins instead of adding to
    // them.
    EXPECT_EQ(box->PrizeMoney(), 10 + 20);
}

TEST_F(PrizeBoxTest, TwoRefillsThenTheNinthChestClosesTheBoxTwoSecondsLaterPayingOnce) {
    // In milliseconds, of which the whole seconds count. The close button is still hidden 0.5 s
    // after the third press and is shown at 1.6 s.
    m_rules.timeBeforeNoThanksAppears = 1500;
    BootBox();
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    // A press with keys left must not use up one of the two refills, or the second round would end
    // without one. The doubled press in the loop checks the same.
    box->OnMoreKeysPressed();
    EXPECT_FALSE(Shown(box->m_moreKeys)) << "no refill while keys are left";
    int chest = 0;
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 3; ++key) {
            Press(*box, chest++);
        }
        if (round < 2) {
            Run(0.5);
            EXPECT_TRUE(Shown(box->m_moreKeys));
            EXPECT_FALSE(Shown(box->m_closeButton));
            Run(1.1);
            EXPECT_TRUE(Shown(box->m_closeButton)) << "after the whole seconds of the delay";
            box->OnMoreKeysPressed();
            box->OnMoreKeysPressed();
            EXPECT_EQ(box->Keys()[0]->IsKeyShown(), true);
        }
    }
    EXPECT_FALSE(box->CanOpenMore());
    // After the ninth chest the box is not yet closing at 2.2 s, but it is at 2.5 s.
    Run(0.4 + 1.8);
    EXPECT_FALSE(box->IsClosing());
    box->OnMoreKeysPressed();
    EXPECT_FALSE(Shown(box->m_moreKeys)) << "no third refill";
    Run(0.3);
    // Looked up again, because the box closes by itself during the run above and the old pointer
    // may no longer be valid.
    PopUpPrizeBox* closing = engine::FindObjectOfType<PopUpPrizeBox>();
    ASSERT_NE(closing, nullptr);
    EXPECT_TRUE(closing->IsClosing()) << "it closes by itself";
    closing->OnClosePrizePopUpPressed();
    Run(1.0);
    EXPECT_EQ(m_closed, 1);
    // All nine positions are paid once, 270 in total, although close was also pressed while the
    // box was closing.
    EXPECT_EQ(Money(), 10 + 20 + 30 + 40 + 30 + 40 + 30 + 40 + 30);
    EXPECT_EQ(Vorlane::GetInt(Keys::PRIZE_BOX_CURRENT_INDEX), 9);
    EXPECT_EQ(Vorlane::GetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN), 1);
}

TEST_F(PrizeBoxTest, HostileSettingsStillEndTheVisitAndPayNothingBelowZero) {
    m_rules.prizeOrder = {};
    m_rules.repeatLastXPrizeOrder = 0;
    m_rules.cosmeticUnlockOrder = {};
    m_rules.repeatLastCosmeticUnlockOrder = 0;
    m_rules.forceCosmeticAfterX = 100;
    m_rules.timeBeforeNoThanksAppears = -7;
    BootBox();
    PopUpPrizeBox* box = Open();
    ASSERT_NE(box, nullptr);
    for (int chest = 0; chest < 3; ++chest) {
        Press(*box, chest);
    }
    // Each chest of an empty prize list is worth 0, and despite the negative delay the close
    // button appears within a second, so the visit can be ended.
    Run(1.0);
    EXPECT_TRUE(Shown(box->m_closeButton));
    box->OnClosePrizePopUpPressed();
    Run(1.0);
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(Money(), 0);
}

}  // namespace
