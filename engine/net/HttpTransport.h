#pragma once

#include <cstddef>

#include "engine/net/HttpTypes.h"

namespace engine {

// Where HTTP requests go: libcurl, or a script in tests. Transfers run asynchronously; every
// callback runs on the main thread inside Poll, completions in the order the transfers ended,
// exactly once per transfer that was not aborted. A callback may start or abort transfers.
// Main thread only.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Starts the transfer. May throw when the transport refuses it outright; then no callback
    // will ever run for it.
    virtual HttpTransferId Start(HttpRequest request, HttpCompletion completion,
                                 HttpProgressCallback progress = {}) = 0;
    // Ends the transfer at once; none of its callbacks runs afterwards. Unknown ids are ignored.
    virtual void Abort(HttpTransferId transfer) = 0;
    // Advances the transfers without blocking and runs the callbacks that are due.
    virtual void Poll() = 0;
    // Transfers started and not yet completed or aborted.
    virtual std::size_t ActiveTransfers() const = 0;
};

}  // namespace engine
