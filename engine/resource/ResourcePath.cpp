/*
 * Checks resource paths and takes their last part, working on the text alone without asking the
 * file system.
 */
#include "engine/resource/ResourcePath.h"

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
        // In "Prefabs/" nothing is left after the cut; the loop would end there and accept the
        // trailing '/' without this check.
        if (path.empty()) {
            return false;
        }
    }
    return true;
}

std::string_view ResourceName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
