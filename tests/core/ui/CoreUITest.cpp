/*
 * Runs the core UI with the pop-up templates loaded from the resource folder instead of ones built
 * in code. The fixture sets the resource root and registers the types before it points the
 * interface at the info template, and most tests then open a pop-up through the umbrella and pick
 * it up as the last child of the canvas. They check the text, the ways to close, the handling of
 * the canvas, and the sorting orders that decide what is drawn and touched on top.
 */
#include "core/ui/CoreUI.h"

#include <map>

#include "core/events/CoreEvents.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/PopUpInfo.h"
#include "core/ui/UiFixture.h"
#include "core/utils/SortingLayers.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using QvCore::UI::PopUpBase;
using QvCore::UI::PopUpInfo;

// The shipped info pop-up template.
class CoreUITest : public core_test::UiTest {
protected:
    CoreUITest() {
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        // The fixture is built anew for each test, so both registrations run again on the same
        // global registry every time.
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        m_interface->m_prefabInfoPopUp =
            engine::AssetRef<engine::GameObject>("Prefabs/Popups/PopUpInfo");
    }

    // A newly shown pop-up is the canvas's last child, so that is where this looks. The empty
    // canvas is handled first because GetChildCount() - 1 would not be a valid index there.
    PopUpInfo* ShownInfo() {
        auto* canvas = m_canvas->GetTransform();
        return canvas->GetChildCount() == 0 ? nullptr
                                            : canvas->GetChild(canvas->GetChildCount() - 1)
                                                  ->GetGameObject()
                                                  ->GetComponent<PopUpInfo>();
    }
};

TEST_F(CoreUITest, TheInfoPopUpShowsTheOverrideTextAndClosesAfterItsOutro) {
    QvCore::Umbrella::Core().ShowPopUpInfo([this] { m_log.Add("Info.Closed"); }, "No network");
    // Held as an engine::Ref because the pop-up is destroyed during the test, and the last check
    // needs a reference that turns false at that point.
    engine::Ref<PopUpInfo> info = ShownInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_bodyText->GetText(), "No network");
    Frames(20);  // the intro (0.25 s) has played
    EXPECT_EQ(info->GetUIAnimator()->GetCurrentAnim(), PopUpBase::ANIM_INTRO);
    EXPECT_TRUE(info->GetUIAnimator()->HasActiveAnimFinished());

    QvCore::Events::CoreEvents::SendSystemBackPressedEvent();
    // These 5 frames are 0.1 s, so the outro is running and the callback is still waiting. The
    // next 10 bring it to 0.3 s, by which time the outro is over, the callback has run and the
    // object is gone.
    Frames(5);
    EXPECT_EQ(info->GetUIAnimator()->GetCurrentAnim(), PopUpBase::ANIM_OUTRO);
    EXPECT_EQ(m_log.Count("Info.Closed"), 0);
    Frames(10);
    EXPECT_EQ(m_log.Count("Info.Closed"), 1);
    EXPECT_FALSE(info);
}

TEST_F(CoreUITest, TheCloseButtonClosesTheInfoPopUp) {
    QvCore::Umbrella::Core().ShowPopUpInfo([this] { m_log.Add("Info.Closed"); }, "");
    PopUpInfo* info = ShownInfo();
    ASSERT_NE(info, nullptr);
    engine::Transform* button = info->GetTransform()->Find("Panel/CloseButton");
    ASSERT_NE(button, nullptr);
    // Invoking the click event directly skips input and hit-testing, so this checks the link from
    // the button to the pop-up and nothing before it.
    button->GetGameObject()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_TRUE(info->IsClosing());
    // The raw pointer must not be used after these frames, since closing destroys the pop-up.
    Frames(15);
    EXPECT_EQ(m_log.Count("Info.Closed"), 1);
}

TEST_F(CoreUITest, AnEmptyOverrideKeepsTheTemplateText) {
    QvCore::Umbrella::Core().ShowPopUpInfo({}, "");
    ASSERT_NE(ShownInfo(), nullptr);
    EXPECT_EQ(ShownInfo()->m_bodyText->GetText(), "Something went wrong. Please try again.");
}

TEST_F(CoreUITest, WithoutADelegateNothingIsShownAndThereIsNoCanvas) {
    // A separate instance without a delegate. The fixture's canvas belongs to the umbrella's core
    // UI and does not show up here, while the number of active pop-ups is static and would reveal
    // a pop-up made anywhere.
    QvCore::UI::CoreUI coreUI(nullptr);
    coreUI.ShowInfoPopUp({}, "");
    EXPECT_EQ(coreUI.GetCanvas(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(CoreUITest, SettingTheCanvasRaisesTheChangeAndTheCanvasCanOutliveItsScene) {
    int changes = 0;
    QvCore::Events::Event<>& changed = QvCore::Events::CoreEvents::OnCanvasChanged();
    // Declared after the counter that its handler captures by reference, so it is destroyed before
    // the counter.
    QvCore::Events::ScopedSubscription counting(changed,
                                                changed.Subscribe([&changes] { ++changes; }));
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Canvas>();
    QvCore::Umbrella::Core().SetCanvas(other);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(QvCore::Umbrella::Core().GetCanvas(), other);

    QvCore::Umbrella::Core().SetCanvasDontDestroy();
    EXPECT_EQ(other->GetGameObject()->GetScene(), &GetEngine().GetPersistentScene());
}

TEST_F(CoreUITest, ThePopUpIsDrawnAndTouchedAboveTheGamesCanvases) {
    engine::GameObject* game = engine::GameObject::Create("GameCanvas");
    // A full-screen image on a canvas of order 500 competes for the touch at the centre. The
    // pop-up can win only through a canvas of its own that overrides sorting with a higher order.
    game->AddComponent<engine::Canvas>()->SetSortingOrder(500);
    engine::GameObject* cover = engine::GameObject::Create("Cover", game->GetTransform());
    cover->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    cover->AddComponent<engine::Image>();

    QvCore::Umbrella::Core().ShowPopUpInfo({}, "");
    ASSERT_NE(ShownInfo(), nullptr);
    Frames(1);
    const auto* layer = ShownInfo()->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->GetOverrideSorting());
    EXPECT_EQ(layer->GetSortingOrder(), QvCore::Utils::SortingOrderOfLayer("PopUpInfo"));
    const engine::GameObject* hit = engine::EventSystem::Current()->RaycastTop(
        {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f});
    ASSERT_NE(hit, nullptr);
    // Which graphic of the pop-up lies at the centre does not matter, so the test asks for
    // ancestry instead of comparing with one object.
    EXPECT_TRUE(hit->GetTransform()->IsChildOf(ShownInfo()->GetTransform())) << hit->GetName();
}

TEST_F(CoreUITest, EachFrameworkPopUpTemplateDrawsOnItsLayerAndTheSplashOverTheLoadingScreen) {
    struct Case {
        const char* path;
        const char* layer;
    };
    std::map<std::string, int> orders;
    for (const Case& c : {Case{"Prefabs/Popups/PopUpInfo", "PopUpInfo"},
                          Case{"Prefabs/Popups/ForceConnectionPopUp", "PopUpForceConnection"},
                          Case{"Prefabs/Popups/LoadingScreen", "LoadingScreen"},
                          Case{"Prefabs/Popups/SplashScreen", "FakeSplashScreen"}}) {
        // The copies are made straight from the templates without going through CoreUI, so the
        // sorting checked here does not depend on the code that opens pop-ups.
        engine::GameObject* copy = engine::Resources::Instantiate(c.path, m_canvas->GetTransform());
        ASSERT_NE(copy, nullptr) << c.path;
        const auto* canvas = copy->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << c.path;
        EXPECT_TRUE(canvas->GetOverrideSorting()) << c.path;
        EXPECT_EQ(canvas->GetSortingOrder(), QvCore::Utils::SortingOrderOfLayer(c.layer)) << c.path;
        orders[c.layer] = canvas->GetSortingOrder();
    }
    // A failed ASSERT in the loop leaves the test, so all four names are in the map here and
    // operator[] does not insert a 0 for a missing one.
    EXPECT_GT(orders["FakeSplashScreen"], orders["LoadingScreen"]);
    EXPECT_GT(orders["PopUpForceConnection"], orders["PopUpInfo"]);
}

}  // namespace
