#pragma once

namespace app {

// Links the meta-game kits to the game parts they use without knowing them: the tournament
// results area loads and unloads through the game's scene handler.
void LinkMetagameToGame();

}  // namespace app
