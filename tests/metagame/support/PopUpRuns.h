#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services/CoreServices.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "metagame/support/ProgramRuns.h"
#include "services/localisation/LocalisationTypes.h"
#include "support/PopUpCanvas.h"

namespace metagame_test {

using testing_support::PopUpCanvas;

// Program runs over one data folder whose boots also have the interface system, a canvas for
// pop-ups and the game's resources with the engine's, core UI's and localisation's types.
class PopUpRunsTest : public ProgramRunsTest {
protected:
    PopUpRunsTest() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        QvLocalisation::Localisation::RegisterLocalisationTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    }

    void BootWithCanvas() {
        auto canvas = std::make_shared<PopUpCanvas>();
        m_coreUI = canvas;
        m_popUpCanvas = canvas.get();
        Boot();
        m_engine->AddSystem<engine::UiSystem>();
        canvas->canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }

    // Steps the engine's clock by `seconds` (whole frames).
    void Run(double seconds) { m_engine->RunFrames(static_cast<int>(seconds / 0.02 + 0.5)); }

    // The interface of the current boot.
    PopUpCanvas* m_popUpCanvas = nullptr;
};

}  // namespace metagame_test
