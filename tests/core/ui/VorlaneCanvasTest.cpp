/*
 * Checks how a VorlaneCanvas takes over as the framework's current canvas and how it insets a
 * panel by the screen's safe area. The fixture builds everything under an inactive root, so a test
 * can set the component's flags first, then activate the root and run a frame. The safe-area test
 * simulates an area through the engine's UI system and then calls UpdateSafeArea itself.
 */
#include "core/ui/VorlaneCanvas.h"

#include "core/events/CoreEvents.h"
#include "core/ui/UiFixture.h"
#include "engine/ui/RectTransform.h"

namespace {

using QvCore::UI::VorlaneCanvas;

// A root canvas with a full-screen panel on a 1080 x 1920 screen.
class VorlaneCanvasTest : public core_test::UiTest {
protected:
    VorlaneCanvasTest() {
        engine::GameObject* root = engine::GameObject::Create("MainCanvas");
        // The root goes inactive before it gets any component, so VorlaneCanvas wakes only when a
        // test activates it, with m_canvas and m_rect already set.
        root->SetActive(false);
        m_mainCanvas = root->AddComponent<engine::Canvas>();
        engine::GameObject* panel = engine::GameObject::Create("Panel", root->GetTransform());
        m_panel = &engine::RectTransform::Of(*panel);
        m_vorlaneCanvas = root->AddComponent<VorlaneCanvas>();
        m_vorlaneCanvas->m_canvas = m_mainCanvas;
        m_vorlaneCanvas->m_rect = m_panel;
    }

    void SimulateSafeArea(const engine::Rect& area) {
        GetEngine().GetSystem<engine::UiSystem>()->SimulateSafeArea(area);
    }

    engine::Canvas* m_mainCanvas;
    engine::RectTransform* m_panel;
    VorlaneCanvas* m_vorlaneCanvas;
};

TEST_F(VorlaneCanvasTest, AnOverridingCanvasBecomesTheCurrentOneBeforeItsFirstFrame) {
    int changes = 0;
    QvCore::Events::Event<>& changed = QvCore::Events::CoreEvents::OnCanvasChanged();
    QvCore::Events::ScopedSubscription counting(changed,
                                                changed.Subscribe([&changes] { ++changes; }));
    m_vorlaneCanvas->m_overrideCanvas = true;
    m_vorlaneCanvas->GetGameObject()->SetActive(true);
    // Activation alone announces nothing; the change is raised once, within the first frame.
    EXPECT_EQ(changes, 0);
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(QvCore::Umbrella::Core().GetCanvas(), m_mainCanvas);
}

TEST_F(VorlaneCanvasTest, ACanvasThatDoesNotOverrideLeavesTheCurrentOne) {
    m_vorlaneCanvas->GetGameObject()->SetActive(true);
    Frames(1);
    // This m_canvas is inherited from the base fixture and differs from m_mainCanvas.
    EXPECT_EQ(QvCore::Umbrella::Core().GetCanvas(), m_canvas);
}

TEST_F(VorlaneCanvasTest, TheSafeAreaMovesTheEnabledEdgesIn) {
    struct Case {
        const char* name;
        engine::Rect safeArea;
        bool useBottom;
        bool useTop;
        engine::Vector2 offsetMin;
        engine::Vector2 offsetMax;
    };
    // A notch of 96 px at the top and 48 px at the bottom of the 1920 px screen.
    const engine::Rect notched{0, 48, 1080, 1776};
    m_vorlaneCanvas->GetGameObject()->SetActive(true);
    Frames(1);
    // The notched area ends at 48 + 1776 = 1824, which leaves 1920 - 1824 = 96 at the top, so
    // offsetMax.y is -96.
    const Case cases[] = {
        {"no notch", {0, 0, 1080, 1920}, true, true, {0, 0}, {0, 0}},
        {"notch", notched, true, true, {0, 48}, {0, -96}},
        {"top only", notched, false, true, {0, 0}, {0, -96}},
        {"bottom only", notched, true, false, {0, 48}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the offsets stops one case's inset from showing up on an edge the next case has
        // disabled.
        m_panel->SetOffsetMin({0, 0});
        m_panel->SetOffsetMax({0, 0});
        SimulateSafeArea(c.safeArea);
        m_vorlaneCanvas->m_useBottomSafeArea = c.useBottom;
        m_vorlaneCanvas->m_useTopSafeArea = c.useTop;
        m_vorlaneCanvas->UpdateSafeArea();
        EXPECT_EQ(m_panel->GetAnchorMin(), engine::Vector2(0, 0));
        EXPECT_EQ(m_panel->GetAnchorMax(), engine::Vector2(1, 1));
        EXPECT_NEAR(m_panel->GetOffsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(m_panel->GetOffsetMax().y, c.offsetMax.y, 1e-3f);
    }
}

}  // namespace
