#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reflect/Codecs.h"
#include "engine/reflect/PersistentCall.h"

namespace engine {

// An event that both content and code can listen to (a button's onClick, a timeline marker):
// Invoke runs the authored persistent calls first, in order, then the code listeners over a
// snapshot taken when it starts. Persistent calls (a registered method of a component on a
// target object) get their own fixed argument, never Args; the JSON form is the list of calls.
// The one event type of authored events: UiEvent<> is the event without arguments. A copy
// (Instantiate) keeps the authored calls, retargeted to the copied objects; code listeners stay
// with the original. A move takes everything. Main thread.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : m_persistentCalls(other.m_persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        m_persistentCalls = other.m_persistentCalls;
        m_listeners.clear();
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        m_listeners.push_back({++m_lastId, std::make_shared<Listener>(std::move(listener))});
        return m_lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // The authored calls, filled by the content loader.
    std::vector<PersistentCall>& GetPersistentCalls() { return m_persistentCalls; }
    const std::vector<PersistentCall>& GetPersistentCalls() const { return m_persistentCalls; }
    void AddPersistentCall(PersistentCall call) { m_persistentCalls.push_back(std::move(call)); }

    // Safe when a call changes or destroys the event: it runs over copies taken first.
    void Invoke(Args... args) const {
        const std::vector<PersistentCall> calls = m_persistentCalls;
        const std::vector<Entry> listeners = m_listeners;
        for (const PersistentCall& call : calls) {
            call.Invoke();
        }
        for (const Entry& entry : listeners) {
            (*entry.listener)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };

    std::vector<PersistentCall> m_persistentCalls;
    std::vector<Entry> m_listeners;
    ListenerId m_lastId = 0;
};

template <class... Args>
struct Codec<UiEvent<Args...>> {
    static constexpr ValueKind kKind = ValueKind::Event;
    static bool Read(const JsonTree& json, UiEvent<Args...>& value, ReadContext& context) {
        return Codec<std::vector<PersistentCall>>::Read(json, value.GetPersistentCalls(), context);
    }
    static JsonTree Write(const UiEvent<Args...>& value) {
        return Codec<std::vector<PersistentCall>>::Write(value.GetPersistentCalls());
    }
};

}  // namespace engine
