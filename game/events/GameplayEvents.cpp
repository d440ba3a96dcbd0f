/*
 * Defines the hub's slots and event functions through two macros. GAMEPLAY_SLOT makes an accessor
 * that owns one event, and GAMEPLAY_EVENT wraps such an accessor in a subscribe, unsubscribe and
 * send trio. An event therefore needs a line in both lists, while an open slot needs only the
 * first.
 */
#include "game/events/GameplayEvents.h"

// The static is built on the first call, so subscribing works whatever the order in which files
// are initialised. The argument types are variadic: HighlightStickerArea becomes Slot<const
// ItemData*, bool>, and a name alone becomes Slot<>.
#define GAMEPLAY_SLOT(Name, ...)                                \
    GameplayEvents::Slot<__VA_ARGS__>& GameplayEvents::Name() { \
        static Slot<__VA_ARGS__> s_slot;                        \
        return s_slot;                                          \
    }

// Slot and Send are passed separately because the names do not follow one pattern: RestartedGame
// is sent by SendRestartGameEvent, and LevelGenerated lives in the slot LevelGeneratedEvent.
#define GAMEPLAY_EVENT(Name, Slot, Send)                                                   \
    GameplayEvents::Subscription GameplayEvents::Subscribe##Name(BasicDelegate listener) { \
        return Slot().Subscribe(std::move(listener));                                      \
    }                                                                                      \
    void GameplayEvents::Unsubscribe##Name(Subscription subscription) {                    \
        Slot().Unsubscribe(subscription);                                                  \
    }                                                                                      \
    void GameplayEvents::Send() {                                                          \
        Slot().Raise();                                                                    \
    }

GAMEPLAY_SLOT(ToggleScrolling, bool)
GAMEPLAY_SLOT(MiniGameStarted, MinigameType)
GAMEPLAY_SLOT(MiniGameCompleted, MinigameType)
GAMEPLAY_SLOT(ContainerSelected, Container&)
GAMEPLAY_SLOT(ContainerPlaced, Container&)
GAMEPLAY_SLOT(ContainerCleared)
GAMEPLAY_SLOT(LevelLoaded)
GAMEPLAY_SLOT(HighlightStickerArea, const ItemData*, bool)
GAMEPLAY_SLOT(HighlightPourers, const ItemData*)
GAMEPLAY_SLOT(TutorialOverUIPourer, engine::Transform&)
GAMEPLAY_SLOT(LevelComplete)
GAMEPLAY_SLOT(StageComplete)
GAMEPLAY_SLOT(GameOver)
GAMEPLAY_SLOT(RestartedGame)
GAMEPLAY_SLOT(GameStarted)
GAMEPLAY_SLOT(LevelGeneratedEvent)

GAMEPLAY_EVENT(LevelComplete, LevelComplete, SendLevelCompleteEvent)
GAMEPLAY_EVENT(StageComplete, StageComplete, SendStageCompleteEvent)
GAMEPLAY_EVENT(GameOver, GameOver, SendGameOverEvent)
GAMEPLAY_EVENT(RestartedGame, RestartedGame, SendRestartGameEvent)
GAMEPLAY_EVENT(GameStarted, GameStarted, SendGameStartedEvent)
GAMEPLAY_EVENT(LevelGenerated, LevelGeneratedEvent, SendLevelGeneratedEvent)
