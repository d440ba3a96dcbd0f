/*
 * Sets up what the screen stack tests share and gives them helpers to make page templates and read
 * the stack. The constructor adds the input and UI systems, runs a frame, points the resources at
 * a temporary folder and hands a new canvas to the ScreenManager instance. Templates come from
 * memory through Model or from JSON files through WriteTemplate.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace screens_test {

// A 1000 x 2000 screen with a root canvas handed to the screen stack, templates built in code
// and a resource folder of its own.
class ScreenStackFixture : public testing_support::EngineTest {
protected:
    ScreenStackFixture() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The screen size is set before the source is moved into the input system, as the local
        // pointer is empty afterwards.
        source->SetScreen(1, 1000, 2000, 0.0f);
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        ui = &GetEngine().AddSystem<engine::UiSystem>();
        Frames(1);
        engine::Resources::SetRootFolder(folder.Path());
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        stack = QvUserInterface::ScreenManager::Instance();
        stack->SetRootCanvas(canvas);
    }

    // A page template named `name` (its copies keep the name).
    QvUserInterface::Screen& Model(const std::string& name) {
        // The list owns the detached templates for the whole test. It holds pointers, so a
        // reference returned earlier stays valid when the list grows.
        models.push_back(engine::GameObject::CreateDetached(name));
        return *models.back()->AddComponent<QvUserInterface::Screen>();
    }

    void WriteTemplate(const std::string& path, const std::string& json) {
        // "Pages/One" becomes Pages/One.prefab.json. The parent folders are made first because
        // opening a file stream does not create them.
        const std::filesystem::path file = folder / (path + ".prefab.json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    static std::string NameOf(const QvUserInterface::Screen* page) {
        return page ? page->GetGameObject()->GetName() : "none";
    }
    // Page names from the bottom of the stack up.
    std::string StackNames() const {
        std::string names;
        for (const auto& page : stack->GetScreenStack()) {
            // A null entry shows up as "none" instead of being skipped, so it cannot hide in a
            // comparison.
            names += (names.empty() ? "" : ",") + NameOf(page.Get());
        }
        return names;
    }
    static bool IsActive(const QvUserInterface::Screen* page) {
        return page->GetGameObject()->IsActiveSelf();
    }

    testing_support::TempFolder folder;
    engine::UiSystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    QvUserInterface::ScreenManager* stack = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> models;
};

}  // namespace screens_test
