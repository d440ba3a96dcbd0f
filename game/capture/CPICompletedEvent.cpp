/*
 * Relays completion to the static event, skipping the raise without listeners.
 */
#include "game/capture/CPICompletedEvent.h"

void CPICompletedEvent::SendLevelCompleteEvent() {
    if (CPILevelComplete.HasListeners()) {
        CPILevelComplete.Raise();
    }
}
