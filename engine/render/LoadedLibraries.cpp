#include "engine/render/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace engine {

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    return paths;
}

void KeepLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& path : LoadedLibraries()) {
        if (std::find(before.begin(), before.end(), path) == before.end()) {
            // Takes a reference that is never given back; a library no longer loaded is skipped.
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

}  // namespace engine
