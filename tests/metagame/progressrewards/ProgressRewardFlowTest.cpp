/*
 * Runs the reward flow from start to answer: an item's progress is set, TryDoUnlockFlow opens the
 * pop-up, simulated time carries it through the fill and the buttons, and the answer, the saved
 * progress and the shop are compared. With the usual rules the fill waits half a second and lasts
 * one; an item still locked then keeps the pop-up open for two more seconds. Events go to m_log
 * and answers to m_results. BootKit clears neither, so a test that gathers answers in several
 * rounds clears them itself.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/services/PlayerServices.h"
#include "engine/object/Objects.h"
#include "metagame/cosmetics/CosmeticsFixture.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "metagame/progressrewards/PopUpProgressReward.h"
#include "metagame/progressrewards/ProgressRewardItem.h"
#include "metagame/progressrewards/ProgressRewardManager.h"
#include "metagame/progressrewards/ProgressRewardsTypes.h"

namespace {

using cosmetics_test::CosmeticManager;
using QvGameplay::PopUpProgressReward;
using QvGameplay::ProgressRewardManager;
using Result = ProgressRewardManager::Result;
using testing::ElementsAre;

// Takes the place of the device's haptics and records what the pop-up asks for. It reports itself
// as supported and enabled, so that a caller which checks first still triggers it. As a component
// it belongs to its game object, so each boot makes a new one.
class RecordingHaptics final : public engine::Behaviour, public QvCore::Services::IHapticsManager {
    ENGINE_COMPONENT(RecordingHaptics, "Tests.RecordingHaptics")
public:
    void Trigger(QvCore::Services::HapticType type) override {
        // Only MEDIUM pulses are counted; other types leave the number as it is.
        singles += type == QvCore::Services::HapticType::MEDIUM ? 1 : 0;
    }
    // Keeps the amount and drops the rest; the callback passed in is not run.
    void TriggerBurst(int amount, float, QvCore::Services::HapticType, bool,
                      std::function<void()>) override {
        bursts.push_back(amount);
    }
    bool GetSupported() override { return true; }
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}
    int singles = 0;
    std::vector<int> bursts;
};

// The flow over the real inventory and save data, the cosmetics kit as the shop.
class ProgressRewardFlowTest : public cosmetics_test::CosmeticsTest {
protected:
    // The gain of 30 decides most outcomes below: an item at 80 or 90 becomes full, one at 40
    // stays locked at 70. fillLerpTime is in milliseconds.
    ProgressRewardFlowTest() {
        QvGameplay::RegisterProgressRewardsTypes(engine::TypeRegistry::Global());
        m_rules.progressTowardsRewardDefault = 30;
        m_rules.fillLerpTime = 1000;
        m_rules.isEnabled = true;
    }
    void TearDown() override {
        // The settings callback reads m_rules from this fixture, so it is taken back before the
        // fixture is destroyed.
        ProgressRewardManager::SetSettingsSource({});
        CosmeticsTest::TearDown();
    }

    // A boot (with a canvas unless told otherwise), haptics, the cosmetics A (default), B, C and
    // the reward manager.
    void BootKit(bool withCanvas = true) {
        if (withCanvas) {
            BootWithCanvas();
        } else {
            Boot();
        }
        m_haptics = engine::GameObject::Create("Haptics")->AddComponent<RecordingHaptics>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(m_haptics);
        m_cosmetics = MakeManager(ThreeCosmetics());
        ProgressRewardManager::SetSettingsSource([this] { return m_rules; });
        m_manager = ProgressRewardManager::Instance();
        // On a second boot the earlier subscriptions have to go first, or each event would be
        // logged twice.
        m_subscriptions.clear();
        Listen();
    }

    // All three events write to one log, so a single comparison checks both which were raised and
    // in what order.
    void Listen() {
        m_subscriptions.emplace_back(ProgressRewardManager::ItemFillStartedEvent(),
                                     ProgressRewardManager::ItemFillStartedEvent().Subscribe(
                                         [this] { m_log.push_back("fill started"); }));
        m_subscriptions.emplace_back(
            ProgressRewardManager::ItemFillEndedEvent(),
            ProgressRewardManager::ItemFillEndedEvent().Subscribe(
                [this](const std::string& id, bool unlocked) {
                    m_log.push_back("fill ended " + id + (unlocked ? " unlocked" : " locked"));
                }));
        m_subscriptions.emplace_back(
            ProgressRewardManager::ItemAtTargetPercent(),
            ProgressRewardManager::ItemAtTargetPercent().Subscribe(
                [this](const std::string& id) { m_log.push_back("at target " + id); }));
    }

    // The answer may come at once or seconds later, so it is appended to m_results; an empty list
    // means that no answer has come yet.
    void Start(int level = 0) {
        m_manager->TryDoUnlockFlow(level, [this](Result result) { m_results.push_back(result); });
    }
    static PopUpProgressReward* Shown() { return engine::FindObjectOfType<PopUpProgressReward>(); }
    // part is a path below the pop-up, such as Panel/ClaimButton. A missing pop-up, a missing part
    // and a hidden parent all read as not shown.
    static bool IsShown(const char* part) {
        const PopUpProgressReward* popup = Shown();
        engine::Transform* found = popup ? popup->GetTransform()->Find(part) : nullptr;
        return found && found->GetGameObject()->IsActiveInHierarchy();
    }

    QvGameplay::ProgressRewardRules m_rules;
    RecordingHaptics* m_haptics = nullptr;
    CosmeticManager* m_cosmetics = nullptr;
    ProgressRewardManager* m_manager = nullptr;
    std::vector<std::string> m_log;
    std::vector<Result> m_results;
    // Declared last and so destroyed first, which ends the subscriptions before the log they write
    // to is gone.
    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
};

TEST_F(ProgressRewardFlowTest, EightyAndThirtyFillsToAHundredAndHandsTheItemOut) {
    BootKit();
    // 80 + 30 would be 110; the progress stops at 100 and the item counts as full.
    ProgressRewardManager::SetNewProgressForClientID("B", 80.0f);
    Start();
    ASSERT_NE(Shown(), nullptr);
    Run(0.4);
    EXPECT_TRUE(m_log.empty()) << "the fill waits half a second";
    // 1.6 s in all, just past the fill, which runs from 0.5 s to 1.5 s. The full progress can be
    // read by then, before the target event is raised.
    Run(1.2);
    EXPECT_THAT(m_log, ElementsAre("fill started", "fill ended B unlocked"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("B"), 100.0f);
    EXPECT_EQ(m_haptics->singles, 10) << "one every 0.1 s of the 1 s fill";
    EXPECT_THAT(m_haptics->bursts, ElementsAre(15));
    Run(1.0);
    EXPECT_THAT(m_log, ElementsAre("fill started", "fill ended B unlocked", "at target B"));
    EXPECT_TRUE(m_cosmetics->HasUnlockedCosmetic("B")) << "without the video it is handed out";
    EXPECT_EQ(m_cosmetics->GetEquippedCosmetic()->clientID, "B");
    Run(2.0);
    // AdRewardShown is the answer for an item handed out, even though no video was used here.
    EXPECT_THAT(m_results, ElementsAre(Result::AdRewardShown));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

TEST_F(ProgressRewardFlowTest, FortyAndThirtySavesSeventyAndEndsInProgressAfterTwoSeconds) {
    BootKit();
    ProgressRewardManager::SetNewProgressForClientID("B", 40.0f);
    Start();
    Run(1.6);
    EXPECT_THAT(m_log, ElementsAre("fill started", "fill ended B locked"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("B"), 70.0f);
    EXPECT_EQ(Shown()->FillView()->m_progressDisplayText->GetText(), "70%");
    // The fill ended at 1.5 s, so the two seconds are over at 3.5 s: no answer yet at 3.4 s, but
    // one at 3.8 s.
    Run(1.8);
    EXPECT_TRUE(m_results.empty()) << "stillLockedContinueTime 0 means 2 s";
    Run(0.4);
    EXPECT_THAT(m_results, ElementsAre(Result::RewardInProgress));
    EXPECT_FALSE(m_cosmetics->HasUnlockedCosmetic("B"));
}

TEST_F(ProgressRewardFlowTest, WithTheVideoNoThanksShowsLateAndPassesTheItemOverOnce) {
    m_rules.useRewardAd = true;
    m_rules.timeBeforeNoThanksShown = 1000;
    BootKit();
    ProgressRewardManager::SetNewProgressForClientID("B", 90.0f);
    Start();
    // At 2.4 s the item is full and can be claimed, while the other button is still held back by
    // its delay of 1000 ms; by 3.4 s it has appeared.
    Run(2.4);
    EXPECT_TRUE(IsShown("Panel/ClaimButton"));
    EXPECT_FALSE(IsShown("Panel/NoThanksButton"));
    Run(1.0);
    EXPECT_TRUE(IsShown("Panel/NoThanksButton"));
    PopUpProgressReward* popup = Shown();
    // The first press decides. Neither the second one nor the late click on the video may add an
    // answer or hand out the item.
    popup->OnNoThanksPressed();
    popup->OnNoThanksPressed();
    popup->OnRewardVideoClicked();
    Run(1.0);
    EXPECT_THAT(m_results, ElementsAre(Result::RewardRejected));
    EXPECT_FALSE(m_cosmetics->HasUnlockedCosmetic("B"));
    // A rejected item is marked as skipped and its progress goes back to 0, so it does not stay
    // full.
    EXPECT_TRUE(m_cosmetics->HasSkippedCosmetic("B"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("B"), 0.0f);
}

TEST_F(ProgressRewardFlowTest, TheVideoHandsTheItemOutOnceWhateverIsPressedAfter) {
    m_rules.useRewardAd = true;
    m_rules.timeBeforeNoThanksShown = 5000;
    BootKit();
    ProgressRewardManager::SetNewProgressForClientID("B", 90.0f);
    Start();
    Run(2.4);
    PopUpProgressReward* popup = Shown();
    // The same contest the other way round: the video comes first, so the later No Thanks must not
    // mark the item as skipped.
    popup->OnRewardVideoClicked();
    popup->OnRewardVideoClicked();
    popup->OnNoThanksPressed();
    EXPECT_FALSE(IsShown("Panel/ClaimButton")) << "the buttons go with the award";
    // Longer than the delay of 5000 ms, so a No Thanks button that still came up late would have
    // had time to show its effect.
    Run(6.0);
    EXPECT_THAT(m_results, ElementsAre(Result::AdRewardShown));
    EXPECT_TRUE(m_cosmetics->HasUnlockedCosmetic("B"));
    EXPECT_FALSE(m_cosmetics->HasSkippedCosmetic("B"));
}

TEST_F(ProgressRewardFlowTest, AnItemLeftFullAcrossARestartIsPassedOver) {
    BootKit();
    // Full but not handed out when the program ends. The next start marks B as skipped, sets its
    // progress to 0 and goes on to C, which fills from 0 to 30.
    ProgressRewardManager::SetNewProgressForClientID("B", 100.0f);
    Quit();
    BootKit();
    Start();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->ItemClientID(), "C");
    EXPECT_TRUE(m_cosmetics->HasSkippedCosmetic("B"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("B"), 0.0f);
    Run(4.0);
    EXPECT_THAT(m_results, ElementsAre(Result::RewardInProgress));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("C"), 30.0f);
}

TEST_F(ProgressRewardFlowTest, NothingToOfferOrSwitchedOffAnswersAtOnceAndASecondStartNothing) {
    BootKit();
    Start();
    Start();
    EXPECT_TRUE(m_results.empty()) << "a second start while one shows hears nothing";
    Run(4.0);
    EXPECT_EQ(m_results.size(), 1u);
    End();

    // Each row has a single obstacle, so a failure points to it. The answer has to be there
    // straight after Start, with no time run in between.
    struct Case {
        const char* what;
        bool enabled;
        bool everythingOwned;
        bool canvas;
    };
    for (const Case row :
         {Case{"no canvas to show on", true, false, false},
          Case{"switched off", false, false, true}, Case{"all owned", true, true, true}}) {
        SCOPED_TRACE(row.what);
        m_rules.isEnabled = row.enabled;
        m_results.clear();
        BootKit(row.canvas);
        if (row.everythingOwned) {
            // A is the default, so with B and C unlocked no cosmetic is left to offer.
            m_cosmetics->UnlockCosmeticWithClientID("B", true);
            m_cosmetics->UnlockCosmeticWithClientID("C", true);
        }
        Start();
        EXPECT_THAT(m_results, ElementsAre(Result::PopupNotShown));
        EXPECT_EQ(Shown(), nullptr);
        End();
    }
}

TEST_F(ProgressRewardFlowTest, HostileIncreasesEndTheFlowWithoutFilling) {
    // Neither gain raises the progress and both times are negative, yet each visit has to end. If
    // the first one hung, the second Start would hear nothing and only one answer would arrive.
    m_rules.progressTowardsRewardDefault = -40;
    m_rules.progressTowardsRewardOverride = {0};
    m_rules.fillLerpTime = -5;
    m_rules.stillLockedContinueTime = -1;
    BootKit();
    // NaN fails every ordered comparison, so a bare range check could let it through; after the
    // flow the progress reads 0.
    ProgressRewardManager::SetNewProgressForClientID("B", std::nanf(""));
    for (const int level : {0, 1}) {
        Start(level);
        Run(3.0);
    }
    EXPECT_THAT(m_results, ElementsAre(Result::RewardInProgress, Result::RewardInProgress));
    EXPECT_FLOAT_EQ(ProgressRewardManager::GetRewardProgressFromClientID("B"), 0.0f);
}

// The customisation shop on the manager's own object is the one that hands the item out, and
// equipAfterRV decides whether it is worn.
TEST_F(ProgressRewardFlowTest, TheShopOnTheManagersObjectWinsAndEquipsPerTheSetting) {
    for (const bool equip : {true, false}) {
        SCOPED_TRACE(equip);
        m_rules.equipAfterRV = equip;
        m_results.clear();
        BootKit();
        // BootKit has already made a manager. It is removed at once so that the one on the Rewards
        // object takes its place; the cosmetics manager stays, which leaves two shops to choose
        // from.
        engine::DestroyImmediate(m_manager->GetGameObject());
        auto category = std::make_shared<QvGameplay::ObjectCustomisationCategoryData>();
        category->clientID = "hats";
        auto cap = std::make_shared<QvGameplay::ObjectCustomisationItemData>();
        cap->clientID = "cap";
        cap->category = category;
        cap->isDefault = true;
        auto crown = std::make_shared<QvGameplay::ObjectCustomisationItemData>();
        // Each round over the same save data hands out its own item.
        const std::string reward = equip ? "crown" : "tiara";
        crown->clientID = reward;
        crown->category = category;
        engine::GameObject* object = engine::GameObject::Create("Rewards");
        // The shop's lists are filled and both components added before the object wakes, so the
        // manager starts with a complete shop beside it.
        object->SetActive(false);
        auto* shop = object->AddComponent<QvGameplay::ObjectCustomisationManager>();
        shop->m_categoryOrder = {category};
        shop->m_itemsOrder = {cap};
        // The reward is listed here and not among the ordered items, and it can still be unlocked.
        shop->m_progressRewardList = {crown};
        m_manager = object->AddComponent<ProgressRewardManager>();
        object->SetActive(true);
        // Progress is kept by client ID, so it is set the same way for an item of either shop. 90
        // + 30 fills it.
        ProgressRewardManager::SetNewProgressForClientID(reward, 90.0f);
        Start();
        Run(5.0);
        EXPECT_THAT(m_results, ElementsAre(Result::AdRewardShown));
        EXPECT_TRUE(shop->HasUnlocked(reward));
        // The item is owned in both rounds; the setting changes only whether it is worn.
        EXPECT_EQ(shop->Inventory().HasEquippedItem(reward), equip);
        EXPECT_FALSE(m_cosmetics->HasUnlockedCosmetic("B")) << "the cosmetics stay untouched";
        End();
    }
}

}  // namespace
