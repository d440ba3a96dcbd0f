#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/events/Event.h"
#include "core/ui/AnimatorHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resource/AssetRef.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/Screen.h"
#include "metagame/customisation/ObjectCustomisationData.h"

class ObjectCustomisationCategoryUIItem;
class ObjectCustomisationUIItem;

// The customisation shop page: one tab per category of the shop, the selected category's item
// buttons below, and the random-unlock button, which buys a random locked random-unlock item of
// the category for its current ladder price after a highlight cycling over the candidates. An
// input blocker covers the page for a moment after each item press and during the random
// unlock. It opens on the forced tab, else on the category of the most expensive affordable
// item. Back announces the page's end and runs the completion callback; the page does not pop
// itself. Main thread.
class ObjectCustomisationScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(ObjectCustomisationScreen, "ObjectCustomisationScreen")
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Screens/ObjectCustomisationScreen";
    static constexpr const char* ANIM_RANDOM_BUTTON_IDLE = "RandomButton-Idle";
    static constexpr const char* ANIM_RANDOM_BUTTON_DEACTIVATED = "RandomButton-Deactivated";

    ObjectCustomisationScreen() = default;
    // The template's wiring; the copy has no tabs yet.
    ObjectCustomisationScreen(const ObjectCustomisationScreen& other);
    static void Reflect(engine::TypeBuilder<ObjectCustomisationScreen>& t);

    void SetOnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }
    void OnBackPressed() override;
    void CategoryTabPressed(ObjectCustomisationCategoryUIItem& tab);
    void UnlockRandomPressed();

    const std::vector<engine::Ref<ObjectCustomisationUIItem>>& SpawnedButtons() const {
        return m_spawnedButtons;
    }
    const std::vector<engine::Ref<ObjectCustomisationUIItem>>& RandomUnlockCandidates() const {
        return m_availableRandomUnlockButtons;
    }
    ObjectCustomisationCategoryUIItem* CurrentTab() const;
    std::vector<ObjectCustomisationCategoryUIItem*> Tabs() const;
    bool IsInputBlocked() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SelectTab(ObjectCustomisationCategoryUIItem& tab);
    void ShowPanel(const QvGameplay::CategoryPtr& category);
    void FindRandomUnlockCandidates();
    void RefreshRandomUnlockButton();
    void BlockInput(bool blocked);
    engine::Routine BlockInputForAMoment(float seconds);
    engine::Routine RandomUnlockSequence(std::int32_t moneyValue, int randomIndex);
    void FinishRandomUnlock(engine::Ref<ObjectCustomisationUIItem> picked, std::int32_t moneyValue);

    engine::Ref<engine::GameObject> m_upgradeTabsRoot;
    engine::Ref<engine::GameObject> m_upgradePanelsRoot;
    engine::AssetRef<engine::GameObject> m_tabPrefab;
    engine::AssetRef<engine::GameObject> m_buttonPrefab;
    float m_blockInputForXAfterPressed = 0.75f;
    engine::Ref<engine::GameObject> m_inputBlocker;
    engine::Ref<engine::Text> m_unlockRandomText;
    engine::Ref<engine::Button> m_unlockRandomButton;
    int m_minButtonsAvailable = 0;
    int m_numberLoops = 3;
    float m_delayTime = 0.06f;

    engine::Ref<ObjectCustomisationCategoryUIItem> m_currentSelectedTab;
    std::vector<std::pair<QvGameplay::CategoryPtr, engine::Ref<ObjectCustomisationCategoryUIItem>>>
        m_spawnedTabs;
    std::vector<engine::Ref<ObjectCustomisationUIItem>> m_spawnedButtons;
    std::vector<engine::Ref<ObjectCustomisationUIItem>> m_availableRandomUnlockButtons;
    std::function<void()> m_onComplete;
    engine::Ref<AnimatorHelper> m_unlockRandomAnimatorHelper;
    QvCore::Events::Subscription m_moneyChanged;
    QvCore::Events::Subscription m_buttonPressed;
};
