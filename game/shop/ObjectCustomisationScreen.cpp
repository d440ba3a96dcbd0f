/*
 * Runs a shop page of category tabs, the item buttons of the selected tab, and a button that buys
 * a random locked item. Start spawns the tabs and picks the first one to show; SelectTab rebuilds
 * the item buttons and then the list of random unlock candidates. A random unlock goes from
 * UnlockRandomPressed through a timed routine to FinishRandomUnlock, where the money is taken. The
 * input blocker stays on for that whole stretch, and its active state is also the flag that
 * refuses a second press.
 */
#include "game/shop/ObjectCustomisationScreen.h"

#include <algorithm>
#include <string>

#include "core/facade/Vorlane.h"
#include "engine/math/Random.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollArea.h"
#include "game/shop/ObjectCustomisationCategoryUIItem.h"
#include "game/shop/ObjectCustomisationUIItem.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/customisation/ObjectCustomisationEvents.h"
#include "metagame/customisation/ObjectCustomisationManager.h"

namespace {

using QvGameplay::ObjectCustomisationEvents;
using QvGameplay::ObjectCustomisationManager;

}  // namespace

// Takes over the wiring and tuning values only; spawned tabs and buttons, the selection, the
// candidates and the subscriptions begin empty, and Start builds them for the copy.
ObjectCustomisationScreen::ObjectCustomisationScreen(const ObjectCustomisationScreen& other)
    : Screen(other),
      m_upgradeTabsRoot(other.m_upgradeTabsRoot),
      m_upgradePanelsRoot(other.m_upgradePanelsRoot),
      m_tabPrefab(other.m_tabPrefab),
      m_buttonPrefab(other.m_buttonPrefab),
      m_blockInputForXAfterPressed(other.m_blockInputForXAfterPressed),
      m_inputBlocker(other.m_inputBlocker),
      m_unlockRandomText(other.m_unlockRandomText),
      m_unlockRandomButton(other.m_unlockRandomButton),
      m_minButtonsAvailable(other.m_minButtonsAvailable),
      m_numberLoops(other.m_numberLoops),
      m_delayTime(other.m_delayTime) {}

void ObjectCustomisationScreen::Reflect(engine::TypeBuilder<ObjectCustomisationScreen>& t) {
    t.Base<Screen>()
        .Field("m_upgradeTabsRoot", &ObjectCustomisationScreen::m_upgradeTabsRoot)
        .Field("m_upgradePanelsRoot", &ObjectCustomisationScreen::m_upgradePanelsRoot)
        .Field("m_tabPrefab", &ObjectCustomisationScreen::m_tabPrefab)
        .Field("m_buttonPrefab", &ObjectCustomisationScreen::m_buttonPrefab)
        .Field("m_blockInputForXAfterPressed",
               &ObjectCustomisationScreen::m_blockInputForXAfterPressed)
        .Field("m_inputBlocker", &ObjectCustomisationScreen::m_inputBlocker)
        .Field("m_unlockRandomText", &ObjectCustomisationScreen::m_unlockRandomText)
        .Field("m_unlockRandomButton", &ObjectCustomisationScreen::m_unlockRandomButton)
        .Field("m_minButtonsAvailable", &ObjectCustomisationScreen::m_minButtonsAvailable)
        .Field("m_numberLoops", &ObjectCustomisationScreen::m_numberLoops)
        .Field("m_delayTime", &ObjectCustomisationScreen::m_delayTime)
        .Method("OnBackPressed", &ObjectCustomisationScreen::OnBackPressed)
        .Method("UnlockRandomPressed", &ObjectCustomisationScreen::UnlockRandomPressed);
}

void ObjectCustomisationScreen::Start() {
    // The returned handles are kept for OnDestroy. Money changes can make the random unlock
    // affordable or not while the page is open, so its button follows them.
    m_moneyChanged = QvGameplay::BaseBank::MoneyValueChanged().Subscribe(
        [this](std::int64_t) { RefreshRandomUnlockButton(); });
    m_buttonPressed = ObjectCustomisationEvents::ObjectCustomisationButtonPressed().Subscribe(
        [this] { StartRoutine(BlockInputForAMoment(m_blockInputForXAfterPressed)); });
    if (engine::Button* random = m_unlockRandomButton.Get()) {
        m_unlockRandomAnimatorHelper = random->GetComponent<AnimatorHelper>();
    }
    // Clears the blocker whatever state it was set up in, since an active one would make
    // UnlockRandomPressed return early.
    BlockInput(false);
    ObjectCustomisationEvents::SendObjectCustomisationScreenShown(true);

    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (!manager) {
        return;
    }
    // The tabs must exist before the first one is chosen, because the choice is looked up in
    // m_spawnedTabs.
    for (const QvGameplay::CategoryPtr& category : manager->Categories()) {
        auto* tab = engine::InstantiateHolding<ObjectCustomisationCategoryUIItem>(
            m_tabPrefab.Get(), m_upgradeTabsRoot.Get());
        if (tab) {
            tab->Config(this, category);
            m_spawnedTabs.emplace_back(category, tab);
        }
    }
    // The first rule that applies decides: the forced tab, then the category of the most expensive
    // affordable item, then the first category. A forced tab that matches no spawned tab leaves
    // none selected; the later rules are not tried.
    QvGameplay::CategoryPtr shown;
    if (manager->ForceTab()) {
        shown = manager->TabToUse();
    } else if (const QvGameplay::ItemPtr best = manager->FindMostExpensiveAffordableItem()) {
        shown = best->category;
    } else if (!manager->Categories().empty()) {
        shown = manager->Categories().front();
    }
    const auto entry =
        std::find_if(m_spawnedTabs.begin(), m_spawnedTabs.end(),
                     [&shown](const auto& spawned) { return spawned.first == shown; });
    if (entry != m_spawnedTabs.end() && entry->second) {
        SelectTab(*entry->second);
        entry->second->SetSelected();
    }
}

void ObjectCustomisationScreen::OnDestroy() {
    // Both handlers capture this and would otherwise be called on a destroyed screen.
    QvGameplay::BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    ObjectCustomisationEvents::ObjectCustomisationButtonPressed().Unsubscribe(m_buttonPressed);
    Screen::OnDestroy();
}

ObjectCustomisationCategoryUIItem* ObjectCustomisationScreen::CurrentTab() const {
    return m_currentSelectedTab.Get();
}

std::vector<ObjectCustomisationCategoryUIItem*> ObjectCustomisationScreen::Tabs() const {
    std::vector<ObjectCustomisationCategoryUIItem*> tabs;
    // Tabs whose object is gone are left out, so the result can be shorter than m_spawnedTabs.
    for (const auto& [category, tab] : m_spawnedTabs) {
        if (tab) {
            tabs.push_back(tab.Get());
        }
    }
    return tabs;
}

void ObjectCustomisationScreen::OnBackPressed() {
    // Pairs with the `true` sent in Start, and goes out before m_onComplete is run.
    ObjectCustomisationEvents::SendObjectCustomisationScreenShown(false);
    if (m_onComplete) {
        m_onComplete();
    }
}

void ObjectCustomisationScreen::CategoryTabPressed(ObjectCustomisationCategoryUIItem& tab) {
    SelectTab(tab);
}

// The order matters. The old tab is deselected first, so pressing the current tab again still
// leaves it selected. The current tab is set and the panel rebuilt before the candidates are
// sought, because that step reads the new buttons and prices the unlock by the current tab.
void ObjectCustomisationScreen::SelectTab(ObjectCustomisationCategoryUIItem& tab) {
    if (ObjectCustomisationCategoryUIItem* previous = m_currentSelectedTab.Get()) {
        previous->SetDeselected();
    }
    m_currentSelectedTab = &tab;
    ShowPanel(tab.categoryData());
    tab.SetSelected();
    FindRandomUnlockCandidates();
}

void ObjectCustomisationScreen::ShowPanel(const QvGameplay::CategoryPtr& category) {
    for (const engine::Ref<ObjectCustomisationUIItem>& button : m_spawnedButtons) {
        if (button) {
            // Off at once, so the panel's layout drops it before it is gone.
            button->GetGameObject()->SetActive(false);
            engine::Destroy(button->GetGameObject());
        }
    }
    // Cleared before the early return, so with no manager or no category the list is empty and
    // holds no buttons of the previous tab.
    m_spawnedButtons.clear();
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (!manager || !category) {
        return;
    }
    for (const QvGameplay::ItemPtr& item : manager->GetDataForCategory(*category)) {
        auto* button = engine::InstantiateHolding<ObjectCustomisationUIItem>(
            m_buttonPrefab.Get(), m_upgradePanelsRoot.Get());
        if (button) {
            button->Config(item);
            m_spawnedButtons.emplace_back(button);
        }
    }
    if (engine::GameObject* panel = m_upgradePanelsRoot.Get()) {
        if (auto* area = panel->GetComponentInParent<engine::ScrollArea>()) {
            // The buttons were only just added, so the layout is brought up to date before the
            // area is scrolled to its start.
            engine::Canvas::ForceUpdateCanvases();
            area->ScrollToStart();
        }
    }
    ObjectCustomisationEvents::SendCategorySelected(*category);
}

void ObjectCustomisationScreen::FindRandomUnlockCandidates() {
    m_availableRandomUnlockButtons.clear();
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    for (const engine::Ref<ObjectCustomisationUIItem>& button : m_spawnedButtons) {
        const QvGameplay::ItemPtr& item = button ? button->CustomisationItemData() : nullptr;
        // A candidate is marked for random unlock and not yet unlocked. Without a manager nothing
        // qualifies, and the list stays empty.
        if (item && item->isRandomUnlock && manager && !manager->HasUnlocked(item->clientID)) {
            m_availableRandomUnlockButtons.push_back(button);
        }
    }
    RefreshRandomUnlockButton();
}

void ObjectCustomisationScreen::RefreshRandomUnlockButton() {
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    const ObjectCustomisationCategoryUIItem* tab = m_currentSelectedTab.Get();
    const QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance();
    // A missing manager, tab, category or price all end as an empty value, which clears the text,
    // disables the button and hides it.
    const std::optional<std::int32_t> price =
        manager && tab && tab->categoryData() ? manager->GetRandomUnlockPrice(*tab->categoryData())
                                              : std::nullopt;
    const bool affordable = price && bank && bank->CanAfford(*price);
    if (engine::Text* text = m_unlockRandomText.Get()) {
        text->SetText(price ? std::to_string(*price) : std::string());
    }
    engine::Button* button = m_unlockRandomButton.Get();
    if (!button) {
        return;
    }
    button->SetInteractable(affordable);
    // Strictly more than the minimum: with m_minButtonsAvailable at 2, three candidates show the
    // button and two hide it. The cast keeps the comparison signed.
    const bool shown =
        price && static_cast<int>(m_availableRandomUnlockButtons.size()) > m_minButtonsAvailable;
    button->GetGameObject()->SetActive(shown);
    if (AnimatorHelper* animator = m_unlockRandomAnimatorHelper.Get(); animator && shown) {
        animator->Play(affordable ? ANIM_RANDOM_BUTTON_IDLE : ANIM_RANDOM_BUTTON_DEACTIVATED);
    }
}

void ObjectCustomisationScreen::UnlockRandomPressed() {
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    const ObjectCustomisationCategoryUIItem* tab = m_currentSelectedTab.Get();
    const QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance();
    if (!manager || !tab || !tab->categoryData() || !bank || IsInputBlocked()) {
        return;
    }
    const std::optional<std::int32_t> price = manager->GetRandomUnlockPrice(*tab->categoryData());
    // A press needs just one candidate, unlike showing the button. The empty check also ensures
    // there is something to draw from below.
    if (!price || !bank->CanAfford(*price) || m_availableRandomUnlockButtons.empty()) {
        return;
    }
    BlockInput(true);
    const int candidates = static_cast<int>(m_availableRandomUnlockButtons.size());
    // The winner and the price are settled here, before the animation, and carried through to the
    // purchase. The drawn number is used directly as an index into the candidates.
    StartRoutine(RandomUnlockSequence(*price, engine::Random::Range(0, candidates)));
}

engine::Routine ObjectCustomisationScreen::RandomUnlockSequence(std::int32_t moneyValue,
                                                                int randomIndex) {
    // A copy, because FindRandomUnlockCandidates may rebuild the member list while this routine
    // waits, and randomIndex must keep meaning the same button.
    const std::vector<engine::Ref<ObjectCustomisationUIItem>> candidates =
        m_availableRandomUnlockButtons;
    const int count = static_cast<int>(candidates.size());
    // Each pass is slower than the one before. With 3 candidates, 2 loops and a delay of 0.1, the
    // first pass takes about 0.3 seconds and the second 0.6. The modulo starts each pass at the
    // winner: index 2 of 3 lights 2, 0, 1.
    for (int pass = 1; pass <= m_numberLoops; ++pass) {
        for (int step = 0; step < count; ++step) {
            if (ObjectCustomisationUIItem* lit = candidates[(step + randomIndex) % count].Get()) {
                lit->PlayRandomSelectionPickHint({});
            }
            Vorlane::TriggerHaptics(QvCore::Services::HapticType::LIGHT);
            co_await engine::WaitForSeconds(m_delayTime * static_cast<float>(pass));
        }
    }
    co_await engine::WaitForFrame();
    for (const engine::Ref<ObjectCustomisationUIItem>& candidate : candidates) {
        if (candidate) {
            candidate->Config();
        }
    }
    engine::Ref<ObjectCustomisationUIItem> picked = candidates[randomIndex];
    // The winning button can be gone after the waits. Finishing with an empty reference buys
    // nothing, but it still lifts the input block set in UnlockRandomPressed.
    if (!picked) {
        FinishRandomUnlock(picked, moneyValue);
        co_return;
    }
    // The callback holds a reference it can test instead of a bare this, as the screen may be gone
    // by the time the animation ends.
    engine::Ref<ObjectCustomisationScreen> self(this);
    picked->PlayRandomSelectionPicked([self, picked, moneyValue] {
        if (self) {
            self->FinishRandomUnlock(picked, moneyValue);
        }
    });
}

void ObjectCustomisationScreen::FinishRandomUnlock(engine::Ref<ObjectCustomisationUIItem> picked,
                                                   std::int32_t moneyValue) {
    ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance();
    const ObjectCustomisationCategoryUIItem* tab = m_currentSelectedTab.Get();
    const QvGameplay::ItemPtr item = picked ? picked->CustomisationItemData() : nullptr;
    // Purchase stands last in the condition, so money is asked for only once everything needed for
    // the unlock is present. If it returns false, nothing is unlocked or counted.
    if (manager && bank && item && tab && tab->categoryData() &&
        bank->Purchase(moneyValue, "random_unlock")) {
        // Set before the unlock, so the manager receives the item with the price actually paid.
        item->price = moneyValue;
        manager->UnlockCustomisation(*item, true);
        manager->CountRandomUnlock(*tab->categoryData());
    }
    // Runs whether or not the purchase went through: a newly unlocked item drops out of the
    // candidates, the price and button are refreshed, and input is released.
    FindRandomUnlockCandidates();
    BlockInput(false);
}

void ObjectCustomisationScreen::BlockInput(bool blocked) {
    // A plain switch with no count of callers: the latest call decides the state. Without a
    // blocker object it does nothing, and IsInputBlocked reports false.
    if (engine::GameObject* blocker = m_inputBlocker.Get()) {
        blocker->SetActive(blocked);
    }
}

bool ObjectCustomisationScreen::IsInputBlocked() const {
    const engine::GameObject* blocker = m_inputBlocker.Get();
    return blocker && blocker->IsActiveSelf();
}

engine::Routine ObjectCustomisationScreen::BlockInputForAMoment(float seconds) {
    BlockInput(true);
    co_await engine::WaitForSeconds(seconds);
    BlockInput(false);
}
