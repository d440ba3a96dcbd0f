/*
 * Keeps the overlay hidden from the wake until completion is raised; the subscription's callback
 * captures this, so it has to be reset in OnDestroy.
 */
#include "game/capture/CPICanvas.h"

#include "game/capture/CPICompletedEvent.h"

void CPICanvas::Awake() {
    if (m_levelCompleteScreen) {
        m_levelCompleteScreen->SetActive(false);
    }
    m_completeSubscription = QvCore::Events::ScopedSubscription(
        CPICompletedEvent::CPILevelComplete,
        CPICompletedEvent::CPILevelComplete.Subscribe([this] { ShowLevelComplete(); }));
}

void CPICanvas::ShowLevelComplete() {
    if (m_levelCompleteScreen) {
        m_levelCompleteScreen->SetActive(true);
    }
}
