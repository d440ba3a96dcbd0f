#pragma once

namespace engine {

class TypeRegistry;

// Makes the engine's components nameable from scenes and templates: registers every engine
// component under its dotted name (ENGINE_COMPONENT's: "Image", "MeshRenderer", "BoxCollider"
// ...) with its serialised fields (the C++ members, "m_color", "m_sizeDelta" ...), adds the
// resource kinds their asset fields load (sprites and textures ".png"/".jpg", meshes and
// collision meshes ".obj", materials ".material.json", fonts ".ttf"/".otf", audio clips
// ".wav"/".ogg") with their built-ins ("Builtin/Cube", "Builtin/Lit", "Builtin/Default" ...),
// and runs animation events without a callback as registered methods of the animated object's
// components. Call it at start-up (and in tests) before loading content; calling it again
// changes nothing. Main thread.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
