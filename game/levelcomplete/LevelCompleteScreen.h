#pragma once

#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/levelcomplete/LevelRating.h"
#include "game/screens/Screen.h"

// The page shown when a level is finished: the fill percentage, one star per tier reached, the
// level and the coins it pays. The first way on chosen pays the coins into the bank at once,
// plays the coin burst from the pressed button and continues COLLECT_DELAY scaled seconds later
// (not at all if the page is gone by then); later choices are ignored. The level's progress is
// already counted when the page shows, so quitting on the page pays the coins too; every payment
// is saved at once, so a crash afterwards loses nothing finished. Main thread.
class LevelCompleteScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(LevelCompleteScreen, "LevelCompleteScreen")
public:
    static constexpr float COLLECT_DELAY = 2.0f;
    // World units in front of the main camera at which the coin burst starts.
    static constexpr float BURST_DISTANCE = 5.0f;

    using FillSource = std::function<FillCount()>;
    // Where pages read the level's fill zones; empty restores the default: the containers the
    // container manager has put on the shelf (none without a container manager).
    static void SetFillSource(FillSource source);

    LevelCompleteScreen() = default;
    // The template's objects; the copy has worked out nothing yet.
    LevelCompleteScreen(const LevelCompleteScreen& other);

    static void Reflect(engine::TypeBuilder<LevelCompleteScreen>& t);

    // The next-level button: pays, then the game flow resets into the next level.
    void NextLevelPressed();
    // The clean-up button: pays, then the game flow runs the brushing clean-up.
    void CleanUpPressed();
    // Pays and runs finishedCallback after COLLECT_DELAY, once per page.
    void TriggerEndFlow(std::function<void()> finishedCallback);
    // Places the coin burst in front of the main camera at the interface's selected object (the
    // pressed button), at the screen's centre when nothing is selected (where the template put it
    // without a camera), and plays it.
    void PlayMoneyVfx();
    // The game flow resets into the next level at once, paying nothing.
    void ResetGame();

    // The coins of this level, worked out when the page starts.
    int GetMoneyEarned() const { return m_moneyEarned; }
    bool IsLevelCompleteButtonPressed() const { return m_levelCompleteButtonPressed; }
    bool IsPaid() const { return m_paid; }

protected:
    // Fills the labels and stars.
    void Start() override;
    void OnApplicationQuit() override { PayLevelCoins(); }

private:
    static FillCount ReadFill();
    // Pays this level's coins into the bank and saves, once per page.
    void PayLevelCoins();

    engine::Ref<engine::Text> m_accuracyText;
    std::vector<engine::Ref<engine::GameObject>> m_stars;
    engine::Ref<engine::Text> m_moneyEarnedText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::ParticleSystem> m_moneyVfx;
    int m_moneyEarned = 0;
    bool m_levelCompleteButtonPressed = false;
    bool m_paid = false;
};
