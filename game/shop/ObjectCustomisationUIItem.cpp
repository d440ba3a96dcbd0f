/*
 * Draws one shop item button from its state, and turns a press into an equip, a rewarded video or
 * a purchase. ReadState collects flags from the manager and the item, LookFor maps them to a look
 * without touching the UI, and UpdateButton applies that look to the wired parts. Config has to
 * supply an item first; until then presses and event refreshes have nothing to work with. While
 * the component is enabled, balance changes and equips lead back to UpdateButton, so the button is
 * redrawn from current state instead of being patched piece by piece.
 */
#include "game/shop/ObjectCustomisationUIItem.h"

#include "core/facade/Vorlane.h"
#include "engine/object/Objects.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/bank/MoneyFormat.h"
#include "metagame/customisation/ObjectCustomisationEvents.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace {

using QvGameplay::ObjectCustomisationEvents;
using QvGameplay::ObjectCustomisationManager;

constexpr const char* kRewardAdLocation = "reward_cosmetic";

}  // namespace

// Depends on the flags alone, so the same state gives the same look. The animation is a view of
// one of the ANIM_ literals, which live as long as the program, so the look may outlast this call.
ShopItemLook LookFor(const ShopItemState& s) {
    ShopItemLook look;
    // A held item is locked and cannot be had by pressing it: it comes from the random unlock or
    // as a progress reward. A progress reward with the video flag set is not held, since the video
    // can unlock it.
    const bool held = !s.unlocked && (s.randomUnlock || (s.progressReward && !s.video));
    // Being held outweighs being affordable: a locked random-unlock item with affordable set gives
    // (false || true) && !true, so the button stays dead. A locked multi-equip item can be pressed
    // even when it is not affordable.
    look.mainInteractable = (s.unlocked || s.affordable || s.multiEquip) && !held;
    look.videoButtonShown = s.video && !s.unlocked;
    look.priceShown = !s.unlocked && !s.video && !s.randomUnlock;
    look.lockShown = !s.unlocked;
    // The order of the cases decides which state wins. A locked progress reward without video
    // shows ProgressReward whether or not it is affordable; with video it falls through to the
    // later cases and, if affordable, ends at RVLocked.
    if (s.unlocked) {
        look.animation = s.equipped ? ObjectCustomisationUIItem::ANIM_EQUIPPED
                                    : ObjectCustomisationUIItem::ANIM_EQUIP;
    } else if (s.progressReward && !s.video) {
        look.animation = ObjectCustomisationUIItem::ANIM_PROGRESSREWARD;
    } else if (!s.affordable) {
        look.animation = ObjectCustomisationUIItem::ANIM_CANTAFFORD;
    } else if (s.video) {
        look.animation = ObjectCustomisationUIItem::ANIM_RVLOCKED;
    } else {
        look.animation = ObjectCustomisationUIItem::ANIM_HIGHLIGHTEDAVAILABLE;
    }
    return look;
}

std::string FormatShopPrice(std::int64_t price) {
    return "$" + QvGameplay::FormatMoney(price, "#,##0");
}

// Carries over the same eleven wired fields that Reflect lists. The item, its id, the shown state
// and both subscriptions start at their defaults, so a new wired field has to be added in both
// places or copies will lack it.
ObjectCustomisationUIItem::ObjectCustomisationUIItem(const ObjectCustomisationUIItem& other)
    : BaseBehaviour(other),
      m_icon(other.m_icon),
      m_lockedImage(other.m_lockedImage),
      m_unlockTextKey(other.m_unlockTextKey),
      m_lockedText(other.m_lockedText),
      m_price(other.m_price),
      m_mainButton(other.m_mainButton),
      m_videoRewardButton(other.m_videoRewardButton),
      m_animator(other.m_animator),
      m_vfx(other.m_vfx),
      m_vfxParent(other.m_vfxParent),
      m_priceFormat(other.m_priceFormat) {}

void ObjectCustomisationUIItem::Reflect(engine::TypeBuilder<ObjectCustomisationUIItem>& t) {
    t.Field("m_icon", &ObjectCustomisationUIItem::m_icon)
        .Field("m_lockedImage", &ObjectCustomisationUIItem::m_lockedImage)
        .Field("m_unlockTextKey", &ObjectCustomisationUIItem::m_unlockTextKey)
        .Field("m_lockedText", &ObjectCustomisationUIItem::m_lockedText)
        .Field("m_price", &ObjectCustomisationUIItem::m_price)
        .Field("m_mainButton", &ObjectCustomisationUIItem::m_mainButton)
        .Field("m_videoRewardButton", &ObjectCustomisationUIItem::m_videoRewardButton)
        .Field("m_animator", &ObjectCustomisationUIItem::m_animator)
        .Field("m_vfx", &ObjectCustomisationUIItem::m_vfx)
        .Field("m_vfxParent", &ObjectCustomisationUIItem::m_vfxParent)
        .Field("m_priceFormat", &ObjectCustomisationUIItem::m_priceFormat)
        .Method("OnButtonPressed", &ObjectCustomisationUIItem::OnButtonPressed);
}

// Both buttons share one handler; the item's state, not the button pressed, decides what happens.
void ObjectCustomisationUIItem::Awake() {
    if (engine::Button* main = m_mainButton.Get()) {
        main->OnClick().AddListener([this] { OnButtonPressed(); });
    }
    if (engine::Button* video = m_videoRewardButton.Get()) {
        video->OnClick().AddListener([this] { OnButtonPressed(); });
    }
}

// Subscriptions last only while the component is enabled. Balance changes and equips missed while
// it was disabled are made up for by the refresh below.
void ObjectCustomisationUIItem::OnEnable() {
    m_moneyChanged = QvGameplay::BaseBank::MoneyValueChanged().Subscribe(
        [this](std::int64_t) { UpdateButton(); });
    m_itemEquipped = ObjectCustomisationEvents::ItemEquipped().Subscribe(
        [this](const QvGameplay::ObjectCustomisationItemData&) { UpdateButton(); });
    // A button can be enabled before it has an item; Config then does the first refresh itself.
    if (m_customisationItemData) {
        UpdateButton();
    }
}

// The handlers capture this, so they have to be gone before the object is.
void ObjectCustomisationUIItem::OnDisable() {
    QvGameplay::BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    ObjectCustomisationEvents::ItemEquipped().Unsubscribe(m_itemEquipped);
}

void ObjectCustomisationUIItem::Config(QvGameplay::ItemPtr item) {
    m_customisationItemData = std::move(item);
    Config();
}

// Fills in the parts that depend only on the item, then lets UpdateButton draw the parts that
// depend on state. Without an item it leaves everything as it was.
void ObjectCustomisationUIItem::Config() {
    const QvGameplay::ItemPtr& item = m_customisationItemData;
    if (!item) {
        return;
    }
    m_clientId = item->clientID;
    m_upgradeCategory = item->category;
    if (engine::Image* icon = m_icon.Get()) {
        icon->SetSprite(item->displayImage);
    }
    // With no format key, 1500 is shown as "$1,500"; with a key, the localised text receives the
    // plain digits "1500" as its argument.
    if (engine::Text* price = m_price.Get()) {
        price->SetText(m_priceFormat.empty() ? FormatShopPrice(item->price)
                                             : Vorlane::GetLocalisedText(
                                                   m_priceFormat, {std::to_string(item->price)}));
    }
    UpdateButton();
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    // Counts an offer at each Config of a locked video item, so configuring the same button twice
    // counts two. Refreshes through UpdateButton do not count, and neither does a skipped progress
    // reward that is not itself a video item.
    if (manager && !manager->HasUnlocked(m_clientId) && item->isRewardVideo) {
        Vorlane::IncreaseRewardAdOfferedCount();
    }
}

// With no manager or no item all flags stay false, which LookFor draws as a locked item that
// cannot be afforded, with a dead main button.
ShopItemState ObjectCustomisationUIItem::ReadState() const {
    ShopItemState state;
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    const QvGameplay::ItemPtr& item = m_customisationItemData;
    if (!manager || !item) {
        return state;
    }
    state.unlocked = manager->HasUnlocked(m_clientId);
    // A skipped progress reward is treated as a video item from here on: it gets the video button,
    // and a press shows the ad.
    state.video = item->isRewardVideo || manager->IsProgressRewardSkipped(*item);
    state.affordable = manager->CanAfford(m_clientId, true);
    state.equipped = manager->Inventory().HasEquippedItem(m_clientId);
    state.multiEquip = manager->IsItemMultiEquip(*item);
    state.progressReward = manager->IsProgressReward(*item);
    state.randomUnlock = item->isRandomUnlock;
    return state;
}

void ObjectCustomisationUIItem::UpdateButton() {
    const ShopItemState state = ReadState();
    const ShopItemLook look = LookFor(state);
    if (engine::Button* main = m_mainButton.Get()) {
        main->SetInteractable(look.mainInteractable);
    }
    Show(m_videoRewardButton.Get(), look.videoButtonShown);
    Show(m_price.Get(), look.priceShown);
    Show(m_lockedImage.Get(), look.lockShown);
    Play(std::string(look.animation));
    if (engine::Text* locked = m_lockedText.Get()) {
        const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
        // A missing manager or item counts as NEVER, which hides the text.
        const int level = manager && m_customisationItemData
                              ? manager->GetUnlockLevel(*m_customisationItemData)
                              : QvGameplay::ProgressRewardManager::NEVER;
        // Compares the characters of the view, not pointers, so it holds for whichever literal
        // LookFor chose.
        const bool shown = look.animation == ANIM_PROGRESSREWARD &&
                           level != QvGameplay::ProgressRewardManager::NEVER;
        Show(locked, shown);
        // The level is counted from 0 and shown from 1: an unlock level of 4 reads as 5 after the
        // localised text.
        if (shown) {
            locked->SetText(Vorlane::GetLocalisedText(m_unlockTextKey) + " " +
                            std::to_string(level + 1));
        }
    }
}

// Tries the cases in order: unlocked, then video, then purchase. An owned item is therefore never
// paid for again, and a video item never reaches the bank.
void ObjectCustomisationUIItem::OnButtonPressed() {
    ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    // A copy, so the ad callback still unlocks the item that was pressed if Config gives this
    // button another one meanwhile.
    const QvGameplay::ItemPtr item = m_customisationItemData;
    if (!manager || !item) {
        return;
    }
    // Sent for each press that has an item, before the outcome is known, so listeners also hear of
    // presses that end up buying nothing.
    ObjectCustomisationEvents::SendObjectCustomisationButtonPressed();
    const ShopItemState state = ReadState();
    if (state.unlocked) {
        MakeEffect();
        manager->EquipCustomisation(*item);
    } else if (state.video) {
        // The ad outlives this call, so the callback holds a Ref and tests it, and looks the
        // manager up again, before touching either.
        engine::Ref<ObjectCustomisationUIItem> self(this);
        Vorlane::ShowRewardAd(kRewardAdLocation, [self, item] {
            ObjectCustomisationManager* shop = ObjectCustomisationManager::Instance();
            if (!self || !shop) {
                return;
            }
            self->MakeEffect();
            shop->UnlockCustomisation(*item, true);
            self->UpdateButton();
        });
        // Nothing has changed yet; the callback does the refresh once the item is unlocked.
        return;
    } else if (QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance();
               bank && bank->Purchase(item->price, "shop_cosmetic")) {
        // Reached only when the bank has accepted the price. If it refuses, or there is no bank,
        // the item stays locked and the button is just redrawn.
        MakeEffect();
        Play(ANIM_PURCHASE);
        manager->PurchaseCustomisation(*item, true);
    }
    UpdateButton();
}

void ObjectCustomisationUIItem::PlayRandomSelectionPickHint(std::function<void()> callback) {
    Play(ANIM_RANDOM_SELECTION_PICK_HINT, std::move(callback));
}

void ObjectCustomisationUIItem::PlayRandomSelectionPicked(std::function<void()> callback) {
    Play(ANIM_RANDOM_SELECTION_PICKED, std::move(callback));
}

// Does nothing unless both the effect prefab and its parent are wired.
void ObjectCustomisationUIItem::MakeEffect() const {
    const engine::GameObject* effect = m_vfx.Get();
    engine::GameObject* parent = m_vfxParent.Get();
    if (effect && parent) {
        engine::Instantiate(*effect, parent->GetTransform());
    }
}

// The state is recorded even when no animator can play it, so ShownState tells what was asked for,
// not what is on screen.
void ObjectCustomisationUIItem::Play(const std::string& state, std::function<void()> callback) {
    m_shownState = state;
    AnimatorHelper* animator = m_animator.Get();
    // With no animator, or one that returns false, the callback runs at once, before Play returns.
    // Callers waiting for the end of a hint or pick animation still go on, but must cope with
    // being called back synchronously.
    if (!animator || !animator->Play(state, callback)) {
        if (callback) {
            callback();
        }
    }
}

// Switches the part's whole game object, not just the component. An unwired part is skipped, and
// SetActive is called only on a real change.
void ObjectCustomisationUIItem::Show(engine::Component* part, bool shown) {
    if (part && part->GetGameObject()->IsActiveSelf() != shown) {
        part->GetGameObject()->SetActive(shown);
    }
}
