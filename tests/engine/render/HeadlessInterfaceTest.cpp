#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using HeadlessInterfaceTest = render_test::HeadlessRenderTest;

// Headless frames pay nothing for the interface: no draw lists are built, so a label is never
// rendered into pixels, until someone asks for the lists.
TEST_F(HeadlessInterfaceTest, NullBackEndBuildsNoDrawLists) {
    GetEngine().AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = GetEngine().AddSystem<engine::UiSystem>();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* label =
        engine::GameObject::Create("Label", canvas->GetTransform())->AddComponent<engine::Text>();
    label->SetText("Score");

    Frames(3);
    EXPECT_EQ(label->GetRenderedTexture(), nullptr);

    ui.BuildDrawLists();
    EXPECT_NE(label->GetRenderedTexture(), nullptr);
}

}  // namespace
