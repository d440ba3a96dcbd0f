#include "GlDriverLeaks.h"

#include <dlfcn.h>

#include <initializer_list>

// Mesa's software driver keeps allocations for the whole process (compiled shaders, LLVM
// state) and loses track of some when it is unloaded with its display: the leak checker of the
// sanitizer build would blame them on us. Allocations made inside Mesa and LLVM are left out of
// leak reports; keeping the driver loaded lets the checker see where they were made.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n";
}

namespace render_test {

void KeepGlDriverLoaded() {
    static const bool loaded = [] {
        for (const char* library :
             {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
        return true;
    }();
    (void)loaded;
}

}  // namespace render_test
