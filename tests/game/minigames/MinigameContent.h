#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "support/HapticsRecorder.h"

namespace minigame_test {

// Writes "<object name>.Awake" to `s_log` when its page (or any object) wakes.
class WakeProbe final : public engine::Behaviour {
    ENGINE_COMPONENT(WakeProbe, "Tests.WakeProbe")
public:
    static inline std::vector<std::string>* s_log = nullptr;

protected:
    void Awake() override {
        if (s_log) {
            s_log->push_back(GetGameObject()->GetName() + ".Awake");
        }
    }
};

using HapticsRecorder = testing_support::HapticsRecorder;

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A page template: a Screen named `name`, probed, with an optional done button child.
inline std::string PageJson(const std::string& name, bool withDoneButton = false) {
    const std::string done =
        R"(, "children": [{"name": "Done", "components": [{"type": "RectTransform"},
            {"type": "Game.DoneButton"},
            {"type": "Button", "m_onClick": [{"target": ")" +
        name + R"(/Done", "component": "Game.DoneButton", "method": "DoneButtonPressed"}]}]}])";
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
              {"type": "QvUserInterface.Screen"}, {"type": "Tests.WakeProbe"}])" +
           (withDoneButton ? done : "") + "}";
}

// The pouring mini-game's data (its page is the pouring page, ScreenID 8, its scene "Pouring").
inline constexpr const char* kPouringData = R"({"type": "Game.MinigameData", "Type": "POURING",
    "ScreenID": 8, "MinigameScene": {"m_name": "Pouring"}})";

// The done button of the page on top, as its clicks reach it.
inline engine::Button* FindDoneButton() {
    engine::GameObject* done = engine::GameObject::Find("Done");
    return done ? done->GetComponent<engine::Button>() : nullptr;
}

}  // namespace minigame_test
