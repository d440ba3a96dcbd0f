#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/ui/PopUpBase.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTexture.h"

namespace QvGameplay {

class PrizeBoxCell;
class PrizeBoxKeyCell;

// The prize box: nine chests opened one key each (three keys, refilled at most twice); a chest
// holds a coin prize of this visit or, once a visit, the cosmetics kit's next cosmetic. Closing
// pays the coins into the bank, unlocks the cosmetic and moves the counters on, once; after the
// third set of keys it closes by itself. The back button does not close it. Main thread.
class PopUpPrizeBox final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpPrizeBox, "QvGameplay.PopUpPrizeBox")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpPrizeBox";
    static constexpr const char* PRIZE_BOX_DESCRIPTION = "prize_box";
    static constexpr int MAX_REWARD_VIDEOS = 2;
    static constexpr int NUMBER_OF_CELLS = 9;
    static constexpr int NUMBER_OF_KEYS = 3;
    static constexpr int MAX_CELLS_CAN_UNLOCK = 9;
    static constexpr float TIME_BETWEEN_WIGGLES = 2.5f;
    static constexpr float CLOSE_DELAY = 2.0f;
    static constexpr const char* ANIM_DOUBLEBUTTON_INTRO = "DoubleButton-Intro";
    // The value of the chest holding the cosmetic.
    static constexpr std::int64_t COSMETIC_VALUE = -1;

    using ClosedEvent = QvCore::Events::Event<bool, std::int64_t>;
    // Raised as a box goes: whether a cosmetic was won, and the coins won.
    static ClosedEvent& PopUpClosed();
    static bool IsShowing() { return s_isShowing; }

    PopUpPrizeBox() = default;
    PopUpPrizeBox(const PopUpPrizeBox& other);
    static void Reflect(engine::TypeBuilder<PopUpPrizeBox>& t);

    void Config(std::vector<std::int64_t> unlocks);
    void OnClosePrizePopUpPressed();
    void OnMoreKeysPressed();
    void OnAdFailed();
    // A key is left, fewer than nine chests are open and the box is not closing.
    bool CanOpenMore() const;
    void SetUnlockID(const std::string& clientID) { m_clientIDOfUnlock = clientID; }
    void AddToPrizeMoney(std::int64_t money);
    bool AllowHardBackButtonPress() const override { return false; }

    // For the chests: the next chest's value (COSMETIC_VALUE for the cosmetic); an opening
    // animation starts and ends; a key is used.
    std::int64_t GetNextUnlockValue();
    void OpenAnimStarted() { ++m_cellsWaitingToOpenFinish; }
    void OpenAnimFinished();
    void OpenBox();

    const std::vector<engine::Ref<PrizeBoxCell>>& Cells() const { return m_cells; }
    const std::vector<engine::Ref<PrizeBoxKeyCell>>& Keys() const { return m_keys; }
    std::int64_t PrizeMoney() const { return m_prizeMoney; }
    const std::string& ClientIDOfUnlock() const { return m_clientIDOfUnlock; }

    engine::AssetRef<engine::GameObject> m_cell;
    engine::AssetRef<engine::GameObject> m_key;
    engine::Ref<engine::GameObject> m_cellGrid;
    engine::Ref<engine::GameObject> m_keyGrid;
    engine::Ref<engine::GameObject> m_moreKeys;
    engine::Ref<QvCore::UI::UIAnimator> m_moreKeysAnim;
    engine::Ref<engine::GameObject> m_closeButton;
    engine::Ref<engine::Image> m_bestUnlock;
    engine::UiSpritePtr m_bestFallback;

protected:
    void OnDestroy() override;

private:
    engine::Routine Wiggle();
    engine::Routine DelayFlow(float noThanksSeconds);
    engine::Routine DelayClose();
    void OnAdSuccess();
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    static inline bool s_isShowing = false;

    std::vector<std::int64_t> m_unlocks;
    std::vector<engine::Ref<PrizeBoxCell>> m_cells;
    std::vector<engine::Ref<PrizeBoxKeyCell>> m_keys;
    int m_unlockIndex = 0;
    int m_keyIndex = NUMBER_OF_KEYS - 1;
    int m_numberOfRewardVideosWatched = 0;
    std::string m_clientIDOfUnlock;
    std::int64_t m_prizeMoney = 0;
    int m_cellsWaitingToOpenFinish = 0;
    int m_attempts = 1;
    engine::RoutineHandle m_closeDelay;
    bool m_forceCosmeticApplied = false;
    bool m_configured = false;
    // Set before the payout: the box pays, counts and unlocks once.
    bool m_paidOut = false;
};

}  // namespace QvGameplay
