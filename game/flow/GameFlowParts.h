#pragma once

#include <functional>
#include <string>

#include "game/events/MinigameType.h"

class ItemData;

// What the game flow needs of a mini-game's data asset: its kind and the scene it plays in.
class IMinigameData {
public:
    virtual ~IMinigameData() = default;
    virtual MinigameType GetMinigameType() const = 0;
    virtual std::string GetMinigameSceneName() const = 0;
};

// What the game flow needs of a running mini-game (a component of the mini-game's scene).
class IMinigame {
public:
    virtual ~IMinigame() = default;
    virtual MinigameType GetMinigameType() const = 0;
    // Called once the mini-game has registered with the game flow.
    virtual void StartMinigame() = 0;
};

// The level's managers that the game flow drives: the container manager and the item manager. Each
// hook is optional; an empty one does nothing and answers false or null. The game's composition
// fills them in; tests put recorders there. Main thread.
struct GameFlowParts {
    // Brings in the next container; true when one came in.
    std::function<bool()> triggerNextContainer;
    // Whether a container is the active one.
    std::function<bool()> hasActiveContainer;
    std::function<void()> resetContainers;
    std::function<void()> resetItems;
    // The item data of the pourer in use; null when none.
    std::function<const ItemData*()> activeItemData;
};
