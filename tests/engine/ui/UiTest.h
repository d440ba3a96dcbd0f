#pragma once

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace ui_test {

// An engine with scripted input and the interface on a 1000 x 2000 screen.
class UiTest : public testing_support::EngineTest {
protected:
    static constexpr int kScreenWidth = 1000;
    static constexpr int kScreenHeight = 2000;

    UiTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        ui = &GetEngine().AddSystem<engine::UiSystem>();
        script->SetScreen(1, kScreenWidth, kScreenHeight, 0.0f);
        Frames(1);
    }

    // A root canvas with a constant pixel size (one unit is one pixel).
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An image of the given size centred at a point of its parent (anchors and pivot centred).
    engine::Image* MakeImage(const std::string& name, engine::Component* parent,
                             engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
        engine::Image* image = object->AddComponent<engine::Image>();
        engine::RectTransform& rect = image->GetRectTransform();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return image;
    }

    engine::ScriptedInputSource* script;
    engine::UiSystem* ui;
};

}  // namespace ui_test
