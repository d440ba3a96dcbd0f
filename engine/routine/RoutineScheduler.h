#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
struct TimeState;

namespace detail {
// One started routine with its nested children: what its innermost coroutine waits for.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* host = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> waiting;
    WaitKind kind = WaitKind::Running;
    double until = 0.0;
    CustomWait* custom = nullptr;
    std::uint64_t suspendFrame = 0;
    std::uint64_t suspendPhase = 0;
    bool running = false;
    mutable bool stopped = false;
};
}  // namespace detail

// Runs the routines of every behaviour: resumes each once its wait is over, in the frame
// phase that matches the wait (fixed step, after Update, end of frame). Owned by the Engine;
// main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Behaviour& host);

    void RunFixedStepPhase();
    void RunFramePhase();
    void RunEndOfFramePhase();

    void Suspend(detail::RoutineEntry& entry, std::coroutine_handle<> waiting,
                 detail::WaitKind kind, double seconds, CustomWait* custom);
    std::size_t GetLiveCount() const;

private:
    void RunPhase(detail::WaitKind phaseKind);
    bool IsDue(const detail::RoutineEntry& entry, detail::WaitKind phaseKind,
               std::uint64_t phase) const;
    bool KeepsWaiting(const detail::RoutineEntry& entry) const;
    void Resume(detail::RoutineEntry& entry);
    void Retire(detail::RoutineEntry& entry);
    void RemoveRetired();

    const TimeState& m_time;
    std::vector<std::shared_ptr<detail::RoutineEntry>> m_entries;
    std::uint64_t m_phase = 0;
    int m_phaseDepth = 0;
};

}  // namespace engine
