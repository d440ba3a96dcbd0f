#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game screen and the small pages (start, game over, stage complete, level
// select) for content.
void RegisterGameScreenTypes(engine::TypeRegistry& types);
