/*
 * Flips a stored flag at each press and sets the linked objects from it, skipping those left
 * unset.
 */
#include "services/crosspromotion/DisplayControls.h"

#include "services/crosspromotion/XPromoEvents.h"

namespace QvXPromo {

void InfoButtonController::OpenPolicy() {
    m_policyIsEnabled = !m_policyIsEnabled;
    if (m_policyObject) {
        m_policyObject->SetActive(m_policyIsEnabled);
    }
}

void AdAudioController::ToggleAudio() {
    m_isAudioEnabled = !m_isAudioEnabled;
    if (m_AudioOnGB) {
        m_AudioOnGB->SetActive(m_isAudioEnabled);
    }
    if (m_AudioOffGB) {
        m_AudioOffGB->SetActive(!m_isAudioEnabled);
    }
    // Sent after the flip, so listeners get the new state even when neither icon is set.
    XPromoDisplayDriverEvents::SendOnAudioButtonClickedEvent(m_isAudioEnabled);
}

}  // namespace QvXPromo
