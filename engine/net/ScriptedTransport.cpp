/*
 * Plays back replies in place of a network. Start records the request, settles its reply and
 * stores it with a due time; Poll reads the same clock and delivers what has fallen due.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Engine.h"

namespace engine {

// While there is no engine the clock stands at 0, so only replies without a delay fall due.
double ScriptedTransport::Now() {
    return Engine::HasCurrent() ? Engine::Current().RealtimeNow() : 0.0;
}

HttpTransferId ScriptedTransport::Start(HttpRequest request, HttpCompletion completion,
                                        HttpProgressCallback progress) {
    m_sent.push_back(request);
    std::optional<ScriptedReply> reply;
    if (!m_replies.empty()) {
        reply = std::move(m_replies.front());
        m_replies.pop_front();
    } else if (m_responder) {
        reply = m_responder(m_sent.back());
    }
    if (reply && reply->throwOnStart) {
        throw std::runtime_error("scripted transport: refused " + request.url);
    }
    if (!reply) {
        // Infinity added to the clock stays infinity, so Poll's due test fails for it.
        reply = ScriptedReply{.delaySeconds = ScriptedReply::kNever};
    }
    const HttpTransferId id = m_nextId++;
    const double due = Now() + reply->delaySeconds;
    m_open.push_back(Open{id, due, std::move(*reply), std::move(completion), std::move(progress)});
    return id;
}

void ScriptedTransport::Abort(HttpTransferId transfer) {
    std::erase_if(m_open, [transfer](const Open& open) { return open.id == transfer; });
}

void ScriptedTransport::Poll() {
    const double now = Now();
    // Due entries leave m_open before any callback runs, so a callback can start transfers; those
    // wait for the next Poll.
    std::vector<Open> due;
    for (auto it = m_open.begin(); it != m_open.end();) {
        if (it->dueTime <= now) {
            due.push_back(std::move(*it));
            it = m_open.erase(it);
        } else {
            ++it;
        }
    }
    // Ids 1, 2 and 3 due at 2.0, 1.0 and 2.0 are answered as 2, 1, 3.
    std::stable_sort(due.begin(), due.end(),
                     [](const Open& a, const Open& b) { return a.dueTime < b.dueTime; });
    for (Open& open : due) {
        HttpResponse response{open.reply.status, open.reply.error, open.reply.body};
        if (open.progress && !open.reply.body.empty()) {
            const auto size = static_cast<std::uint64_t>(open.reply.body.size());
            open.progress(HttpProgress{size, size});
        }
        if (open.completion) {
            open.completion(std::move(response));
        }
    }
}

}  // namespace engine
