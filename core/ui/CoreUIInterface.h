#pragma once

#include "core/ui/CoreUI.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/Canvas.h"

namespace QvCore::UI {

// The start-up scene's core UI settings: the core pop-up templates and the current canvas
// (first the start-up scene's, later whichever canvas registers itself). Lives on the start-up
// object for the whole run. Main thread.
class CoreUIInterface final : public engine::Behaviour, public CoreUI::IDelegate {
    ENGINE_COMPONENT(CoreUIInterface, "QvCore.UI.CoreUIInterface")
public:
    CoreUIInterface() = default;
    CoreUIInterface(const CoreUIInterface&) = default;

    static void Reflect(engine::TypeBuilder<CoreUIInterface>& t);

    engine::AssetRef<engine::GameObject> m_prefabInfoPopUp;
    engine::AssetRef<engine::GameObject> m_prefabForceConnectionPopUp;
    engine::AssetRef<engine::GameObject> m_prefabIDFA;
    engine::AssetRef<engine::GameObject> m_prefabVorlaneIDFA;
    engine::Ref<engine::Canvas> m_canvas;

    engine::GameObject* GetInfoPopUp() override { return m_prefabInfoPopUp.Get(); }
    engine::GameObject* GetForceConnectionPopUp() override {
        return m_prefabForceConnectionPopUp.Get();
    }
    engine::GameObject* GetIDFAPopUp() override { return m_prefabIDFA.Get(); }
    engine::GameObject* GetVorlaneIDFAPopUp() override { return m_prefabVorlaneIDFA.Get(); }
    engine::Component* GetCanvas() override { return m_canvas.Get(); }
    // A component that is not a canvas clears the current canvas.
    void SetCanvas(engine::Component* canvas) override;
    // The root object above the canvas moves to the persistent scene.
    void SetCanvasToDontDestroy() override;
};

}  // namespace QvCore::UI
