/*
 * The delegate is looked up again on each call, so a component that has gone away is noticed at
 * the next use and the call then does nothing or returns nullptr.
 */
#include "core/ui/CoreUI.h"

#include <utility>

#include "core/ui/PopUpInfo.h"

namespace QvCore::UI {

CoreUI::CoreUI(engine::Ref<engine::Component> delegate) : m_delegate(std::move(delegate)) {}

std::shared_ptr<Services::ICoreUI> CoreUI::CreateForStartup(
    engine::Ref<engine::Component> coreUIInterface) {
    return std::make_shared<CoreUI>(std::move(coreUIInterface));
}

CoreUI::IDelegate* CoreUI::GetDelegate() const {
    // IDelegate is not derived from Component, so this casts across the object's bases; a
    // component that does not implement it also gives nullptr.
    return dynamic_cast<IDelegate*>(m_delegate.Get());
}

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback,
                           const std::string& overrideBodyText) {
    IDelegate* delegate = GetDelegate();
    engine::GameObject* infoTemplate = delegate ? delegate->GetInfoPopUp() : nullptr;
    if (!infoTemplate) {
        return;
    }
    // Without a canvas or a PopUpInfo on the template's root this is nullptr, and closedCallback
    // is dropped without being run.
    if (PopUpInfo* popup =
            PopUpBase::ShowPopup<PopUpInfo>(*infoTemplate, std::move(closedCallback))) {
        popup->Init(overrideBodyText);
    }
}

engine::Component* CoreUI::GetCanvas() {
    IDelegate* delegate = GetDelegate();
    return delegate ? delegate->GetCanvas() : nullptr;
}

void CoreUI::SetCanvas(engine::Component* canvas) {
    if (IDelegate* delegate = GetDelegate()) {
        delegate->SetCanvas(canvas);
    }
}

void CoreUI::SetCanvasDontDestroy() {
    if (IDelegate* delegate = GetDelegate()) {
        delegate->SetCanvasToDontDestroy();
    }
}

}  // namespace QvCore::UI
