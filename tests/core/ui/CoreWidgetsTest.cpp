/*
 * Checks two small widgets on the UI fixture. The spinner counts pending requests and switches its
 * own object and a list of extra objects on while the count is above zero. The non-drawing graphic
 * takes part in hit-testing but adds no vertices to the draw lists.
 */
#include <gtest/gtest.h>

#include "core/ui/LoadingSpinnerWidget.h"
#include "core/ui/NonDrawingGraphic.h"
#include "core/ui/UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using QvCore::UI::LoadingSpinnerWidget;
using QvCore::UI::NonDrawingGraphic;

class CoreWidgetsTest : public core_test::UiTest {};

TEST_F(CoreWidgetsTest, TheSpinnerShowsWhileRequestsArePendingAndNeverCountsBelowZero) {
    engine::GameObject* extra = engine::GameObject::Create("Dimmer");
    engine::GameObject* object = engine::GameObject::Create("Spinner");
    // The extra objects are assigned while the spinner's object is inactive, so the list is
    // already complete when the object is activated. The check after that expects both objects to
    // be hidden.
    object->SetActive(false);
    auto* spinner = object->AddComponent<LoadingSpinnerWidget>();
    spinner->m_turnOnObjects = {extra};
    object->SetActive(true);
    auto shown = [&] { return object->IsActiveSelf() && extra->IsActiveSelf(); };
    auto hidden = [&] { return !object->IsActiveSelf() && !extra->IsActiveSelf(); };
    EXPECT_TRUE(hidden()) << "starts hidden";

    spinner->AddRequest();
    spinner->AddRequest();
    EXPECT_TRUE(shown());
    spinner->RemoveRequest();
    EXPECT_TRUE(shown()) << "one request still pending";
    spinner->RemoveRequest();
    EXPECT_TRUE(hidden());
    // A removal with nothing pending leaves the count at 0. If it went to -1, the next AddRequest
    // would only bring it back to 0 and the spinner would stay hidden.
    spinner->RemoveRequest();
    EXPECT_EQ(spinner->GetNumPendingRequests(), 0);
    spinner->AddRequest();
    EXPECT_TRUE(shown()) << "one request after too many removals shows it";
    spinner->AddRequest();
    // Two requests are pending at this point, and Clear drops both at once.
    spinner->Clear();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(spinner->GetNumPendingRequests(), 0);
}

TEST_F(CoreWidgetsTest, ANonDrawingGraphicCatchesTouchesAndDrawsNothing) {
    engine::GameObject* area = engine::GameObject::Create("TouchArea", m_canvas->GetTransform());
    area->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    area->AddComponent<NonDrawingGraphic>();
    Frames(1);

    EXPECT_EQ(engine::EventSystem::Current()->RaycastTop(
                  {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f}),
              area);
    for (const engine::UiDrawList& list : engine::UiSystem::Current()->BuildDrawLists()) {
        EXPECT_TRUE(list.vertices.empty());
    }
}

}  // namespace
