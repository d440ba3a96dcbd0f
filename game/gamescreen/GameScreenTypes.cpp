/*
 * Registers the pages of this folder with the registry passed in; a new page type needs its own
 * line here.
 */
#include "game/gamescreen/GameScreenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/gamescreen/GameScreen.h"
#include "game/gamescreen/SimplePages.h"

void RegisterGameScreenTypes(engine::TypeRegistry& types) {
    types.Register<GameScreen>();
    types.Register<StartScreen>();
    types.Register<GameOverScreen>();
    types.Register<StageCompleteScreen>();
    types.Register<LevelSelectScreen>();
}
