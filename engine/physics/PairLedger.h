#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

enum class ContactEvent : std::uint8_t { Enter, Stay, Exit };

// The pairs of proxies that touch, step to step, and the enter / stay / exit events they make.
// Each side of a pair is told separately: it gets an exit only after it got an enter. Entries
// are only marked dead while events are being delivered, so callbacks may forget proxies (a
// collider switched off or destroyed) at any time; a forgotten proxy must stay readable until
// the outermost delivery returns (IsBusy). Proxy needs `serial` and `IsAlive()`.
template <class Proxy>
class PairLedger {
public:
    enum class Phase : std::uint8_t { Entering, Staying, Leaving };

    struct Entry {
        Entry() = default;
        // first and second are ordered by serial here.
        Entry(Proxy& first, Proxy& second, std::uint8_t k, std::uint32_t d)
            : a(first.serial < second.serial ? &first : &second),
              b(first.serial < second.serial ? &second : &first),
              keyA(a->serial),
              keyB(b->serial),
              kind(k),
              data(d) {}

        Proxy* a = nullptr;  // the lower serial
        Proxy* b = nullptr;
        std::uint64_t keyA = 0;
        std::uint64_t keyB = 0;
        std::uint8_t kind = 0;
        std::uint32_t data = 0;  // the caller's per-step record of the pair
        Phase phase = Phase::Entering;
        bool told[2] = {false, false};
        bool dead = false;
        bool quiet = false;  // nothing moved: no stay events this step

        bool Involves(const Proxy& proxy) const { return a == &proxy || b == &proxy; }
        bool SameKey(const Entry& other) const { return keyA == other.keyA && keyB == other.keyB; }
        bool KeyBefore(const Entry& other) const {
            return keyA != other.keyA ? keyA < other.keyA : keyB < other.keyB;
        }
    };

    // Takes the pairs touching after this step (sorted by key, unique) and turns the ledger into
    // this step's events, in key order. A quiet pair that touched before has no event.
    void Advance(std::vector<Entry>& fresh) {
        m_merged.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < m_entries.size() || j < fresh.size()) {
            if (j == fresh.size() || (i < m_entries.size() && m_entries[i].KeyBefore(fresh[j]))) {
                m_merged.push_back(m_entries[i++]);
                m_merged.back().phase = Phase::Leaving;
            } else if (i == m_entries.size() || fresh[j].KeyBefore(m_entries[i])) {
                m_merged.push_back(fresh[j++]);
                m_merged.back().phase = Phase::Entering;
            } else {
                Entry staying = fresh[j++];
                staying.phase = Phase::Staying;
                staying.told[0] = m_entries[i].told[0];
                staying.told[1] = m_entries[i++].told[1];
                m_merged.push_back(staying);
            }
        }
        m_entries.swap(m_merged);
    }

    // Delivers this step's events: deliver(entry, event, side) for side 0 (entry.a) then 1.
    template <class Deliver>
    void Dispatch(Deliver&& deliver) {
        ++m_depth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = m_entries[i];
            for (int side = 0; side < 2 && !entry.dead; ++side) {
                DeliverPhase(entry, side, deliver);
            }
            if (entry.phase == Phase::Leaving) {
                entry.dead = true;
            }
        }
        Release();
    }

    // Ends every pair of the proxy: exits for the sides that were told they touch, at once.
    template <class Deliver>
    void Forget(const Proxy& proxy, Deliver&& deliver) {
        ++m_depth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = m_entries[i];
            if (entry.dead || !entry.Involves(proxy)) {
                continue;
            }
            entry.dead = true;
            for (int side = 0; side < 2; ++side) {
                if (entry.told[side]) {
                    entry.told[side] = false;
                    deliver(entry, ContactEvent::Exit, side);
                }
            }
        }
        Release();
    }

    bool IsBusy() const { return m_depth > 0; }
    std::size_t GetCount() const { return m_entries.size(); }

private:
    template <class Deliver>
    void DeliverPhase(Entry& entry, int side, Deliver& deliver) {
        if (entry.phase == Phase::Leaving) {
            if (entry.told[side]) {
                entry.told[side] = false;
                deliver(entry, ContactEvent::Exit, side);
            }
            return;
        }
        const bool entering = !entry.told[side];
        if (!entering && entry.quiet) {
            return;
        }
        entry.told[side] = true;
        deliver(entry, entering ? ContactEvent::Enter : ContactEvent::Stay, side);
    }

    void Release() {
        if (--m_depth == 0) {
            std::erase_if(m_entries, [](const Entry& entry) { return entry.dead; });
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_merged;
    int m_depth = 0;
};

}  // namespace engine::detail
