#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {

// The behaviours that are active and enabled, in update order (execution order, then
// registration order), and those waiting for their Start. Additions made while the list is
// being walked join at the next walk. Owned by the Engine; main thread only.
class BehaviourRegistry {
public:
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    // Start for every queued behaviour that is still active and enabled.
    void RunPendingStarts();

    // Calls `visit` for every registered behaviour whose Start has run and whose class declares
    // `callback` (a DeclaredCallback bit).
    template <class Visit>
    void ForEachStarted(std::uint16_t callback, Visit visit) {
        Walk([&](Behaviour& behaviour) {
            if (behaviour.m_started && (behaviour.m_declaredCallbacks & callback)) {
                visit(behaviour);
            }
        });
    }
    // Calls `visit` for every registered behaviour.
    template <class Visit>
    void ForEachLive(Visit visit) {
        Walk(visit);
    }

    std::size_t GetCount() const { return m_count; }

private:
    template <class Visit>
    void Walk(Visit&& visit) {
        if (m_walkDepth == 0) {
            Merge();
        }
        ++m_walkDepth;
        const std::size_t size = m_list.size();
        for (std::size_t i = 0; i < size; ++i) {
            if (Behaviour* behaviour = m_list[i]) {
                visit(*behaviour);
            }
        }
        --m_walkDepth;
    }
    void Merge();

    static constexpr std::size_t kPending = static_cast<std::size_t>(-2);

    std::vector<Behaviour*> m_list;
    std::vector<Behaviour*> m_pending;
    std::vector<Ref<Behaviour>> m_startQueue;
    std::size_t m_count = 0;
    std::size_t m_holes = 0;
    int m_walkDepth = 0;
};

}  // namespace engine
