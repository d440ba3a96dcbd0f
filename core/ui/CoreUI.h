#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services/CoreServices.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvCore::UI {

// The framework's interface service: the info pop-up, the current canvas and the core pop-up
// templates, all read from the scene's delegate component (CoreUIInterface). Made by the start-up
// object; without a delegate it shows nothing and has no canvas. Main thread.
class CoreUI final : public Services::ICoreUI {
public:
    // What the scene supplies. Templates are prototypes: copy them with PopUpBase::ShowPopup.
    class IDelegate : public Services::ICoreUIDelegate {
    public:
        virtual engine::GameObject* GetInfoPopUp() = 0;
        virtual engine::GameObject* GetForceConnectionPopUp() = 0;
        virtual engine::GameObject* GetIDFAPopUp() = 0;
        virtual engine::GameObject* GetVorlaneIDFAPopUp() = 0;
        // Makes `canvas` the current canvas and raises CoreEvents::OnCanvasChanged.
        virtual void SetCanvas(engine::Component* canvas) = 0;
        // Makes the current canvas's object persistent across scene loads.
        virtual void SetCanvasToDontDestroy() = 0;
    };

    // `delegate` is a component implementing IDelegate, or empty.
    explicit CoreUI(engine::Ref<engine::Component> delegate);
    // The start-up factory.
    static std::shared_ptr<Services::ICoreUI> CreateForStartup(
        engine::Ref<engine::Component> coreUIInterface);

    // Shows PopUpInfo from the delegate's info template; a non-empty override replaces its body.
    void ShowInfoPopUp(std::function<void()> closedCallback,
                       const std::string& overrideBodyText) override;
    engine::Component* GetCanvas() override;
    void SetCanvas(engine::Component* canvas) override;
    void SetCanvasDontDestroy() override;

    // nullptr when the delegate is missing or gone.
    IDelegate* GetDelegate() const;

private:
    engine::Ref<engine::Component> m_delegate;
};

}  // namespace QvCore::UI
