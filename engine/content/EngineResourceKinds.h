#pragma once

namespace engine {

// Adds the loaders and built-ins of the engine's asset kinds to ResourceKinds (see
// RegisterEngineTypes). Main thread.
void RegisterEngineResourceKinds();

}  // namespace engine
