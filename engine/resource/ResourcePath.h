#pragma once

#include <string>
#include <string_view>

namespace engine {

// Resource paths are relative, '/'-separated names under the resource folder, without extension
// ("Prefabs/Screens/GameScreen"). A path from outside is refused when it is empty, absolute,
// uses '\', or has an empty, "." or ".." part.
bool IsSafeResourcePath(std::string_view path);

// The last part of a path: "Prefabs/Screens/GameScreen" gives "GameScreen".
std::string_view ResourceName(std::string_view path);

}  // namespace engine
