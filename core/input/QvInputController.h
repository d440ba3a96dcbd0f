#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/input/CoreInputInterface.h"
#include "core/services/CoreServices.h"
#include "core/ui/PopUpBase.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace QvCore::Input {

// Gated touch input for game code: the pointer buttons (fingers) pressed, held and released this
// frame, read once per frame before any game code updates, and answered as false while a
// blocking pop-up is open (one whose run-time class is that of a template in the interface's
// list) or an interstitial shows. Game code asks through the facade
// (Umbrella::Core().GetMouseButtonDown(i) and the like, false without a controller). Lives on
// the persistent object "QvInputController" made at start-up. Main thread.
class QvInputController final : public Utils::BaseBehaviour, public Services::IInputController {
    ENGINE_COMPONENT(QvInputController, "QvCore.Input.QvInputController")
public:
    // Updates before every game behaviour, so game code reads this frame's states.
    static constexpr int EXECUTION_ORDER = -10000;

    // The start-up step: a controller on `host`, initialised with the scene's CoreInputInterface
    // (without one it tracks no finger and every query answers false).
    static engine::Ref<Services::IInputController> AddTo(
        engine::GameObject& host, engine::Ref<engine::Component> inputInterface);

    QvInputController() = default;
    // A copy tracks nothing until it is initialised.
    QvInputController(const QvInputController& other) : Utils::BaseBehaviour(other) {}

    // Takes the interface's finger count and flags and keeps the interface for its template list
    // (read live, not copied); all states start released; listens to pop-ups shown and closed
    // until it is destroyed.
    void Initialise(CoreInputInterface& inputInterface);

    bool GetMouseButtonDown(int fingerIndex) override;
    bool GetMouseButtonUp(int fingerIndex) override;
    bool GetMouseButton(int fingerIndex) override;

    // The entry `button` of `buttonArray`, unless the index is outside it or input is blocked.
    bool AllowInput(const std::vector<bool>& buttonArray, int button) const;
    // A blocking pop-up is open.
    bool ShowingPopUp() const { return !m_showingPopUps.empty(); }

    // A pop-up of a blocking kind joins the open ones; any other is ignored.
    void CoreEventsPopupShown(UI::PopUpBase* popUpShown);
    // The pop-up leaves the open ones (if there) and the interstitial block ends.
    void CoreEventsPopupClosed(UI::PopUpBase* popUp);

    int GetMaxFingerCount() const { return m_maxFingerCount; }
    bool GetStopInputDuringAds() const { return m_stopInputDuringAds; }
    int GetExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsBlockingKind(const UI::PopUpBase& popUp) const;
    // After all of the frame's game code: the pressed and released states end with the frame.
    engine::Routine ClearAtEndOfFrames();

    engine::RoutineHandle m_endOfFrameClear;
    std::vector<bool> m_mouseDown;
    std::vector<bool> m_mouseDownThisFrame;
    std::vector<bool> m_mouseUpThisFrame;
    // Blocks all input while true; ends with any pop-up's close. Nothing sets it yet: the advert
    // shell shows no interstitials.
    bool m_interstitialShowing = false;
    // The blocking pop-ups open, in the order they opened (compared by identity only).
    std::vector<engine::Ref<UI::PopUpBase>> m_showingPopUps;
    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    engine::Ref<CoreInputInterface> m_inputInterface;
    Events::ScopedSubscription m_popupShownSubscription;
    Events::ScopedSubscription m_popupClosedSubscription;
};

}  // namespace QvCore::Input
