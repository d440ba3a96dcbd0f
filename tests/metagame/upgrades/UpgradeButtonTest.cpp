/*
 * Checks the shipped speed, income and capacity buttons against the real bank, upgrade manager and
 * save values. BootWithButtons starts a run, registers the three upgrades and then instantiates
 * the buttons that show them. A press goes through the button to the bank and the manager, and the
 * tests read the outcome back as a line of text per button, a balance, a level or analytics
 * events. QuitRun ends a run, so what a second boot shows comes from the save. Levels count from 0
 * in the manager and from 1 on the button.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "metagame/upgrades/UpgradeButton.h"
#include "metagame/upgrades/UpgradeRuns.h"

namespace {

using QvGameplay::BaseBank;
using QvGameplay::UpgradeButton;
using QvGameplay::UpgradeData;
using testing::ElementsAre;

// The shipped upgrade buttons (speed, income, capacity) over the shipped upgrade assets.
class UpgradeButtonTest : public upgrades_test::UpgradeRunsTest {
protected:
    UpgradeButtonTest() {
        // insert adds to the texts set by the base constructor and leaves entries that are already
        // there as they are.
        texts->texts.insert({{"Upgrades.CostFormat", "${0}"},
                             {"Generic.MoneyFormat", "#,##0"},
                             {"Upgrades.SpeedFormat", "{0}s"},
                             {"Upgrades.IncomeFormat", "${0}/min"},
                             {"Upgrades.CapacityFormat", "{0} crates"},
                             {"Upgrades.Level", "Level {0}"},
                             {"Upgrades.Speed", "Speed"},
                             {"Upgrades.Income", "Income"},
                             {"Upgrades.Capacity", "Capacity"}});
    }

    static std::shared_ptr<UpgradeData> Asset(const std::string& name) {
        // A copy: the loaded asset is shared by every load.
        return std::make_shared<UpgradeData>(
            *engine::Resources::Load<UpgradeData>("Configs/Upgrades/" + name));
    }
    // A boot with `money` more coins, the three upgrades registered (speed changed by
    // `changeSpeed` when given) and the buttons shown for a frame.
    void BootWithButtons(std::int64_t money, int capacityLevel = 0,
                         const std::function<void(UpgradeData&)>& changeSpeed = {}) {
        // The order counts: BootAt creates the manager, Register fills it, and the buttons come
        // last so that they find their upgrade by its type. A failed ASSERT leaves only this
        // helper, and the calling test carries on.
        BootAt(m_nowSeconds);
        // The money comes on top of a saved balance, so a boot with 0 shows what the last run
        // left.
        if (money > 0) {
            BaseBank::Instance()->AddMoney(money, std::string("none"), "collect");
        }
        auto speed = Asset("Speed");
        if (changeSpeed) {
            changeSpeed(*speed);
        }
        // The level given to Register is a starting level and gives way to a saved one.
        ASSERT_TRUE(m_manager->Register("speed", speed, 0));
        ASSERT_TRUE(m_manager->Register("income", Asset("Income"), 0));
        ASSERT_TRUE(m_manager->Register("capacity", Asset("Capacity"), capacityLevel));
        m_manager->Configure();
        m_buttons = engine::Resources::Instantiate("Prefabs/Widgets/UpgradeButtons",
                                                   m_canvas->GetTransform());
        ASSERT_NE(m_buttons, nullptr);
        Frames(1);
    }
    UpgradeButton* Button(const std::string& type) const {
        for (UpgradeButton* button : m_buttons->GetComponentsInChildren<UpgradeButton>()) {
            if (button->m_upgradeType == type) {
                return button;
            }
        }
        return nullptr;
    }
    // "<level text> | <cost text> | <value text> | <state> | on/off"
    std::string Shown(const std::string& type) const {
        const UpgradeButton* button = Button(type);
        const auto text = [](const engine::Ref<engine::Text>& field) {
            return field.Get()->GetText();
        };
        const auto* animator = button->GetComponent<QvCore::UI::UIAnimator>();
        const auto* clickable = button->GetComponent<engine::Button>();
        return text(button->m_levelText) + " | " + text(button->m_costText) + " | " +
               text(button->m_valueText) + " | " + animator->GetCurrentAnim() + " | " +
               (clickable->GetInteractable() ? "on" : "off");
    }
    // Goes through the click event. The cap test also calls OnPressed directly, to reach the
    // button's own check behind a disabled Button.
    static void Click(UpgradeButton* button) {
        button->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    bool ArrowShown(const std::string& type) const {
        return Button(type)->m_FTUEUpgradeArrow.Get()->IsActiveSelf();
    }
    // One blocker serves all the buttons: it is up while every registered upgrade shows its hint
    // and goes when one of them is bought.
    bool BlockerShown() const {
        return m_buttons->GetTransform()->Find("Blocker")->GetGameObject()->IsActiveSelf();
    }

    // Set anew by BootWithButtons; the object belongs to the current run, so the pointer is not
    // for use after QuitRun.
    engine::GameObject* m_buttons = nullptr;
};

TEST_F(UpgradeButtonTest, APressBuysThroughTheBankAndTheLevelSurvivesARestart) {
    BootWithButtons(1000);
    // Speed costs 100 and is worth 10 s at level 0, then 150 and 9 s after one purchase. The texts
    // change with the click itself, while the animation state follows a frame later.
    EXPECT_EQ(Shown("speed"), "Level 1 | $100 | 10s | UpgradeButton-Default | on");
    EXPECT_EQ(Button("speed")->m_nameText.Get()->GetText(), "Speed");
    Click(Button("speed"));
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(m_manager->GetLevel("speed"), 1);
    EXPECT_EQ(Shown("speed"), "Level 2 | $150 | 9s | UpgradeButton-Default | on");
    Frames(1);
    EXPECT_EQ(Button("speed")->GetComponent<QvCore::UI::UIAnimator>()->GetCurrentAnim(),
              UpgradeButton::ANIM_PRESSED)
        << "the pressed state a frame after the press";
    Frames(20);
    EXPECT_EQ(Button("speed")->GetComponent<QvCore::UI::UIAnimator>()->GetCurrentAnim(),
              UpgradeButton::ANIM_DEFAULT);
    EXPECT_TRUE(Vorlane::GetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, false, "speed"));
    // -100 is the amount taken; the dashes stand for a context and a reward type that this event
    // does not carry.
    EXPECT_THAT(Reported(BaseBank::PURCHASE_EVENT), ElementsAre("-100 - -"));
    std::vector<std::string> unlocked;
    for (const auto& table : provider->tables) {
        if (std::get<std::string>(table.at("event_info_type")) == "item_unlocked") {
            unlocked.push_back(std::get<std::string>(table.at("generic_string_0")) + " " +
                               std::get<std::string>(table.at("generic_string_2")));
        }
    }
    EXPECT_THAT(unlocked, ElementsAre("speed_1 currency"));
    QuitRun();

    BootWithButtons(0);
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(Shown("speed"), "Level 2 | $150 | 9s | UpgradeButton-Default | on");
}

TEST_F(UpgradeButtonTest, AShortBalanceOnlyDisablesAndCapsShowMaxOrKeepTheButtonBuyable) {
    BootWithButtons(120, 10);
    EXPECT_EQ(Shown("income"), "Level 1 | $250 | $5/min | UpgradeButton-Disabled | off");
    // Called past the disabled Button: with 120 coins against a cost of 250, nothing is bought and
    // nothing is reported.
    Button("income")->OnPressed();
    EXPECT_EQ(Balance(), 120);
    EXPECT_EQ(m_manager->GetLevel("income"), 0);
    EXPECT_THAT(Reported(BaseBank::PURCHASE_EVENT), ElementsAre());

    // Capped internally at level 2: level 10 shows as 11, costs the last entry and stays
    // buyable while the value stops at level 2's.
    EXPECT_EQ(Shown("capacity"), "Level 11 | $600 | 8 crates | UpgradeButton-Disabled | off");
    EXPECT_FLOAT_EQ(m_manager->GetValue("capacity"), 8.0f);
    BaseBank::Instance()->AddMoney(1000, std::string("none"), "collect");
    Frames(1);
    EXPECT_EQ(Shown("capacity"), "Level 11 | $600 | 8 crates | UpgradeButton-Default | on");

    // Capped visibly at level 3.
    for (int press = 0; press < 3; ++press) {
        // From level 0, three purchases reach the cap of 3 and take the value from 10 s to 7 s.
        Click(Button("speed"));
    }
    Frames(20);
    EXPECT_EQ(Shown("speed"), "MAX | MAX | 7s | UpgradeButton-Maxed | off");
    const std::int64_t balance = Balance();
    Button("speed")->OnPressed();
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(m_manager->GetLevel("speed"), 3);
}

TEST_F(UpgradeButtonTest, TheHintFollowsPurchasesAndAffordableStartsAndTheBlockerAllHints) {
    struct Case {
        const char* name;
        bool purchased;
        int attempts;
        int affordCountBefore;
        std::int64_t money;
        bool shown;
    };
    // Speed costs 100 at level 0, so 100 coins make an affordable start and 99 do not. Before the
    // first purchase one affordable start is enough for the hint. After it the count must reach
    // `attempts`: 2 + 1 meets 3, 1 + 1 does not, and -1 keeps the hint off even at 11.
    const std::vector<Case> cases = {
        {"never bought, affordable", false, 3, 0, 100, true},
        {"never bought, short", false, 3, 0, 99, false},
        {"bought, never counts", true, -1, 10, 100, false},
        {"bought, third affordable start", true, 3, 2, 100, true},
        {"bought, second affordable start", true, 3, 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetSaves();
        // This boot has no buttons, so it saves the prepared state without adding an affordable
        // start; the second boot is the one that is measured.
        BootAt(m_nowSeconds);
        Vorlane::SetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, c.purchased, "speed");
        Vorlane::SetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, c.affordCountBefore,
                        "speed");
        QuitRun();
        BootWithButtons(c.money, 0, [&c](UpgradeData& speed) {
            speed.m_cost.attemptsWhilstAvailableBeforeUpgradeHint = c.attempts;
        });
        EXPECT_EQ(ArrowShown("speed"), c.shown);
        EXPECT_EQ(Vorlane::GetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0, "speed"),
                  c.affordCountBefore + (c.money >= 100 ? 1 : 0));
        QuitRun();
    }

    ForgetSaves();
    BootWithButtons(1000);
    EXPECT_TRUE(ArrowShown("speed") && ArrowShown("income") && ArrowShown("capacity"));
    EXPECT_TRUE(BlockerShown()) << "every hint shows";
    Click(Button("speed"));
    EXPECT_FALSE(ArrowShown("speed")) << "bought: the count starts again";
    // The default of -1 tells a stored 0 from a missing value.
    EXPECT_EQ(Vorlane::GetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, -1, "speed"), 0);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(UpgradeButtonTest, ButtonsTakeTheirOrderAndShakeInAWaveWhileAffordable) {
    BootWithButtons(200);
    EXPECT_EQ(Button("capacity")->GetTransform()->GetSiblingIndex(), 0) << "m_order 0";
    std::map<int, std::vector<int>> shakesByWaveIndex;
    std::map<UpgradeButton*, std::string> last;
    // 450 frames are 9 s, long enough for three shakes 2.5 s apart. A start is counted when the
    // animation changes to the shake, so one that lasts several frames counts once.
    for (int frame = 0; frame < 450; ++frame) {
        for (UpgradeButton* button : m_buttons->GetComponentsInChildren<UpgradeButton>()) {
            const std::string anim =
                button->GetComponent<QvCore::UI::UIAnimator>()->GetCurrentAnim();
            if (anim == UpgradeButton::ANIM_SHAKE && last[button] != anim) {
                shakesByWaveIndex[button->GetWaveIndex()].push_back(frame);
            }
            last[button] = anim;
        }
        Frames(1);
    }
    ASSERT_EQ(shakesByWaveIndex.size(), 2u) << "income ($250) is not affordable and never shakes";
    std::vector<int> starts;
    for (const auto& [index, frames] : shakesByWaveIndex) {
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_NEAR(frames[1] - frames[0], 125, 1) << "every 2.5 s";
        EXPECT_NEAR(frames[2] - frames[1], 125, 1);
        // Takes the wave offset back out, 15 frames or 0.3 s per index, so that buttons in step
        // give the same start.
        starts.push_back(frames[0] - index * 15);
    }
    EXPECT_NEAR(starts[0], starts[1], 1) << "0.3 s apart by wave index";
}

}  // namespace
