/*
 * Registers the mini-game types that content can name; the base Minigame is not among them, since
 * its protected constructors allow it only as a base.
 */
#include "game/minigames/MinigamesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameButtons.h"
#include "game/minigames/MinigameData.h"

void RegisterMinigamesTypes(engine::TypeRegistry& types) {
    types.Register<MinigameData>();
    types.Register<SelectContainerMinigame>();
    types.Register<SelectContainerScreen>();
    types.Register<LoadMinigameButton>();
    types.Register<DoneButton>();
}
