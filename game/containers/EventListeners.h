#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/events/Event.h"

// The event handlers one component added, removed together by Clear or when it goes. A copy
// (a component copied by Instantiate) holds none of the original's. Main thread.
class EventListeners {
public:
    EventListeners() = default;
    EventListeners(const EventListeners&) {}
    EventListeners& operator=(const EventListeners&) {
        Clear();
        return *this;
    }
    ~EventListeners() { Clear(); }

    template <class... Args>
    void Add(QvCore::Events::Event<Args...>& event,
             typename QvCore::Events::Event<Args...>::Listener listener) {
        const QvCore::Events::Subscription subscription = event.Subscribe(std::move(listener));
        m_removers.push_back([&event, subscription] { event.Unsubscribe(subscription); });
    }
    // A handler added through a subscribe / unsubscribe pair of operations.
    template <class Subscribe, class Unsubscribe, class Listener>
    void Add(Subscribe subscribe, Unsubscribe unsubscribe, Listener listener) {
        auto subscription = subscribe(std::move(listener));
        m_removers.push_back([unsubscribe, subscription] { unsubscribe(subscription); });
    }

    void Clear() {
        for (auto& remove : std::exchange(m_removers, {})) {
            remove();
        }
    }

private:
    std::vector<std::function<void()>> m_removers;
};
