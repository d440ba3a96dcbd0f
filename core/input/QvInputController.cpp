#include "core/input/QvInputController.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace QvCore::Input {

engine::Ref<Services::IInputController> QvInputController::AddTo(
    engine::GameObject& host, engine::Ref<engine::Component> inputInterface) {
    QvInputController* controller = host.AddComponent<QvInputController>();
    const auto* settings = dynamic_cast<const CoreInputInterface*>(inputInterface.Get());
    if (settings) {
        controller->Initialise(*settings);
    } else {
        engine::Log::Error("QvInputController: the input interface is not a CoreInputInterface");
    }
    return engine::Ref<Services::IInputController>(controller);
}

void QvInputController::Initialise(const CoreInputInterface& inputInterface) {
    m_maxFingerCount = inputInterface.GetMaxFingerCount();
    m_stopInputDuringAds = inputInterface.GetStopInputDuringAds();
    const std::size_t fingers =
        m_maxFingerCount > 0 ? static_cast<std::size_t>(m_maxFingerCount) : 0;
    m_mouseDown.assign(fingers, false);
    m_mouseDownThisFrame.assign(fingers, false);
    m_mouseUpThisFrame.assign(fingers, false);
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
    if (button < 0 || static_cast<std::size_t>(button) >= buttonArray.size()) {
        return false;
    }
    return buttonArray[static_cast<std::size_t>(button)] && !m_interstitialShowing;
}

void QvInputController::OnEnable() {
    if (!m_endOfFrameClear.IsRunning()) {
        m_endOfFrameClear = StartRoutine(ClearAtEndOfFrames());
    }
}

void QvInputController::Update() {
    // Finger i is pointer i (the first finger is also the left mouse button) or mouse button i.
    for (std::size_t i = 0; i < m_mouseDown.size(); ++i) {
        const int index = static_cast<int>(i);
        m_mouseDownThisFrame[i] =
            engine::Input::GetPointerDown(index) || engine::Input::GetMouseButtonDown(index);
        m_mouseDown[i] = engine::Input::GetPointer(index) || engine::Input::GetMouseButton(index);
        m_mouseUpThisFrame[i] =
            engine::Input::GetPointerUp(index) || engine::Input::GetMouseButtonUp(index);
    }
}

engine::Routine QvInputController::ClearAtEndOfFrames() {
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        m_mouseDownThisFrame.assign(m_mouseDownThisFrame.size(), false);
        m_mouseUpThisFrame.assign(m_mouseUpThisFrame.size(), false);
    }
}

}  // namespace QvCore::Input
