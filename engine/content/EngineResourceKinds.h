#pragma once

namespace engine {

// Adds the loaders and built-ins of the engine's asset kinds to ResourceKinds (see
// RegisterEngineTypes). Built-ins: meshes and collision meshes "Builtin/Cube", "Builtin/Sphere",
// "Builtin/Cylinder", "Builtin/Capsule", "Builtin/Plane", "Builtin/Quad" (the primitive shapes);
// materials "Builtin/Lit", "Builtin/Sprite", "Builtin/Line", "Builtin/Particle" (the renderers'
// defaults); the font "Builtin/Default". Main thread.
void RegisterEngineResourceKinds();

}  // namespace engine
