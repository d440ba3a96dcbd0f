/*
 * Plays a level to its end in the game flow and checks the level-complete page: its texts, stars
 * and coins, the payment on the first choice, and the delayed restart. The fixture puts the
 * shipped page template and a small config into the test's resource folder, and FinishLevel hands
 * each test the started page. Tests steer the result through the fill count, which has to be set
 * before the level is finished. The trace records game events and saves in order, so tests clear
 * it before the step they measure.
 */
#include "game/levelcomplete/LevelCompleteScreen.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "core/CoreTest.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameFlowFixture.h"
#include "game/levelcomplete/LevelCompleteTypes.h"
#include "game/screens/GameScreenManager.h"
#include "metagame/bank/BaseBank.h"
#include "support/SourcePath.h"

namespace {

using QvGameplay::BaseBank;
using testing::ElementsAre;

// Returns an empty string when the file cannot be opened, so a wrong path shows up only later,
// when the page is built from the copied template.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Texts by key for the localised run.
class Texts final : public QvCore::Services::ITextManager {
public:
    // Throws std::out_of_range for a key the test did not set, so a label asking for another key
    // cannot pass unnoticed.
    std::string Get(const std::string& key) override { return texts.at(key); }
    void SetCurrentLanguage(const std::string&) override {}
    std::map<std::string, std::string> texts;
};

// The game flow of the main scene with the shipped level-complete template, three star tiers,
// the bank's save values in memory and the level's fill zones as a test sets them.
class LevelCompleteScreenTest : public flow_test::GameFlowFixture {
protected:
    LevelCompleteScreenTest() {
        RegisterLevelCompleteTypes(engine::TypeRegistry::Global());
        // Four parent steps lead from this source file through levelcomplete, game and tests to
        // the project root.
        const std::filesystem::path shipped =
            testing_support::SourcePath(__FILE__)
                .parent_path()
                .parent_path()
                .parent_path()
                .parent_path() /
            "resources/Prefabs/Screens/LevelCompleteScreen.prefab.json";
        WriteFile("Prefabs/Screens/LevelCompleteScreen.prefab.json", ReadFile(shipped));
        // With these values a level that leaves index 1 pays 100 + 50 x 0 = 100 coins, and one
        // that leaves index 5 pays 100 + 50 x 4 = 300.
        WriteFile("Configs/ConfigParams.asset.json", R"({"type": "ConfigParams",
            "economy": {"baseEarnings": 100, "earningsModifier": 50},
            "levelCompleteSettings": {"tiers": [0.6, 0.75, 0.95]}})");
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        // The source reads the fixture's field when it is called, not now, so a test can still
        // change the count before it finishes the level.
        LevelCompleteScreen::SetFillSource([this] { return fill; });
    }
    void TearDown() override {
        GameFlowFixture::TearDown();
        // The source is static and captures this fixture, so it must not outlive the test.
        LevelCompleteScreen::SetFillSource({});
    }

    void WriteFile(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Plays the level at `levelIndex` until it is finished; the page has started.
    LevelCompleteScreen* FinishLevel(int levelIndex = 0) {
        // The index is set before the main scene starts, so that the scene comes up with this
        // level.
        Progress().OverrideLevel(levelIndex);
        GameManager* game = StartMainScene();
        EXPECT_TRUE(RunUntil("Containers.TriggerNext"));
        // Called only once the containers are running; the frame after it lets the page start and
        // fill its labels.
        game->LevelComplete();
        Frames(1);
        auto* page = dynamic_cast<LevelCompleteScreen*>(
            QvUserInterface::ScreenManager::Instance()->GetCurrentScreen());
        // Null when another page is current. The expectation only records the failure and the null
        // is still returned, which is why tests assert on the page before using it.
        EXPECT_NE(page, nullptr);
        return page;
    }

    static std::string TextOf(LevelCompleteScreen& page, const std::string& path) {
        return page.GetTransform()
            ->Find(path)
            ->GetGameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    // Gives the stars from left to right by their own active flag, so a hidden parent does not
    // change the answer.
    static std::vector<bool> Stars(LevelCompleteScreen& page) {
        std::vector<bool> shown;
        for (const char* star : {"Panel/Stars/Star1", "Panel/Stars/Star2", "Panel/Stars/Star3"}) {
            shown.push_back(page.GetTransform()->Find(star)->GetGameObject()->IsActiveSelf());
        }
        return shown;
    }
    // Calls the button's click handler directly, with a default event, instead of sending pointer
    // input through the UI system.
    static void PressNext(LevelCompleteScreen& page) {
        engine::PointerEventData press;
        page.GetTransform()
            ->Find("Panel/NextButton")
            ->GetGameObject()
            ->GetComponent<engine::Button>()
            ->OnPointerClick(press);
    }
    // Instance() can make a new bank when none is left, so tests that have quit the engine read
    // the saved balance instead.
    static std::int64_t Balance() { return BaseBank::Instance()->Money(); }
    // The bank's balance in the save data, also once the bank is gone.
    static std::int64_t SavedBalance() {
        return Vorlane::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 0, {});
    }
    double Now() const { return engine::Time::ScaledTimeAsDouble(); }

    // What a test needs to check the burst: the camera to project with, the burst's world
    // position, and the button's rectangle to compare with screen coordinates.
    struct Burst {
        const engine::Camera* camera = nullptr;
        engine::Vector3 position{};
        engine::Rect button{};
    };
    // Finishes a level under a main camera, selects the next button or nothing, presses it: where
    // the coin burst was put.
    Burst PressNextWithSelection(bool selectButton) {
        // The UI system and the tagged main camera are in place before the page exists, as the
        // burst is placed with the help of both.
        engine::EventSystem& events = GetEngine().AddSystem<engine::UiSystem>().GetEventSystem();
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->GetGameObject()->SetTag("MainCamera");
        LevelCompleteScreen* page = FinishLevel(0);
        engine::GameObject* next = page->GetTransform()->Find("Panel/NextButton")->GetGameObject();
        // Selected just before the press, because the selection at that moment decides where the
        // burst goes.
        events.SetSelectedGameObject(selectButton ? next : nullptr);
        PressNext(*page);
        return {camera, page->GetTransform()->Find("MoneyVfx")->GetPosition(),
                engine::RectTransform::Find(*next)->GetWorldRect()};
    }

    // The save data gets the trace, so each save appears there in order with the game's events.
    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>(&trace);
    // 3 of 5 is exactly the first tier of 0.6, the edge at which a star is earned.
    FillCount fill{3, 5};
};

TEST_F(LevelCompleteScreenTest, ThePageShowsThePercentageTheStarsReachedTheLevelAndItsCoins) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, "Panel/AccuracyText"), "60%") << "3 of 5 zones";
    EXPECT_THAT(Stars(*page), ElementsAre(true, false, false)) << "0.6 reaches the first tier";
    for (const char* slot : {"Panel/Stars/Slot1", "Panel/Stars/Slot2", "Panel/Stars/Slot3"}) {
        EXPECT_TRUE(page->GetTransform()->Find(slot)->GetGameObject()->IsActiveSelf())
            << slot << ": every star has its empty slot showing";
    }
    EXPECT_EQ(TextOf(*page, "Panel/LevelText"), "Level 1")
        << "the level index read after the stage was completed";
    EXPECT_EQ(page->GetMoneyEarned(), 100);
    EXPECT_EQ(TextOf(*page, "Panel/MoneyEarnedText"), "100");
    EXPECT_EQ(Balance(), 0) << "nothing is paid before a choice";
}

// Started at index 4, the level leaves index 5 behind: the coins use 5, while the label names the
// level just played. 19 of 20 is 0.95, exactly the last tier.
TEST_F(LevelCompleteScreenTest, TheLevelWhoseCompletionLeavesIndexFivePaysThreeHundred) {
    fill = {19, 20};
    LevelCompleteScreen* page = FinishLevel(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMoneyEarned(), 300);
    EXPECT_EQ(TextOf(*page, "Panel/LevelText"), "Level 5");
    EXPECT_EQ(TextOf(*page, "Panel/AccuracyText"), "95%");
    EXPECT_THAT(Stars(*page), ElementsAre(true, true, true));
}

TEST_F(LevelCompleteScreenTest, WithLocalisationTheLabelsUseTheLevelCompleteTexts) {
    auto texts = std::make_shared<Texts>();
    // The space before the percent sign differs from the plain "60%", so the result proves that
    // the localised template was used.
    texts->texts = {{"LevelComplete.Accuracy", "{0} %"}, {"LevelComplete.Level", "Level {0}"}};
    QvCore::Umbrella::InitialiseLocalisationUmbrella(texts);
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(*page, "Panel/AccuracyText"), "60 %");
}

TEST_F(LevelCompleteScreenTest, TheNextLevelButtonPaysAtOnceAndTheGameResetsTwoSecondsLater) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    // Drops the events of starting and finishing the level, so the counts below cover only what
    // follows the press.
    trace.Clear();
    PressNext(*page);
    const double pressed = Now();
    EXPECT_EQ(Balance(), 100) << "paid at the press";
    EXPECT_TRUE(page->GetTransform()
                    ->Find("MoneyVfx")
                    ->GetGameObject()
                    ->GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());

    // A frame is 0.125 s here: 15 frames make 1.875 s, and the sixteenth reaches the two seconds
    // of the delay.
    Frames(15);
    EXPECT_EQ(trace.Count("RestartedGame"), 0) << "1.875 s after the press";
    Frames(1);
    ASSERT_EQ(trace.Count("RestartedGame"), 1);
    // Exact equality works because 0.125 has an exact binary form and adds up without rounding.
    EXPECT_DOUBLE_EQ(TimeOf("RestartedGame") - pressed, LevelCompleteScreen::COLLECT_DELAY);
    const std::vector<std::string> reset = TraceFrom("Items.Reset");
    // Guards the iterator range below, which would run past the end of a shorter trace.
    ASSERT_GE(reset.size(), 3u);
    // Items and containers are reset before the event goes out, so its listeners find the old
    // level already cleared.
    EXPECT_THAT(std::vector<std::string>(reset.begin(), reset.begin() + 3),
                ElementsAre("Items.Reset", "Containers.Reset", "RestartedGame"));
    ASSERT_TRUE(RunUntil("GameStarted"));
    EXPECT_EQ(Pages(), "Game") << "the next level is playing";
    EXPECT_EQ(trace.Count("Scene.LevelB.Loaded"), 1);
    EXPECT_EQ(Balance(), 100);
}

TEST_F(LevelCompleteScreenTest, ThePaymentIsSavedAtOnceAndAQuitAfterItPaysNothingMore) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    trace.Clear();
    PressNext(*page);
    // The save must come from the press itself, as no frame has run since.
    EXPECT_EQ(trace.Count("SaveDataManager.Save"), 1) << "a crash after the payment keeps it";
    GetEngine().Quit();
    EXPECT_EQ(SavedBalance(), 100);
    // Still one save: the quit finds the coins already paid and neither pays nor saves again.
    EXPECT_EQ(trace.Count("SaveDataManager.Save"), 1);
}

TEST_F(LevelCompleteScreenTest, QuittingOnThePageBeforeAnyChoicePaysAndSaves) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Balance(), 0) << "the bank is there, as in the main scene";
    trace.Clear();
    GetEngine().Quit();
    EXPECT_EQ(SavedBalance(), 100) << "the level's progress is counted: its coins are paid too";
    EXPECT_EQ(trace.Count("SaveDataManager.Save"), 1);
}

TEST_F(LevelCompleteScreenTest, TheCoinBurstStartsAtThePressedButton) {
    const Burst burst = PressNextWithSelection(true);
    // Projected back to the screen, the burst must lie within one pixel of the button's centre,
    // and z is its distance in front of the camera.
    const engine::Vector3 onScreen = burst.camera->WorldToScreenPoint(burst.position);
    EXPECT_NEAR(onScreen.x, burst.button.x + burst.button.width * 0.5f, 1.0f);
    EXPECT_NEAR(onScreen.y, burst.button.y + burst.button.height * 0.5f, 1.0f);
    EXPECT_NEAR(onScreen.z, LevelCompleteScreen::BURST_DISTANCE, 1e-3f);
}

TEST_F(LevelCompleteScreenTest, WithNothingSelectedTheCoinBurstStartsAtTheScreensCentre) {
    const Burst burst = PressNextWithSelection(false);
    // Viewport coordinates run from 0 to 1, so the centre is 0.5 on both axes whatever the
    // screen's size.
    const engine::Vector3 inView = burst.camera->WorldToViewportPoint(burst.position);
    EXPECT_NEAR(inView.x, 0.5f, 1e-3f);
    EXPECT_NEAR(inView.y, 0.5f, 1e-3f);
    EXPECT_NEAR(inView.z, LevelCompleteScreen::BURST_DISTANCE, 1e-3f);
}

TEST_F(LevelCompleteScreenTest, OnlyTheFirstChoiceIsPaidAndContinued) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    trace.Clear();
    PressNext(*page);
    // The second press and the clean-up choice both come before the delay has passed, while the
    // first choice is still pending.
    PressNext(*page);
    page->CleanUpPressed();
    EXPECT_EQ(Balance(), 100);
    EXPECT_TRUE(page->IsLevelCompleteButtonPressed());

    ASSERT_TRUE(RunUntil("GameStarted"));
    EXPECT_EQ(trace.Count("RestartedGame"), 1);
    EXPECT_EQ(trace.Count("Scene.Brushing.Loaded"), 0) << "the clean-up was not the first choice";
    EXPECT_EQ(Balance(), 100);
}

TEST_F(LevelCompleteScreenTest, APageRemovedBeforeTheDelayDoesNotContinue) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    PressNext(*page);
    // Replaces the page while its restart is pending. The 24 frames are 3 s, well past the delay,
    // so a restart that survived the page would be in the trace.
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN);
    Frames(24);
    EXPECT_EQ(trace.Count("RestartedGame"), 0);
    EXPECT_EQ(Balance(), 100) << "the coins stay paid";
}

TEST_F(LevelCompleteScreenTest, ResetGameContinuesAtOnceWithoutPaying) {
    LevelCompleteScreen* page = FinishLevel(0);
    ASSERT_NE(page, nullptr);
    page->ResetGame();
    // No frame runs between the call and this check, so the restart is immediate and skips the
    // collect delay.
    EXPECT_EQ(trace.Count("RestartedGame"), 1);
    EXPECT_EQ(Balance(), 0);
}

}  // namespace
