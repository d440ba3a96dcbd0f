/*
 * Checks a URL against the scheme list before a device-specific Launch sees it, and starts the
 * desktop's opener as a child process. Children are remembered and reaped at later launches, so
 * opening a link does not wait for them.
 */
#include "engine/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {
namespace {

bool IsSchemeCharacter(char c, bool first) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalpha(byte) ||
           (!first && (std::isdigit(byte) || c == '+' || c == '-' || c == '.'));
}

// Openers started earlier and not yet reaped; each is reaped once it has exited.
std::vector<pid_t>& LaunchedOpeners() {
    static std::vector<pid_t> launched;
    return launched;
}

void ReapExitedOpeners() {
    auto& launched = LaunchedOpeners();
    std::erase_if(launched, [](pid_t child) {
        int status = 0;
        // 0 means still running, so the child is kept; its own id (now reaped) or -1 (no such
        // child) drops it.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

}  // namespace

// The part before the first colon counts only if each character fits: "a1:x" gives "a1", while
// "1a:x" and ":x" give nothing.
std::string UrlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(url[i], i == 0)) {
            return {};
        }
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    return scheme;
}

bool IsOpenableUrl(std::string_view url) {
    const bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    // A URL without a scheme gives an empty string, which matches no list entry and is refused.
    const std::string scheme = UrlScheme(url);
    return !hasControl && std::find(std::begin(kOpenableUrlSchemes), std::end(kOpenableUrlSchemes),
                                    scheme) != std::end(kOpenableUrlSchemes);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("open URL: refused a link that is not https, mailto or market");
        return false;
    }
    if (!Launch(std::string(url))) {
        Log::Warning("open URL: the device could not open the link");
        return false;
    }
    return true;
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    ReapExitedOpeners();
    // The argument array needs writable strings, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Success means the program started; its exit status is not looked at.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        return false;
    }
    LaunchedOpeners().push_back(child);
    return true;
}

}  // namespace engine
