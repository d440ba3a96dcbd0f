/*
 * Samples touch and mouse state into three arrays with one entry per finger, and answers queries
 * from them through a single gate, AllowInput. Initialise must run first to size the arrays; until
 * then they are empty and queries give false. Pop-up events maintain the list that closes the
 * gate, while Update refreshes the arrays and an end-of-frame routine clears the pressed and
 * released ones.
 */
#include "core/input/QvInputController.h"

#include <algorithm>
#include <typeinfo>

#include "core/events/CoreEvents.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace QvCore::Input {

engine::Ref<Services::IInputController> QvInputController::AddTo(
    engine::GameObject& host, engine::Ref<engine::Component> inputInterface) {
    // The component is added before the settings are checked, so the caller gets a controller even
    // when they are missing.
    QvInputController* controller = host.AddComponent<QvInputController>();
    auto* settings = dynamic_cast<CoreInputInterface*>(inputInterface.Get());
    if (settings) {
        controller->Initialise(*settings);
    } else {
        engine::Log::Error("QvInputController: the input interface is not a CoreInputInterface");
    }
    return engine::Ref<Services::IInputController>(controller);
}

void QvInputController::Initialise(CoreInputInterface& inputInterface) {
    m_maxFingerCount = inputInterface.GetMaxFingerCount();
    m_stopInputDuringAds = inputInterface.GetStopInputDuringAds();
    m_inputInterface = &inputInterface;
    m_showingPopUps.clear();
    // A negative count is turned into 0 before the cast, since -1 as a std::size_t would ask for a
    // huge array.
    const std::size_t fingers =
        m_maxFingerCount > 0 ? static_cast<std::size_t>(m_maxFingerCount) : 0;
    m_mouseDown.assign(fingers, false);
    m_mouseDownThisFrame.assign(fingers, false);
    m_mouseUpThisFrame.assign(fingers, false);

    using Events::CoreEvents;
    // Both handlers capture a plain this, so the subscriptions must end before the object does;
    // OnDestroy resets them.
    m_popupShownSubscription = Events::ScopedSubscription(
        CoreEvents::PopupShown(), CoreEvents::PopupShown().Subscribe([this](UI::PopUpBase* shown) {
            CoreEventsPopupShown(shown);
        }));
    m_popupClosedSubscription = Events::ScopedSubscription(
        CoreEvents::PopupClosed(),
        CoreEvents::PopupClosed().Subscribe(
            [this](UI::PopUpBase* closed) { CoreEventsPopupClosed(closed); }));
}

bool QvInputController::GetMouseButtonDown(int fingerIndex) {
    return AllowInput(m_mouseDownThisFrame, fingerIndex);
}

bool QvInputController::GetMouseButtonUp(int fingerIndex) {
    return AllowInput(m_mouseUpThisFrame, fingerIndex);
}

bool QvInputController::GetMouseButton(int fingerIndex) {
    return AllowInput(m_mouseDown, fingerIndex);
}

bool QvInputController::AllowInput(const std::vector<bool>& buttonArray, int button) const {
    // The sign is tested first, because the cast would turn a negative index into a large positive
    // one.
    if (button < 0 || static_cast<std::size_t>(button) >= buttonArray.size()) {
        return false;
    }
    // Blocking hides the state but does not change it: Update goes on sampling, so a finger still
    // down when the pop-up closes reads as held again.
    return buttonArray[static_cast<std::size_t>(button)] && !m_interstitialShowing &&
           !ShowingPopUp();
}

void QvInputController::CoreEventsPopupShown(UI::PopUpBase* popUpShown) {
    if (popUpShown && IsBlockingKind(*popUpShown)) {
        // There is no check for duplicates: a pop-up announced twice has two entries and needs two
        // closes.
        m_showingPopUps.emplace_back(popUpShown);
    }
}

void QvInputController::CoreEventsPopupClosed(UI::PopUpBase* popUp) {
    // Only the keys are compared, so the stored pop-ups are not dereferenced, and at most one
    // entry is removed per close.
    const void* closed = engine::Ref<UI::PopUpBase>(popUp).Key();
    const auto open = std::find_if(
        m_showingPopUps.begin(), m_showingPopUps.end(),
        [closed](const engine::Ref<UI::PopUpBase>& each) { return each.Key() == closed; });
    if (open != m_showingPopUps.end()) {
        m_showingPopUps.erase(open);
    }
    m_interstitialShowing = false;
}

bool QvInputController::IsBlockingKind(const UI::PopUpBase& popUp) const {
    if (!m_inputInterface) {
        return false;
    }
    for (const engine::AssetRef<engine::GameObject>& each :
         m_inputInterface->GetPopUpsToStopInput()) {
        const engine::GameObject* popUpTemplate = each.Get();
        const UI::PopUpBase* kind =
            popUpTemplate ? popUpTemplate->GetComponent<UI::PopUpBase>() : nullptr;
        // typeid on the objects compares their exact run-time classes, so a pop-up derived from a
        // listed template's class does not match. Templates that do not load or have no PopUpBase
        // are skipped.
        if (kind && typeid(*kind) == typeid(popUp)) {
            return true;
        }
    }
    return false;
}

void QvInputController::OnEnable() {
    // The component can be enabled more than once; the test keeps a second clearing loop from
    // starting beside a running one.
    if (!m_endOfFrameClear.IsRunning()) {
        m_endOfFrameClear = StartRoutine(ClearAtEndOfFrames());
    }
}

void QvInputController::Update() {
    // Finger i is pointer i (the first finger is also the left mouse button) or mouse button i.
    for (std::size_t i = 0; i < m_mouseDown.size(); ++i) {
        const int index = static_cast<int>(i);
        // Either source counts, and each entry is overwritten every time, so nothing from an
        // earlier frame survives an Update.
        m_mouseDownThisFrame[i] =
            engine::Input::GetPointerDown(index) || engine::Input::GetMouseButtonDown(index);
        m_mouseDown[i] = engine::Input::GetPointer(index) || engine::Input::GetMouseButton(index);
        m_mouseUpThisFrame[i] =
            engine::Input::GetPointerUp(index) || engine::Input::GetMouseButtonUp(index);
    }
}

void QvInputController::OnDestroy() {
    m_popupShownSubscription.Reset();
    m_popupClosedSubscription.Reset();
    Utils::BaseBehaviour::OnDestroy();
}

engine::Routine QvInputController::ClearAtEndOfFrames() {
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        // Clearing here keeps a press from being seen again in a frame where Update does not run.
        // The held array is left alone, as its state may span frames, and the sizes stay the same
        // so finger indexes remain valid.
        m_mouseDownThisFrame.assign(m_mouseDownThisFrame.size(), false);
        m_mouseUpThisFrame.assign(m_mouseUpThisFrame.size(), false);
    }
}

}  // namespace QvCore::Input
