/*
 * Runs a mini-game with no game flow around it and checks that it then provides its own canvas,
 * shows its page and pushes the stage-complete page when won. The fixture writes small page
 * templates and the mini-game's data, and StartMinigame loads the mini-game and runs one frame.
 * The results are read from the screen stack, the log of waking pages and the haptics recorder.
 * The wake log pointer and the umbrella are shared between tests, so the constructor sets them and
 * TearDown clears them.
 */
#include "game/minigames/Minigame.h"

#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/MinigameButtons.h"
#include "game/minigames/MinigameContent.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ScreensTypes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using minigame_test::HapticsRecorder;
using minigame_test::WakeProbe;
using QvCore::Services::HapticType;
using testing::ElementsAre;

// A mini-game scene played on its own: no game flow, only the screen stack with the start,
// stage-complete and pouring pages, and a mini-game whose data shows the pouring page.
class StandAloneMinigameTest : public testing_support::EngineTest {
protected:
    StandAloneMinigameTest() {
        GetEngine().AddSystem<engine::InputSystem>(nullptr);
        GetEngine().AddSystem<engine::UiSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterScreensTypes(types);
        RegisterMinigamesTypes(types);
        types.Register<WakeProbe>();
        using minigame_test::PageJson;
        using minigame_test::WriteFile;
        WriteFile(folder / "Prefabs/Screens/StartScreen.prefab.json", PageJson("Start"));
        WriteFile(folder / "Prefabs/Screens/StageCompleteScreen.prefab.json",
                  PageJson("StageComplete"));
        WriteFile(folder / "Prefabs/Screens/PouringScreen.prefab.json", PageJson("Pouring", true));
        WriteFile(folder / "Configs/Minigames/Pouring.asset.json", minigame_test::kPouringData);
        WriteFile(folder / "Prefabs/Minigame.prefab.json",
                  R"({"name": "Minigame", "components": [{"type": "Game.SelectContainerMinigame",
                      "m_minigameData": "Configs/Minigames/Pouring"}]})");
        engine::Resources::SetRootFolder(folder.Path());
        // Set before any page is loaded, or the first Awake entries would be missing from the log.
        WakeProbe::s_log = &woke;
        // The reset has to come before the recorder is registered; the other way round it would
        // drop the recorder again.
        QvCore::Umbrella::Reset();
        haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
    }

    void TearDown() override {
        EngineTest::TearDown();
        // The pointer is static but `woke` belongs to this fixture, so it is cleared before the
        // vector is destroyed. Otherwise a probe in a later test could write to freed memory.
        WakeProbe::s_log = nullptr;
        QvCore::Umbrella::Reset();
    }

    // Loads the mini-game's template and runs its first frame.
    Minigame* StartMinigame() {
        engine::GameObject* object = engine::Resources::Instantiate("Prefabs/Minigame");
        Frames(1);
        // The template holds a SelectContainerMinigame, which is found here through its base type.
        return object->GetComponent<Minigame>();
    }

    static std::vector<std::string> Pages() {
        std::vector<std::string> names;
        for (const auto& page : QvUserInterface::ScreenManager::Instance()->GetScreenStack()) {
            // An empty entry is listed as "gone" instead of being dereferenced, so the comparison
            // fails with a readable list.
            names.push_back(page ? page->GetGameObject()->GetName() : "gone");
        }
        return names;
    }

    testing_support::TempFolder folder;
    std::vector<std::string> woke;
    HapticsRecorder* haptics = nullptr;
};

TEST_F(StandAloneMinigameTest, ShowsTheStartPageOnItsOwnCanvasThenItsOwnPage) {
    const Minigame* minigame = StartMinigame();
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetMinigameType(), MinigameType::POURING);
    // Both pages wake, the start page first, yet only the second is left on the stack: the
    // mini-game's page replaces the start page and does not cover it.
    EXPECT_THAT(woke, ElementsAre("Start.Awake", "Pouring.Awake"));
    EXPECT_THAT(Pages(), ElementsAre("Pouring"));

    engine::GameObject* canvas = engine::GameObject::Find(Minigame::TEST_CANVAS_NAME);
    ASSERT_NE(canvas, nullptr);
    // A canvas that merely exists is not enough; the screen manager must hold this very one for
    // its pages.
    EXPECT_EQ(QvUserInterface::ScreenManager::Instance()->GetCanvas(),
              canvas->GetComponent<engine::Canvas>());
}

TEST_F(StandAloneMinigameTest, WinActionsPushTheStageCompletePageOnlyOnce) {
    Minigame* minigame = StartMinigame();
    minigame->WinActions();
    // No frame runs between the two calls, so the first must mark the mini-game as completed at
    // once.
    minigame->WinActions();
    Frames(1);
    EXPECT_TRUE(minigame->IsCompleted());
    // The mini-game's page stays on the stack and the new page follows it. A second push would
    // show as a third entry.
    EXPECT_THAT(Pages(), ElementsAre("Pouring", "StageComplete"));
}

TEST_F(StandAloneMinigameTest, TheDoneButtonEndsTheMiniGameWithItsWinActions) {
    const Minigame* minigame = StartMinigame();
    engine::Button* done = minigame_test::FindDoneButton();
    ASSERT_NE(done, nullptr);
    // The click reaches the mini-game through the handler in the page's JSON, whose target is
    // "Pouring/Done". Renaming the page or its button breaks that path unless PageJson changes
    // too.
    done->OnClick().Invoke();
    done->OnClick().Invoke();
    Frames(1);
    EXPECT_TRUE(minigame->IsCompleted());
    EXPECT_THAT(Pages(), ElementsAre("Pouring", "StageComplete"));
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 2) << "every press is felt";
}

TEST_F(StandAloneMinigameTest, WithoutDataTheMiniGameSaysSoAndShowsNoPage) {
    // Replaces the fixture's template before StartMinigame loads it. The component is the same but
    // has no m_minigameData.
    minigame_test::WriteFile(folder / "Prefabs/Minigame.prefab.json",
                             R"({"components": [{"type": "Game.SelectContainerMinigame"}]})");
    // The capture must be open before the mini-game starts, because the error is logged during the
    // start.
    engine::ScopedLogCapture log;
    const Minigame* minigame = StartMinigame();
    // With no data to name a type, the mini-game reports SELECT_CONTAINER. The start page does not
    // depend on the data, so it is shown and nothing replaces it.
    EXPECT_EQ(minigame->GetMinigameType(), MinigameType::SELECT_CONTAINER);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no data"));
    EXPECT_THAT(Pages(), ElementsAre("Start"));
}

}  // namespace
