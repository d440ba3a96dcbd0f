/*
 * Shows the music setting on a pair of objects and flips music and effects with one press; the
 * audio service holds the state and no copy is kept here.
 */
#include "toolkit/widgets/SoundToggleWidget.h"

#include "core/facade/Umbrella.h"

namespace QvGameplay {

void SoundToggleWidget::Reflect(engine::TypeBuilder<SoundToggleWidget>& t) {
    t.Field("m_on", &SoundToggleWidget::m_on)
        .Field("m_off", &SoundToggleWidget::m_off)
        .Method("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
}

void SoundToggleWidget::UpdateVisuals() {
    const bool on = QvCore::Umbrella::Audio().MusicEnabled();
    if (m_on) {
        m_on->SetActive(on);
    }
    if (m_off) {
        m_off->SetActive(!on);
    }
}

void SoundToggleWidget::OnMusicTooglePressed() {
    QvCore::Facade::AudioAccess& audio = QvCore::Umbrella::Audio();
    // Music alone decides: with music off and effects on, a press turns both on.
    const bool enabled = !audio.MusicEnabled();
    audio.SetMusicEnabled(enabled);
    audio.SetSFXEnabled(enabled);
    UpdateVisuals();
}

}  // namespace QvGameplay
