/*
 * Checks that opening a page through the screen manager puts the tutorial overlay template on it,
 * complete and hidden, for the first level's game and pouring pages but not in the other cases
 * listed. The fixture's constructor prepares the content, type registry, texts and a root canvas;
 * a test then starts a level, opens a page, steps two frames and looks the overlay up by name.
 * That order matters, because the page is opened against the level state set before it.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/services/PlayerServices.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/pouring/PouringTypes.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/ScreenManager.h"
#include "game/tutorial/TutorialScene.h"
#include "services/localisation/LocalisationTypes.h"

namespace tutorial_test {
namespace {

// Reads every key as "text:" followed by the key.
class KeyEcho final : public QvCore::Services::ITextManager {
public:
    // The prefix shows that a label went through the text manager: a label still holding its bare
    // key would not compare equal.
    std::string Get(const std::string& key) override { return "text:" + key; }
    void SetCurrentLanguage(const std::string&) override {}
};

// The game's pages on a root canvas, the game's tutorial overlay template among the content.
class TutorialOverlayMountTest : public TutorialScene {
protected:
    TutorialOverlayMountTest() {
        namespace fs = std::filesystem;
        const fs::path overlay = "Prefabs/Tutorial";
        fs::create_directories(engine::Resources::GetRootFolder() / overlay);
        // A recursive copy throws when a target file already exists, so the resource root must not
        // hold these files yet. The folders are made first because the copy does not create
        // missing parents.
        fs::copy(engine::LocateResourceRoot() / overlay,
                 engine::Resources::GetRootFolder() / overlay, fs::copy_options::recursive);
        QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
        RegisterMinigamesTypes(engine::TypeRegistry::Global());
        RegisterPouringTypes(engine::TypeRegistry::Global());
        QvCore::Umbrella::InitialiseLocalisationUmbrella(std::make_shared<KeyEcho>());
        GameObject* canvas = GameObject::Create("Canvas");
        engine::RectTransform::Of(*canvas).SetSizeDelta({1080.0f, 1920.0f});
        QvUserInterface::ScreenManager::Instance()->SetRootCanvas(
            canvas->AddComponent<engine::Canvas>());
    }

    // The page opened, and the frame after it.
    static QvUserInterface::Screen* Open(ScreenID page) {
        return GameScreenManager::ReplaceScreen(page);
    }
    // Null stands for no overlay, either because no child has that name or because it lacks the
    // controller, and the mount cases compare against it.
    static FTUEUIController* OverlayOn(const QvUserInterface::Screen& page) {
        engine::Transform* overlay = page.GetTransform()->Find("TutorialOverlay");
        return overlay ? overlay->GetGameObject()->GetComponent<FTUEUIController>() : nullptr;
    }
    static std::string TextOf(const engine::Ref<engine::GameObject>& object) {
        const engine::Text* text =
            object ? object->GetComponentInChildren<engine::Text>() : nullptr;
        // A missing label gives a readable mismatch in the comparison instead of a null
        // dereference.
        return text ? text->GetText() : "(no text)";
    }
};

TEST_F(TutorialOverlayMountTest, TheGamePageCarriesTheOverlayWithEveryHintHidden) {
    StartLevel(0);
    // Starts after the level is set up, so the error count covers opening the page and showing the
    // hints, not the loading.
    engine::ScopedLogCapture log;
    QvUserInterface::Screen* page = Open(ScreenID::GAME_SCREEN);
    Frames(2);
    FTUEUIController* overlay = OverlayOn(*page);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(page->GetTransform()->GetChild(page->GetTransform()->GetChildCount() - 1),
              overlay->GetTransform())
        << "drawn over the page";
    EXPECT_EQ(engine::RectTransform::Find(*overlay->GetGameObject())->GetSize(),
              engine::RectTransform::Find(*page->GetGameObject())->GetSize());

    for (const auto& element :
         {overlay->m_uiPourerSelectTransform, overlay->m_swipeControlsTransform,
          overlay->m_holdPourerTransform, overlay->m_handTransform, overlay->m_fitsHereTransform}) {
        ASSERT_TRUE(element);
        EXPECT_FALSE(Shown(element)) << element->GetGameObject()->GetName();
        // Anchored positions are relative to the parent, so an element nested deeper could appear
        // shifted from the point worked out on the overlay.
        EXPECT_EQ(element->GetTransform()->GetParent(), overlay->GetTransform())
            << element->GetGameObject()->GetName() << " is placed relative to the overlay";
    }
    const std::vector<engine::Ref<engine::GameObject>> hints{
        overlay->m_tapToContinueTextGO, overlay->m_tapAndDragToPourTextGO,
        overlay->m_releaseWhenFullTextGO, overlay->m_dragIntoPlaceTextGO, overlay->m_scrollFTUE};
    for (const auto& hint : hints) {
        ASSERT_TRUE(hint);
        EXPECT_FALSE(Shown(hint)) << hint->GetName();
        hint->SetActive(true);  // texts are looked up when first shown
    }
    EXPECT_EQ(TextOf(overlay->m_tapToContinueTextGO), "text:Tutorial.TapToContinue");
    EXPECT_EQ(TextOf(overlay->m_tapAndDragToPourTextGO), "text:Tutorial.TapAndDragToPour");
    EXPECT_EQ(TextOf(overlay->m_releaseWhenFullTextGO), "text:Tutorial.ReleaseWhenFull");
    EXPECT_EQ(TextOf(overlay->m_dragIntoPlaceTextGO), "text:Tutorial.DragIntoPlace");
    const engine::Transform* scrollText = overlay->m_scrollFTUE->GetTransform()->Find("Text");
    ASSERT_NE(scrollText, nullptr);
    EXPECT_EQ(TextOf(scrollText->GetGameObject()), "text:Tutorial.ScrollForItem");
    for (const auto& hint : hints) {
        hint->SetActive(false);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    BringIn();
    EXPECT_TRUE(Shown(overlay->m_fitsHereTransform)) << "the template's overlay works";
}

struct MountCase {
    const char* name;
    // Passed to StartLevel, where the tutorial decides whether it runs.
    int levelAtPlayStart;
    // Written to the record afterwards without deciding again, so the two can disagree.
    int levelNow;
    ScreenID page;
    bool overlay;
};

class OverlayMountTest : public TutorialOverlayMountTest,
                         public testing::WithParamInterface<MountCase> {};

TEST_P(OverlayMountTest, OnlyTheFirstLevelsGamePagesGetTheOverlay) {
    StartLevel(GetParam().levelAtPlayStart);
    record->level = GetParam().levelNow;
    QvUserInterface::Screen* page = Open(GetParam().page);
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_EQ(OverlayOn(*page) != nullptr, GetParam().overlay);
    // Searches the scene as well, so an overlay mounted somewhere other than on the page is
    // noticed too.
    EXPECT_EQ(engine::FindObjectOfType<FTUEUIController>() != nullptr, GetParam().overlay);
}

// LoadingTheSecondLevel is the one case whose two levels differ: the tutorial was decided at level
// 0 but the record already says 1, and no overlay may appear. The case names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Pages, OverlayMountTest,
    testing::Values(MountCase{"FirstLevelGamePage", 0, 0, ScreenID::GAME_SCREEN, true},
                    MountCase{"FirstLevelPouringPage", 0, 0, ScreenID::POURING, true},
                    MountCase{"FirstLevelStartPage", 0, 0, ScreenID::START_SCREEN, false},
                    MountCase{"SecondLevelGamePage", 1, 1, ScreenID::GAME_SCREEN, false},
                    MountCase{"LoadingTheSecondLevel", 0, 1, ScreenID::GAME_SCREEN, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tutorial_test
