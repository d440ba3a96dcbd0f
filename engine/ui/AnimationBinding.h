#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class GameObject;

// Reads and writes an animated property of an object (see AnimatedProperty for the layout of the
// value). A property the object cannot carry (alpha without a group or graphic) reads zero and
// ignores writes.
Vector4 ReadAnimatedProperty(GameObject& object, AnimatedProperty property);
void WriteAnimatedProperty(GameObject& object, AnimatedProperty property, const Vector4& value);

}  // namespace engine
