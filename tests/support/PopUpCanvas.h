#pragma once

#include <functional>
#include <string>

#include "core/services/CoreServices.h"

namespace testing_support {

// The canvas pop-ups go on; the framework's info pop-ups are counted.
struct PopUpCanvas final : QvCore::Services::ICoreUI {
    void ShowInfoPopUp(std::function<void()>, const std::string&) override { ++infoPopUps; }
    engine::Component* GetCanvas() override { return canvas; }
    void SetCanvas(engine::Component* value) override { canvas = value; }
    void SetCanvasDontDestroy() override {}
    engine::Component* canvas = nullptr;
    int infoPopUps = 0;
};

}  // namespace testing_support
