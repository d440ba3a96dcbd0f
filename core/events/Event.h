#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace QvCore::Events {

// Names one subscription of a listener; 0 names none. Subscribing the same callable twice gives
// two subscriptions, each removed by its own token.
class Subscription {
public:
    Subscription() = default;
    bool IsSet() const { return m_id != 0; }
    friend bool operator==(const Subscription&, const Subscription&) = default;

private:
    template <class... Args>
    friend class Event;
    explicit Subscription(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

namespace detail {
std::uint64_t NextSubscriptionId();
}

// A signal with listeners run in subscription order. Subscribe and Unsubscribe replace the
// listener list atomically, so they are safe from any thread; Raise runs on the main thread over a
// snapshot of the list: listeners added during a raise wait for the next one, and a listener
// removed during a raise is not called any more.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : m_listeners(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(detail::NextSubscriptionId(), std::move(listener));
        Replace([&entry](List& list) { list.push_back(entry); });
        return Subscription(entry->id);
    }

    // Removing a subscription that is not (or no longer) here does nothing.
    void Unsubscribe(Subscription subscription) {
        if (!subscription.IsSet()) {
            return;
        }
        Replace([id = subscription.m_id](List& list) {
            std::erase_if(list, [id](const std::shared_ptr<Entry>& entry) {
                if (entry->id != id) {
                    return false;
                }
                entry->live.store(false);
                return true;
            });
        });
    }

    // Runs every current listener; nothing without listeners. A listener's exception ends the
    // raise and reaches the caller.
    void Raise(Args... args) const {
        RaiseEach([](std::exception_ptr error) { std::rethrow_exception(error); }, args...);
    }
    // Runs every current listener like Raise; a listener's exception is handed to `onError`,
    // and the other listeners still run unless `onError` throws.
    template <class OnError>
    void RaiseEach(OnError onError, Args... args) const {
        const std::shared_ptr<const List> snapshot = m_listeners.load();
        for (const std::shared_ptr<Entry>& entry : *snapshot) {
            if (!entry->live.load()) {
                continue;
            }
            try {
                entry->listener(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    std::size_t GetListenerCount() const { return m_listeners.load()->size(); }
    bool HasListeners() const { return GetListenerCount() != 0; }

private:
    struct Entry {
        Entry(std::uint64_t entryId, Listener entryListener)
            : id(entryId), listener(std::move(entryListener)) {}
        const std::uint64_t id;
        const Listener listener;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    template <class Change>
    void Replace(Change change) {
        std::shared_ptr<const List> current = m_listeners.load();
        std::shared_ptr<const List> next;
        do {
            auto edited = std::make_shared<List>(*current);
            change(*edited);
            next = std::move(edited);
        } while (!m_listeners.compare_exchange_weak(current, next));
    }

    std::atomic<std::shared_ptr<const List>> m_listeners;
};

// Holds one subscription and removes it when it goes (or on Reset). Move-only.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    template <class... Args>
    ScopedSubscription(Event<Args...>& event, Subscription subscription)
        : m_unsubscribe([&event, subscription] { event.Unsubscribe(subscription); }) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : m_unsubscribe(std::exchange(other.m_unsubscribe, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, {});
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (m_unsubscribe) {
            std::exchange(m_unsubscribe, {})();
        }
    }

private:
    std::function<void()> m_unsubscribe;
};

}  // namespace QvCore::Events
