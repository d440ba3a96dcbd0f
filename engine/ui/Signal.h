#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A code event: slots connected by C++ callers, raised in connection order. Connecting or
// disconnecting during a raise is safe: the raise runs over the slots connected when it began,
// skipping those disconnected meanwhile. Main thread.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Connection Connect(Slot slot) {
        auto entry = std::make_shared<Entry>(Entry{++m_lastId, std::move(slot), true});
        m_entries.push_back(entry);
        return entry->id;
    }

    void Disconnect(Connection connection) {
        std::erase_if(m_entries, [connection](const std::shared_ptr<Entry>& entry) {
            if (entry->id != connection) {
                return false;
            }
            entry->connected = false;
            return true;
        });
    }

    void DisconnectAll() {
        for (const auto& entry : m_entries) {
            entry->connected = false;
        }
        m_entries.clear();
    }

    void Raise(Args... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
        for (const auto& entry : snapshot) {
            if (entry->connected) {
                entry->slot(args...);
            }
        }
    }

    std::size_t SlotCount() const { return m_entries.size(); }

private:
    struct Entry {
        Connection id;
        Slot slot;
        bool connected;
    };

    std::vector<std::shared_ptr<Entry>> m_entries;
    Connection m_lastId = 0;
};

}  // namespace engine
