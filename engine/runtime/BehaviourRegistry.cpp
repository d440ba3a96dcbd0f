/*
 * Keeps the walk list stable while callbacks add and remove behaviours. Add places a behaviour in
 * m_pending, Remove leaves a null hole in m_list, and Merge, called when an outermost walk begins,
 * closes the holes, appends the pending ones and restores the order. m_registryIndex tells which
 * of these states a behaviour is in.
 */
#include "engine/runtime/BehaviourRegistry.h"

#include <algorithm>

#include "engine/object/CallbackGuard.h"

namespace engine {

void BehaviourRegistry::Add(Behaviour& behaviour) {
    if (behaviour.m_registryIndex != Behaviour::kNotRegistered) {
        return;
    }
    behaviour.m_executionOrder = behaviour.GetExecutionOrder();
    behaviour.m_declaredCallbacks = behaviour.GetDeclaredCallbacks();
    behaviour.m_registryIndex = kPending;
    m_pending.push_back(&behaviour);
    ++m_count;
}

void BehaviourRegistry::Remove(Behaviour& behaviour) {
    const std::size_t index = behaviour.m_registryIndex;
    if (index == Behaviour::kNotRegistered) {
        return;
    }
    if (index == kPending) {
        m_pending.erase(std::find(m_pending.begin(), m_pending.end(), &behaviour));
    } else {
        m_list[index] = nullptr;
        ++m_holes;
    }
    behaviour.m_registryIndex = Behaviour::kNotRegistered;
    --m_count;
}

void BehaviourRegistry::QueueStart(Behaviour& behaviour) {
    if (!behaviour.m_started && !behaviour.m_startQueued) {
        behaviour.m_startQueued = true;
        m_startQueue.emplace_back(&behaviour);
    }
}

void BehaviourRegistry::RunPendingStarts() {
    std::vector<Ref<Behaviour>> queue;
    // Swapping the queue out means that a Start queued by another Start waits for the next call.
    queue.swap(m_startQueue);
    for (const Ref<Behaviour>& ref : queue) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour) {
            continue;
        }
        // Cleared even when Start is skipped, so a behaviour disabled meanwhile can be queued
        // again.
        behaviour->m_startQueued = false;
        if (!behaviour->m_started && behaviour->m_registryIndex != Behaviour::kNotRegistered) {
            behaviour->m_started = true;
            detail::GuardedCallback(*behaviour, "Start", [&] { behaviour->Start(); });
        }
    }
}

void BehaviourRegistry::Merge() {
    if (m_pending.empty() && m_holes == 0) {
        return;
    }
    if (m_holes > 0) {
        // Holes go first, because the comparison below dereferences its arguments.
        std::erase(m_list, nullptr);
        m_holes = 0;
    }
    m_list.insert(m_list.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    const auto byExecutionOrder = [](const Behaviour* a, const Behaviour* b) {
        return a->m_executionOrder < b->m_executionOrder;
    };
    if (!std::is_sorted(m_list.begin(), m_list.end(), byExecutionOrder)) {
        // Stability keeps registration order among equals: orders 0, 5 and a new 0 become 0, 0, 5
        // with the new one second.
        std::stable_sort(m_list.begin(), m_list.end(), byExecutionOrder);
    }
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        m_list[i]->m_registryIndex = i;
    }
}

}  // namespace engine
