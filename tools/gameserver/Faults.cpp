/*
 * Decides which requests go wrong and parks the held ones until they are let go. Rules are tried
 * in the order they were added, and a use is counted in the same locked step that finds the match.
 * A held request waits on a release counter and a closed flag.
 */
#include "tools/gameserver/Faults.h"

#include <stdexcept>

namespace gameserver {

Fault Fault::Status(int code) {
    if (code < 200 || code > 599) {
        throw std::invalid_argument("a fault status must be from 200 to 599");
    }
    return {Kind::Status, code};
}

void FaultPlan::Add(FaultRule rule) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(rule));
}

void FaultPlan::Clear() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

std::optional<Fault> FaultPlan::Take(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (auto rule = m_rules.begin(); rule != m_rules.end(); ++rule) {
        if (path.compare(0, rule->path.size(), rule->path) != 0) {
            continue;
        }
        // Copied before the rule can be erased, because the erase invalidates the iterator.
        const Fault fault = rule->fault;
        // With `times` 2, the first match leaves 1 and the second erases the rule; 0 or less never
        // counts down, so that rule stays.
        if (rule->times > 0 && --rule->times == 0) {
            m_rules.erase(rule);
        }
        return fault;
    }
    return std::nullopt;
}

void HoldGate::Wait() {
    std::unique_lock lock(m_mutex);
    // Remembering the count ties the wait to releases after this point, so an earlier ReleaseAll
    // does not let a later request through.
    const std::uint64_t releases = m_releases;
    ++m_held;
    m_changed.wait(lock, [&] { return m_closed || m_releases != releases; });
    --m_held;
}

std::size_t HoldGate::Held() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

void HoldGate::ReleaseAll() {
    std::lock_guard lock(m_mutex);
    ++m_releases;
    m_changed.notify_all();
}

void HoldGate::Close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
}

}  // namespace gameserver
