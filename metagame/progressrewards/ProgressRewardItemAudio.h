/*
 * Holds the fill sound and the two subscriptions that start and stop it. The component is driven
 * by the manager's static events alone, so it needs no link to the view whose bar is filling.
 */
#pragma once

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "services/audio/AudioClipReference.h"

namespace QvGameplay {

// The progress-reward fill sound: loops on the effects channel while a bar fills. Main thread.
class ProgressRewardItemAudio final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ProgressRewardItemAudio, "QvGameplay.ProgressRewardItemAudio")
public:
    ProgressRewardItemAudio() = default;
    // Leaves the subscriptions empty; a copy makes its own in Awake.
    ProgressRewardItemAudio(const ProgressRewardItemAudio& other)
        : BaseBehaviour(other), m_fillSound(other.m_fillSound) {}
    static void Reflect(engine::TypeBuilder<ProgressRewardItemAudio>& t) {
        t.Field("m_fillSound", &ProgressRewardItemAudio::m_fillSound);
    }

    QvAudio::AudioClipReference m_fillSound;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Kept so that OnDestroy can unsubscribe exactly these two.
    QvCore::Events::Subscription m_fillStarted;
    QvCore::Events::Subscription m_fillEnded;
};

}  // namespace QvGameplay
