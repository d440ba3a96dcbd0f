#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "core/ui/AnimatorHelper.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/customisation/ObjectCustomisationData.h"

// The state of one shop item, as its button shows it.
struct ShopItemState {
    bool unlocked = false;        // U
    bool video = false;           // V: a video item, or one skipped as a progress reward
    bool affordable = false;      // A: video items count as affordable
    bool equipped = false;        // E
    bool multiEquip = false;      // M
    bool progressReward = false;  // P
    bool randomUnlock = false;    // R
};

// What the button shows for a state.
struct ShopItemLook {
    bool mainInteractable = false;
    bool videoButtonShown = false;
    bool priceShown = false;
    bool lockShown = false;
    std::string_view animation;
    friend bool operator==(const ShopItemLook&, const ShopItemLook&) = default;
};

ShopItemLook LookFor(const ShopItemState& state);

// "$1,500" for 1500: a dollar sign and the number with thousands separators.
std::string FormatShopPrice(std::int64_t price);

// One item button of the shop page: the item's icon, price, lock overlay, progress-reward text
// and rewarded-video button, and its state as a named animation. A press equips an owned item,
// unlocks a video item after the rewarded video, or buys a coin item when the bank takes the
// price. Refreshes when enabled, at every balance change and at every equip. Main thread.
class ObjectCustomisationUIItem final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ObjectCustomisationUIItem, "ObjectCustomisationUIItem")
public:
    static constexpr const char* ANIM_EQUIPPED = "Equipped";
    static constexpr const char* ANIM_EQUIP = "Equip";
    static constexpr const char* ANIM_PURCHASE = "Purchase";
    static constexpr const char* ANIM_RVLOCKED = "RVLocked";
    static constexpr const char* ANIM_CANTAFFORD = "CantAfford";
    static constexpr const char* ANIM_PROGRESSREWARD = "ProgressReward";
    static constexpr const char* ANIM_HIGHLIGHTEDAVAILABLE = "HighlightedAvailable";
    static constexpr const char* ANIM_RANDOM_SELECTION_PICK_HINT = "RandomSelectionPickHint";
    static constexpr const char* ANIM_RANDOM_SELECTION_PICKED = "RandomSelectionPicked";

    ObjectCustomisationUIItem() = default;
    // The template's wiring; the copy shows no item yet.
    ObjectCustomisationUIItem(const ObjectCustomisationUIItem& other);
    static void Reflect(engine::TypeBuilder<ObjectCustomisationUIItem>& t);

    void Config(QvGameplay::ItemPtr item);
    void Config();
    virtual void UpdateButton();
    void OnButtonPressed();
    void PlayRandomSelectionPickHint(std::function<void()> callback);
    void PlayRandomSelectionPicked(std::function<void()> callback);

    const QvGameplay::ItemPtr& CustomisationItemData() const { return m_customisationItemData; }
    AnimatorHelper* Animator() const { return m_animator.Get(); }
    engine::Button* MainButton() const { return m_mainButton.Get(); }
    engine::Button* VideoRewardButton() const { return m_videoRewardButton.Get(); }
    engine::Text* PriceText() const { return m_price.Get(); }
    engine::Text* LockedText() const { return m_lockedText.Get(); }
    // The state animation last asked for.
    const std::string& ShownState() const { return m_shownState; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ShopItemState ReadState() const;
    void MakeEffect() const;
    void Play(const std::string& state, std::function<void()> callback = {});
    static void Show(engine::Component* part, bool shown);

    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Image> m_lockedImage;
    std::string m_unlockTextKey;
    engine::Ref<engine::Text> m_lockedText;
    engine::Ref<engine::Text> m_price;
    engine::Ref<engine::Button> m_mainButton;
    engine::Ref<engine::Button> m_videoRewardButton;
    engine::Ref<AnimatorHelper> m_animator;
    engine::AssetRef<engine::GameObject> m_vfx;
    engine::Ref<engine::GameObject> m_vfxParent;
    std::string m_priceFormat;

    QvGameplay::ItemPtr m_customisationItemData;
    std::string m_clientId;
    QvGameplay::CategoryPtr m_upgradeCategory;
    std::string m_shownState;
    QvCore::Events::Subscription m_moneyChanged;
    QvCore::Events::Subscription m_itemEquipped;
};
