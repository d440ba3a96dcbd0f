/*
 * Keeps one level-completed event for the whole program, created on first use, and raises it.
 */
#include "core/progress/GameCoreEvents.h"

namespace QvGameCore::Events {

QvCore::Events::Event<>& GameCoreEvents::LevelCompleted() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

void GameCoreEvents::SendLevelCompletedEvent() {
    LevelCompleted().Raise();
}

}  // namespace QvGameCore::Events
