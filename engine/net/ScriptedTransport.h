#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// One scripted answer. A failure is status 0 with an error text (no answer arrived).
struct ScriptedReply {
    int status = 200;
    std::string body{};
    std::string error{};
    // Real seconds (the engine's clock) from the start of the transfer to its answer;
    // kNever keeps the transfer open until it is aborted.
    double delaySeconds = 0.0;
    // Start throws instead of starting the transfer.
    bool throwOnStart = false;

    static constexpr double kNever = std::numeric_limits<double>::infinity();
};

// Answers from a script (tests): each transfer takes the next queued reply, or asks the
// responder when the queue is empty; with neither it stays open, unanswered. Answers are
// delivered by Poll once their delay has passed, in the order they fall due (ties in start
// order); a transfer's progress callback hears the whole body once, just before its completion.
class ScriptedTransport final : public HttpTransport {
public:
    using Responder = std::function<ScriptedReply(const HttpRequest& request)>;

    void QueueReply(ScriptedReply reply) { m_replies.push_back(std::move(reply)); }
    void SetResponder(Responder responder) { m_responder = std::move(responder); }
    // Every request started, in order (refused ones included).
    const std::vector<HttpRequest>& Sent() const { return m_sent; }
    void ClearSent() { m_sent.clear(); }

    HttpTransferId Start(HttpRequest request, HttpCompletion completion,
                         HttpProgressCallback progress = {}) override;
    void Abort(HttpTransferId transfer) override;
    void Poll() override;
    std::size_t ActiveTransfers() const override { return m_open.size(); }

private:
    struct Open {
        HttpTransferId id;
        double dueTime;
        ScriptedReply reply;
        HttpCompletion completion;
        HttpProgressCallback progress;
    };

    static double Now();

    std::deque<ScriptedReply> m_replies;
    Responder m_responder;
    std::vector<HttpRequest> m_sent;
    std::vector<Open> m_open;
    HttpTransferId m_nextId = 1;
};

}  // namespace engine
