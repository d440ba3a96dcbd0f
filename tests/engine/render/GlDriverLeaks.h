#pragma once

namespace render_test {

// Keeps Mesa's software driver loaded for the rest of the process, so that the sanitizer build
// can tell its own long-lived allocations from ours (nothing else changes when it is missing).
void KeepGlDriverLoaded();

}  // namespace render_test
