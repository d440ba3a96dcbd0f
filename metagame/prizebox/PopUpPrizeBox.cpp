/*
 * Runs one visit to the prize box, from laying out the chests to the payout. Config has to come
 * first: it stores the coin prizes, builds the chests and key icons and starts the idle shaking. A
 * chest press then takes a value here, reports its winnings and calls OpenBox last, which uses up
 * a key and, after the last one, starts the refill offer or the closing delay. Winnings stay in
 * members until OnClosePrizePopUpPressed writes them to the bank and the saved counters.
 */
#include "metagame/prizebox/PopUpPrizeBox.h"

#include <algorithm>
#include <limits>

#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/math/Random.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/prizebox/PrizeBoxCell.h"
#include "metagame/prizebox/PrizeBoxKeyCell.h"
#include "metagame/prizebox/PrizeManager.h"

namespace QvGameplay {
namespace {

using Keys = BucketGameplaySubmodule;

// Adds in 64 bits so the sum can't wrap before it is capped at the int maximum: a stored 9 plus 3
// saves 12, while a counter at the maximum stays there.
void AddSaturated(const char* key, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(PrizeManager::ReadCounter(key)) + amount;
    Vorlane::SetInt(key,
                    static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
}

}  // namespace

PopUpPrizeBox::ClosedEvent& PopUpPrizeBox::PopUpClosed() {
    static ClosedEvent event;
    return event;
}

// Copies only the template's references. The visit's state keeps its initial values, so a copy
// starts with unspent keys, no winnings and m_configured false.
PopUpPrizeBox::PopUpPrizeBox(const PopUpPrizeBox& other)
    : PopUpBase(other),
      m_cell(other.m_cell),
      m_key(other.m_key),
      m_cellGrid(other.m_cellGrid),
      m_keyGrid(other.m_keyGrid),
      m_moreKeys(other.m_moreKeys),
      m_moreKeysAnim(other.m_moreKeysAnim),
      m_closeButton(other.m_closeButton),
      m_bestUnlock(other.m_bestUnlock),
      m_bestFallback(other.m_bestFallback) {}

void PopUpPrizeBox::Reflect(engine::TypeBuilder<PopUpPrizeBox>& t) {
    t.Field("m_cell", &PopUpPrizeBox::m_cell)
        .Field("m_key", &PopUpPrizeBox::m_key)
        .Field("m_cellGrid", &PopUpPrizeBox::m_cellGrid)
        .Field("m_keyGrid", &PopUpPrizeBox::m_keyGrid)
        .Field("m_moreKeys", &PopUpPrizeBox::m_moreKeys)
        .Field("m_moreKeysAnim", &PopUpPrizeBox::m_moreKeysAnim)
        .Field("m_closeButton", &PopUpPrizeBox::m_closeButton)
        .Field("m_bestUnlock", &PopUpPrizeBox::m_bestUnlock)
        .Field("m_bestFallback", &PopUpPrizeBox::m_bestFallback)
        .Method("OnClosePrizePopUpPressed", &PopUpPrizeBox::OnClosePrizePopUpPressed)
        .Method("OnMoreKeysPressed", &PopUpPrizeBox::OnMoreKeysPressed);
}

void PopUpPrizeBox::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void PopUpPrizeBox::Config(std::vector<std::int64_t> unlocks) {
    SetShown(m_moreKeys, false);
    SetShown(m_closeButton, false);
    m_unlocks = std::move(unlocks);
    // Fixes the list at one entry per chest: missing prizes become 0 and surplus ones are dropped.
    m_unlocks.resize(NUMBER_OF_CELLS, 0);
    if (engine::Image* best = m_bestUnlock.Get()) {
        const CosmeticManager* cosmetics = CosmeticManager::Instance();
        const CosmeticPtr next = cosmetics ? cosmetics->GetNextUnlock(true) : nullptr;
        best->SetSprite(next ? next->displayImage : m_bestFallback);
    }
    for (int i = 0; i < NUMBER_OF_CELLS; ++i) {
        if (PrizeBoxCell* cell =
                engine::InstantiateHolding<PrizeBoxCell>(m_cell.Get(), m_cellGrid.Get())) {
            cell->SetParent(*this);
            m_cells.emplace_back(cell);
        }
    }
    for (int i = 0; i < NUMBER_OF_KEYS; ++i) {
        if (PrizeBoxKeyCell* key =
                engine::InstantiateHolding<PrizeBoxKeyCell>(m_key.Get(), m_keyGrid.Get())) {
            m_keys.emplace_back(key);
        }
    }
    // m_configured records that this instance set the shared flag; OnDestroy relies on it so that
    // an unconfigured box leaves the flag alone.
    s_isShowing = true;
    m_configured = true;
    StartRoutine(Wiggle());
}

engine::Routine PopUpPrizeBox::Wiggle() {
    for (;;) {
        // Waiting before the empty check keeps the loop from spinning without a pause when there
        // are no chests.
        co_await engine::WaitForSeconds(TIME_BETWEEN_WIGGLES);
        if (m_cells.empty()) {
            continue;
        }
        const int pick = engine::Random::Range(0, static_cast<int>(m_cells.size()));
        if (PrizeBoxCell* cell = m_cells[static_cast<std::size_t>(pick)].Get()) {
            cell->Wiggle();
        }
    }
}

// m_keyIndex counts down 2, 1, 0 through a full set and is -1 once it is spent. Three sets of
// three keys make nine openings, which matches the chest limit.
bool PopUpPrizeBox::CanOpenMore() const {
    return !m_paidOut && m_keyIndex >= 0 && m_unlockIndex < MAX_CELLS_CAN_UNLOCK;
}

void PopUpPrizeBox::AddToPrizeMoney(std::int64_t money) {
    if (money > 0) {
        // Compares with the room left instead of adding first, since signed overflow is undefined.
        m_prizeMoney = money > std::numeric_limits<std::int64_t>::max() - m_prizeMoney
                           ? std::numeric_limits<std::int64_t>::max()
                           : m_prizeMoney + money;
    }
}

// Uses up one place in the opening order per call, so a chest must ask only once. Places count
// openings, not grid positions: with a cosmetic index of 4, the fifth chest opened holds the
// cosmetic wherever it stands, and the coin prize at m_unlocks[4] is skipped.
std::int64_t PopUpPrizeBox::GetNextUnlockValue() {
    const int opened = m_unlockIndex;
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    const PrizeManager* prizes = PrizeManager::Instance();
    const std::optional<PrizeBoxRules> rules = PrizeManager::Rules();
    const bool canWin = cosmetics && m_clientIDOfUnlock.empty() && !m_forceCosmeticApplied &&
                        cosmetics->GetNextUnlock(true) &&
                        !cosmetics->HasUnlockedAllItemsInCosmeticOrder();
    const int cosmeticChest = prizes ? prizes->GetCosmeticUnlockIndex() : -1;
    // With forceCosmeticAfterX at 3, three saved visits without a cosmetic make the first chest
    // opened the winning one, provided canWin holds.
    const bool forced =
        rules && PrizeManager::ReadCounter(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC) >=
                     rules->forceCosmeticAfterX;
    ++m_unlockIndex;
    if (canWin && (opened == cosmeticChest || forced)) {
        m_forceCosmeticApplied = m_forceCosmeticApplied || forced;
        return COSMETIC_VALUE;
    }
    return opened < static_cast<int>(m_unlocks.size()) ? m_unlocks[static_cast<std::size_t>(opened)]
                                                       : 0;
}

void PopUpPrizeBox::OpenAnimFinished() {
    m_cellsWaitingToOpenFinish = std::max(m_cellsWaitingToOpenFinish - 1, 0);
}

void PopUpPrizeBox::OpenBox() {
    if (m_keyIndex >= 0 && m_keyIndex < static_cast<int>(m_keys.size())) {
        if (PrizeBoxKeyCell* key = m_keys[static_cast<std::size_t>(m_keyIndex)].Get()) {
            key->UseKey();
        }
    }
    --m_keyIndex;
    if (m_keyIndex >= 0) {
        return;
    }
    if (m_numberOfRewardVideosWatched < MAX_REWARD_VIDEOS) {
        StopRoutine(m_closeDelay);
        SetShown(m_closeButton, false);
        const std::optional<PrizeBoxRules> rules = PrizeManager::Rules();
        // The setting is in milliseconds and the division drops the remainder: 2500 gives 2
        // seconds. Missing rules, zero or a negative value give no delay.
        const std::int64_t wholeSeconds = rules && rules->timeBeforeNoThanksAppears > 0
                                              ? rules->timeBeforeNoThanksAppears / 1000
                                              : 0;
        m_closeDelay = StartRoutine(DelayFlow(static_cast<float>(wholeSeconds)));
    } else {
        StartRoutine(DelayClose());
    }
}

// A chest reports its animation start before it calls OpenBox, so the last chest is already
// counted here and the offer waits for it.
engine::Routine PopUpPrizeBox::DelayFlow(float noThanksSeconds) {
    // Until no opening animation runs.
    while (m_cellsWaitingToOpenFinish > 0) {
        co_await engine::WaitForFrame{};
    }
    SetShown(m_moreKeys, true);
    Vorlane::IncreaseRewardAdOfferedCount();
    if (QvCore::UI::UIAnimator* anim = m_moreKeysAnim.Get()) {
        anim->PlayAnimation(ANIM_DOUBLEBUTTON_INTRO);
    }
    co_await engine::WaitForSeconds(noThanksSeconds);
    SetShown(m_closeButton, true);
}

engine::Routine PopUpPrizeBox::DelayClose() {
    // Until no opening animation runs.
    while (m_cellsWaitingToOpenFinish > 0) {
        co_await engine::WaitForFrame{};
    }
    co_await engine::WaitForSeconds(CLOSE_DELAY);
    OnClosePrizePopUpPressed();
}

void PopUpPrizeBox::OnMoreKeysPressed() {
    // Only while the keys are used up and a refill is left.
    if (m_paidOut || m_keyIndex >= 0 || m_numberOfRewardVideosWatched >= MAX_REWARD_VIDEOS) {
        return;
    }
    OnAdSuccess();
    // OnAdSuccess hides this button and stops the routine that would show it, so without this line
    // the player could not leave with keys unspent.
    SetShown(m_closeButton, true);
}

void PopUpPrizeBox::OnAdSuccess() {
    ++m_numberOfRewardVideosWatched;
    ++m_attempts;
    StopRoutine(m_closeDelay);
    SetShown(m_moreKeys, false);
    SetShown(m_closeButton, false);
    m_keyIndex = NUMBER_OF_KEYS - 1;
    for (const engine::Ref<PrizeBoxKeyCell>& key : m_keys) {
        if (PrizeBoxKeyCell* shown = key.Get()) {
            shown->ShowKey();
        }
    }
}

void PopUpPrizeBox::OnAdFailed() {
    SetShown(m_closeButton, true);
}

void PopUpPrizeBox::OnClosePrizePopUpPressed() {
    if (m_paidOut) {
        return;
    }
    m_paidOut = true;
    // Moves the start of the next visit's prizes on by the chests opened, the cosmetic one
    // included: from 20, five openings lead to 25.
    AddSaturated(Keys::PRIZE_BOX_CURRENT_INDEX, m_unlockIndex);
    if (BaseBank* bank = BaseBank::Instance(); bank && m_prizeMoney > 0) {
        bank->AddMoney(m_prizeMoney, std::string(PRIZE_BOX_DESCRIPTION), "collect");
    }
    // GetNextUnlockValue reads this counter to force a cosmetic, so a visit without one raises it
    // and a win restarts it from 0.
    if (m_clientIDOfUnlock.empty()) {
        AddSaturated(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC, 1);
    } else {
        Vorlane::SetInt(Keys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC, 0);
        if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
            cosmetics->UnlockCosmeticWithClientID(m_clientIDOfUnlock, true);
        }
    }
    AddSaturated(Keys::VISITS_TO_PRIZE_BOX_SCREEN, 1);
    // The saved keys are cleared here and not on opening, so a visit cut short before the payout
    // keeps them.
    Vorlane::SetInt(Keys::PRIZE_BOX_KEYS, 0);
    Close(true);
}

void PopUpPrizeBox::OnDestroy() {
    if (m_configured) {
        s_isShowing = false;
        // A visit cut short (the program quitting) paid nothing and announces nothing.
        if (m_paidOut && PopUpClosed().HasListeners()) {
            PopUpClosed().Raise(!m_clientIDOfUnlock.empty(), m_prizeMoney);
        }
    }
    PopUpBase::OnDestroy();
}

}  // namespace QvGameplay
