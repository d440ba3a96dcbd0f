#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace QvGameplay {

// The scene component types of the toolkit's motion, collision, camera, widget and
// small-component kits.
void RegisterGameplayTypes(engine::TypeRegistry& registry);

}  // namespace QvGameplay
