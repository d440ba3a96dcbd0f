/*
 * Checks how a shop item's state maps to the look of its button, and then drives the whole shop
 * page built from its prefab. A page test sets the balance, calls Open, presses buttons by
 * invoking their click events, and compares what the page shows with the money in the bank and the
 * unlocks in the manager. The balance comes before Open because it decides the tab the page starts
 * on. The page, manager and bank share state, so a purchase shows in all three.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/shop/ObjectCustomisationCategoryUIItem.h"
#include "game/shop/ObjectCustomisationScreen.h"
#include "game/shop/ObjectCustomisationUIItem.h"
#include "game/shop/ShopBadges.h"
#include "metagame/customisation/CustomisationFixture.h"

namespace {

using Strings = std::vector<std::string>;
using testing::ElementsAre;

// The table fixes which flag wins when several are set. Video beats the price, so an affordable
// video item shows no price, and a progress reward with video swaps its price for the video
// button. Being too dear blocks the main button except in a multi-equip category.
TEST(ShopItemLookTest, StatesOfAnItemButton) {
    struct Case {
        const char* name;
        ShopItemState state;
        ShopItemLook look;
    };
    // State: unlocked, video, affordable, equipped, multiEquip, progressReward, randomUnlock.
    // Look: main interactable, video button, price, lock, animation.
    const std::vector<Case> cases = {
        {"equipped", {true, false, true, true}, {true, false, false, false, "Equipped"}},
        {"owned", {true, false, false}, {true, false, false, false, "Equip"}},
        {"affordable", {false, false, true}, {true, false, true, true, "HighlightedAvailable"}},
        {"too dear", {false, false, false}, {false, false, true, true, "CantAfford"}},
        {"too dear, multi-equip",
         {false, false, false, false, true},
         {true, false, true, true, "CantAfford"}},
        {"video", {false, true, true}, {true, true, false, true, "RVLocked"}},
        {"progress reward",
         {false, false, true, false, false, true},
         {false, false, true, true, "ProgressReward"}},
        {"skipped progress reward",
         {false, true, true, false, false, true},
         {true, true, false, true, "RVLocked"}},
        {"random unlock",
         {false, false, true, false, false, false, true},
         {false, false, false, true, "HighlightedAvailable"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookFor(c.state), c.look) << c.name;
    }
    // Thousands are grouped from the right: 1500 takes one separator, 1234567 two, and 0 none.
    EXPECT_EQ(FormatShopPrice(1500), "$1,500");
    EXPECT_EQ(FormatShopPrice(0), "$0");
    EXPECT_EQ(FormatShopPrice(1234567), "$1,234,567");
}

// The shop page from its template on a 1080 x 1920 screen, over the two-category shop.
class ShopPageTest : public customisation_test::CustomisationTest {
protected:
    // The types must be registered and the resource root set before Open, which builds the page
    // from a prefab.
    ShopPageTest() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        RegisterGameTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The screen size is set while the source is still owned here; the next line moves it into
        // the input system.
        source->SetScreen(1, 1080, 1920, 0.0f);
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        shop = HatsAndPets();
    }

    // Makes a new manager on each call, before the page that works with it, then runs one frame so
    // the page can set itself up. Returns null if the prefab can't be instantiated.
    ObjectCustomisationScreen* Open() {
        manager = MakeManager(shop);
        engine::GameObject* page = engine::Resources::Instantiate(
            ObjectCustomisationScreen::PREFAB_PATH, canvas->GetTransform());
        Frames(1);
        return page ? page->GetComponent<ObjectCustomisationScreen>() : nullptr;
    }

    // Finds an item of the tab now showing, or null. Look the button up again after changing tabs,
    // as the page then lists other items.
    ObjectCustomisationUIItem* Button(ObjectCustomisationScreen& page, const std::string& id) {
        for (const auto& button : page.SpawnedButtons()) {
            if (button && button->CustomisationItemData()->clientID == id) {
                return button.Get();
            }
        }
        return nullptr;
    }
    static Strings Shown(const ObjectCustomisationScreen& page) {
        Strings ids;
        for (const auto& button : page.SpawnedButtons()) {
            ids.push_back(button->CustomisationItemData()->clientID);
        }
        return ids;
    }
    static ObjectCustomisationCategoryUIItem* Tab(const ObjectCustomisationScreen& page,
                                                  const std::string& id) {
        for (ObjectCustomisationCategoryUIItem* tab : page.Tabs()) {
            if (tab->categoryData()->clientID == id) {
                return tab;
            }
        }
        return nullptr;
    }
    // The path may go down several levels, as in "RandomUnlock/Price". A path without a match
    // gives null.
    static engine::GameObject* Child(const engine::Component& owner, const char* path) {
        engine::Transform* found = owner.GetTransform()->Find(path);
        return found ? found->GetGameObject() : nullptr;
    }

    Authored shop;
    engine::Canvas* canvas = nullptr;
    QvGameplay::ObjectCustomisationManager* manager = nullptr;
};

// The beret costs 200 and the dog 400. With 250 the beret is the best affordable item, with 400
// the dog just comes within reach, and with 900 the crown is dearer still. With 0 nothing is
// affordable and the page falls back on hats.
TEST_F(ShopPageTest, OpensOnTheTabOfTheMostExpensiveAffordableItem) {
    struct Case {
        std::int64_t balance;
        const char* tab;
    };
    for (const Case& c :
         {Case{0, "hats"}, Case{250, "hats"}, Case{400, "pets"}, Case{900, "hats"}}) {
        SCOPED_TRACE(c.balance);
        bank->OverrideMoney(c.balance);
        ObjectCustomisationScreen* page = Open();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->CurrentTab(), nullptr);
        EXPECT_EQ(page->CurrentTab()->categoryData()->clientID, c.tab);
        EXPECT_EQ(page->Tabs().size(), 2u);
        // Page and manager go before the next case, so that only one of each reacts to the next
        // balance.
        engine::DestroyImmediate(page->GetGameObject());
        engine::DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(ShopPageTest, TabsShowTheirCategorysItemsWithoutDefaults) {
    ObjectCustomisationScreen* page = Open();
    EXPECT_THAT(Shown(*page), ElementsAre("beret", "crown", "bow", "fez"));
    // The text table has no entry for this tab yet, so the placeholder shows.
    EXPECT_EQ(Tab(*page, "hats")->DisplayText()->GetText(), "-KEY NOT FOUND-");
    texts->texts["Shop.pets"] = "Pets";
    // The text was added after the tab had been set up, so the tab is configured again to pick it
    // up.
    Tab(*page, "pets")->Config(page, pets);
    Tab(*page, "pets")->button()->OnClick().Invoke();
    EXPECT_THAT(Shown(*page), ElementsAre("cat", "dog"));
    EXPECT_EQ(Tab(*page, "pets")->DisplayText()->GetText(), "Pets");
    EXPECT_EQ(Button(*page, "dog")->PriceText()->GetText(), "$400");
}

TEST_F(ShopPageTest, ACoinPurchaseEquipsAndARefusedOneBuysNothing) {
    // Enough for the beret at 200, which leaves 50, but not for the crown.
    bank->OverrideMoney(250);
    ObjectCustomisationScreen* page = Open();
    ObjectCustomisationUIItem* crown = Button(*page, "crown");
    EXPECT_EQ(crown->ShownState(), "CantAfford");
    EXPECT_FALSE(crown->MainButton()->IsInteractable());

    Button(*page, "beret")->MainButton()->OnClick().Invoke();
    EXPECT_EQ(bank->Money(), 50);
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret"));
    EXPECT_EQ(Button(*page, "beret")->ShownState(), "Equipped");
    // An owned item has no price to show, so the whole text object is switched off.
    EXPECT_FALSE(Button(*page, "beret")->PriceText()->GetGameObject()->IsActiveSelf());
    // The purchase blocks input at once and releases it by itself within the 40 frames.
    EXPECT_TRUE(page->IsInputBlocked());
    Frames(40);  // 0.8 s
    EXPECT_FALSE(page->IsInputBlocked());

    // In a multi-equip category an unaffordable item stays pressable and buys nothing.
    Tab(*page, "pets")->TabClicked();
    ObjectCustomisationUIItem* dog = Button(*page, "dog");
    EXPECT_EQ(dog->ShownState(), "CantAfford");
    EXPECT_TRUE(dog->MainButton()->IsInteractable());
    // The click goes through, so the refusal has to come from the purchase itself: 50 does not
    // cover 400, and both money and unlocks stay as they were.
    dog->MainButton()->OnClick().Invoke();
    EXPECT_EQ(bank->Money(), 50);
    EXPECT_FALSE(manager->HasUnlocked("dog"));

    // The video item unlocks through the rewarded video at once.
    ObjectCustomisationUIItem* cat = Button(*page, "cat");
    EXPECT_EQ(cat->ShownState(), "RVLocked");
    EXPECT_TRUE(cat->VideoRewardButton()->GetGameObject()->IsActiveSelf());
    // No frame runs before the checks, so the unlock and the new look must be in place when the
    // click returns, without any money spent.
    cat->VideoRewardButton()->OnClick().Invoke();
    EXPECT_TRUE(manager->HasUnlocked("cat"));
    EXPECT_EQ(cat->ShownState(), "Equipped");
    EXPECT_EQ(bank->Money(), 50);
}

TEST_F(ShopPageTest, TheRandomUnlockPaysTheLadderAndEquipsOneCandidate) {
    // The ladder asks 100 and then 250, so the balance goes from 1000 to 900 and then to 650.
    bank->OverrideMoney(1000);
    ObjectCustomisationScreen* page = Open();
    engine::GameObject* random = Child(*page, "RandomUnlock");
    ASSERT_EQ(page->RandomUnlockCandidates().size(), 2u);
    EXPECT_TRUE(random->IsActiveSelf());
    EXPECT_EQ(Child(*page, "RandomUnlock/Price")->GetComponent<engine::Text>()->GetText(), "100");

    page->UnlockRandomPressed();
    EXPECT_TRUE(page->IsInputBlocked());
    // Two candidates take 2 x (0.06 + 0.12 + 0.18) = 0.72 s, and with the pick 1.32 s; 90 frames
    // cover 1.8 s.
    Frames(90);  // passes of 0.06, 0.12 and 0.18 s per candidate, then the 0.6 s pick
    EXPECT_FALSE(page->IsInputBlocked());
    EXPECT_EQ(bank->Money(), 900);
    ASSERT_EQ(page->RandomUnlockCandidates().size(), 1u);
    // The winner is random, so it is worked out from the candidate that remains, and the test
    // holds for either outcome.
    const std::string left = page->RandomUnlockCandidates()[0]->CustomisationItemData()->clientID;
    const std::string won = left == "bow" ? "fez" : "bow";
    EXPECT_TRUE(manager->HasUnlocked(won));
    EXPECT_EQ(Button(*page, won)->ShownState(), "Equipped");
    EXPECT_EQ(Child(*page, "RandomUnlock/Price")->GetComponent<engine::Text>()->GetText(), "250");

    // The last candidate: afterwards the button hides.
    page->UnlockRandomPressed();
    Frames(90);
    EXPECT_EQ(bank->Money(), 650);
    EXPECT_TRUE(manager->HasUnlocked(left));
    EXPECT_FALSE(random->IsActiveSelf());
}

TEST_F(ShopPageTest, TheRandomUnlockButtonNeedsMoreCandidatesThanTheMinimum) {
    // Below the first step of 100: the button stays visible because there are candidates, but it
    // can't be pressed.
    bank->OverrideMoney(50);
    ObjectCustomisationScreen* page = Open();
    engine::GameObject* random = Child(*page, "RandomUnlock");
    EXPECT_TRUE(random->IsActiveSelf());
    EXPECT_FALSE(random->GetComponent<engine::Button>()->IsInteractable());
    page->UnlockRandomPressed();  // not affordable: nothing happens
    EXPECT_FALSE(page->IsInputBlocked());

    // A category without a ladder has no random unlock.
    hats->randomUnlockPrices.clear();
    // The page reads the prices when a tab is shown, so switching away and back makes the emptied
    // ladder count.
    Tab(*page, "pets")->TabClicked();
    Tab(*page, "hats")->TabClicked();
    EXPECT_FALSE(random->IsActiveSelf());
}

TEST_F(ShopPageTest, BadgesFollowTheBalanceInTheSameFrame) {
    bank->OverrideMoney(50);
    ObjectCustomisationScreen* page = Open();
    engine::GameObject* entry = engine::GameObject::Create("ShopButton");
    engine::GameObject* badge = engine::GameObject::Create("Badge", entry->GetTransform());
    // The badge object is assigned directly, and the frame that follows lets the alert set its
    // first state from the balance of 50.
    entry->AddComponent<StartScreenNotificationAlert>()->m_shopNotification = badge;
    Frames(1);
    EXPECT_FALSE(badge->IsActiveSelf());
    engine::GameObject* hatsBadge = Child(*Tab(*page, "hats"), "Badge");
    engine::GameObject* petsBadge = Child(*Tab(*page, "pets"), "Badge");
    EXPECT_FALSE(hatsBadge->IsActiveSelf());

    // No frame runs between the change and the checks, so the badges must respond to the balance
    // change itself. 100 is exactly the first price and is enough; 99 is not.
    bank->OverrideMoney(100);
    EXPECT_TRUE(badge->IsActiveSelf());
    EXPECT_TRUE(hatsBadge->IsActiveSelf());
    EXPECT_FALSE(petsBadge->IsActiveSelf());  // pets has no random-unlock item
    bank->OverrideMoney(99);
    EXPECT_FALSE(hatsBadge->IsActiveSelf());
    EXPECT_FALSE(badge->IsActiveSelf());

    // With every random-unlock item owned the badges stay hidden whatever the balance.
    manager->UnlockCustomisationWithClientID("bow", false);
    manager->UnlockCustomisationWithClientID("fez", false);
    // Changing the balance again makes the badges decide anew, now with money for any step but no
    // candidate left.
    bank->OverrideMoney(100000);
    EXPECT_FALSE(badge->IsActiveSelf());
    EXPECT_FALSE(hatsBadge->IsActiveSelf());
}

}  // namespace
