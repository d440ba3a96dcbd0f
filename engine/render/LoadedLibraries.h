#pragma once

#include <string>
#include <vector>

namespace engine {

// The shared libraries of the process, by path, in load order.
std::vector<std::string> LoadedLibraries();

// Keeps every library loaded now that is not in `before` loaded until the process exits. The
// window pins what its OpenGL context brought in (the driver, the compiler it builds shaders
// with): a driver unloaded at shutdown leaves its lifelong allocations without a module, and
// the sanitizer build's leak check could no longer tell them from ours.
void KeepLoadedSince(const std::vector<std::string>& before);

}  // namespace engine
