/*
 * Turns the manager's fill events into starting and stopping a sound. Awake subscribes to both and
 * OnDestroy drops them, so neither callback outlives the component.
 */
#include "metagame/progressrewards/ProgressRewardItemAudio.h"

#include "core/facade/Vorlane.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace QvGameplay {

void ProgressRewardItemAudio::Awake() {
    m_fillStarted = ProgressRewardManager::ItemFillStartedEvent().Subscribe([this] {
        Vorlane::PlaySFX(&m_fillSound, 0, true, true, {}, QvCore::Services::CHANNEL_SFX, 1.0f);
    });
    // Stops by channel, not by clip, so a sound meant to outlast the fill must start after this
    // event.
    m_fillEnded = ProgressRewardManager::ItemFillEndedEvent().Subscribe(
        [](const std::string&, bool) { Vorlane::StopSFX(QvCore::Services::CHANNEL_SFX); });
}

void ProgressRewardItemAudio::OnDestroy() {
    ProgressRewardManager::ItemFillStartedEvent().Unsubscribe(m_fillStarted);
    ProgressRewardManager::ItemFillEndedEvent().Unsubscribe(m_fillEnded);
    BaseBehaviour::OnDestroy();
}

}  // namespace QvGameplay
