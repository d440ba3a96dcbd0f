#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP exchange as the transports see it. Header names are sent exactly as given.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // The upload; none sends no body (and no content length).
    std::optional<std::string> body;
    // The whole transfer must end within this many seconds, else it fails with status 0.
    double timeoutSeconds = 60.0;
    // Downloads of outside content: the address and every redirect must be https, redirects are
    // followed (at most kMaxRedirects), and a body past maxBodyBytes (0: no limit) ends the
    // transfer with status 0 and an error text.
    bool httpsOnly = false;
    bool followRedirects = false;
    std::uint64_t maxBodyBytes = 0;

    static constexpr int kMaxRedirects = 5;
};

struct HttpResponse {
    // The HTTP status; 0 when no answer arrived (unreachable host, refused certificate,
    // time-out, abort).
    int status = 0;
    // The transport's error text; empty when the transfer completed.
    std::string error;
    std::string body;
};

// Download progress: bytes received so far and the announced total (0 while unknown).
struct HttpProgress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;
};

// Names one started transfer; 0 names none.
using HttpTransferId = std::uint64_t;

using HttpCompletion = std::function<void(HttpResponse response)>;
using HttpProgressCallback = std::function<void(const HttpProgress& progress)>;

}  // namespace engine
