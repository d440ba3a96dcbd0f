/*
 * Declares process-wide signals in two styles, all reached through static functions. Open slots
 * hand out the event itself, so a caller may subscribe, unsubscribe or raise on it directly. The
 * argument-free game events keep their slots private and are reached through Subscribe,
 * Unsubscribe and Send functions. In both styles the subscription returned on subscribing is what
 * removes the listener later, so the subscriber has to keep it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/events/Event.h"
#include "game/events/MinigameType.h"

// Only pointers and references to these types are used here, so listeners include the full headers
// themselves when they need them.
class Container;
class ItemData;

namespace engine {
class Transform;
}

// The game's signal hub: components subscribe when created and unsubscribe when destroyed, and
// whoever causes a change raises its slot. Raising a slot without listeners does nothing. Main
// thread.
class GameplayEvents {
public:
    using BasicDelegate = std::function<void()>;
    using BoolDelegate = std::function<void(bool boolean)>;
    using IntDelegate = std::function<void(std::int32_t integer)>;
    using FloatDelegate = std::function<void(float floatValue)>;
    using LongDelegate = std::function<void(std::int64_t longInteger)>;
    using StringDelegate = std::function<void(const std::string& text)>;

    // Slot<> with no arguments is an event that carries no data.
    template <class... Args>
    using Slot = QvCore::Events::Event<Args...>;
    using Subscription = QvCore::Events::Subscription;

    GameplayEvents() = default;

    // Open slots.
    static Slot<bool>& ToggleScrolling();
    static Slot<MinigameType>& MiniGameStarted();
    // GameManager raises this before it asks for the mini-game's scene to be unloaded, and not for
    // the brushing clean-up.
    static Slot<MinigameType>& MiniGameCompleted();
    // Slots taking a reference always carry an object, while those taking an ItemData pointer may
    // carry null.
    static Slot<Container&>& ContainerSelected();
    static Slot<Container&>& ContainerPlaced();
    static Slot<>& ContainerCleared();
    // GameManager raises this after each stage load, ahead of the start delay and so ahead of
    // GameStarted.
    static Slot<>& LevelLoaded();
    // item is null when every sticker area returns to idle.
    static Slot<const ItemData*, bool>& HighlightStickerArea();
    static Slot<const ItemData*>& HighlightPourers();
    static Slot<engine::Transform&>& TutorialOverUIPourer();

    // Events.
    static Subscription SubscribeLevelComplete(BasicDelegate listener);
    static void UnsubscribeLevelComplete(Subscription subscription);
    static void SendLevelCompleteEvent();

    static Subscription SubscribeStageComplete(BasicDelegate listener);
    static void UnsubscribeStageComplete(Subscription subscription);
    static void SendStageCompleteEvent();

    static Subscription SubscribeGameOver(BasicDelegate listener);
    static void UnsubscribeGameOver(Subscription subscription);
    static void SendGameOverEvent();

    static Subscription SubscribeRestartedGame(BasicDelegate listener);
    // Takes the value SubscribeRestartedGame returned. GameManager sends this event before it
    // unloads the old stage.
    static void UnsubscribeRestartedGame(Subscription subscription);
    static void SendRestartGameEvent();

    static Subscription SubscribeGameStarted(BasicDelegate listener);
    static void UnsubscribeGameStarted(Subscription subscription);
    static void SendGameStartedEvent();

    static Subscription SubscribeLevelGenerated(BasicDelegate listener);
    static void UnsubscribeLevelGenerated(Subscription subscription);
    static void SendLevelGeneratedEvent();

private:
    // Private, so code outside the class can reach these events only through the functions above.
    static Slot<>& LevelComplete();
    static Slot<>& StageComplete();
    static Slot<>& GameOver();
    static Slot<>& RestartedGame();
    static Slot<>& GameStarted();
    static Slot<>& LevelGeneratedEvent();
};
