/*
 * Keeps started coroutines and resumes each one when its wait is due. Start makes an entry and
 * runs the first step at once; awaiting a wait object leads to Suspend, which records the
 * innermost coroutine and what it waits for, and later phases test that record in IsDue and
 * continue through Resume. A nested routine shares its parent's entry and hands control back
 * through FinalAwaiter. Retire destroys the frame of a finished or stopped routine, but its entry
 * stays in m_entries until no phase is being walked, so the walk's indices hold.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Stepped clocks add frame lengths in floating point: a wait due at exactly this frame must
// not slip to the next one.
constexpr double kTimeTolerance = 1e-7;

// Gives "?" for an entry that StopAll has already cut off from its host, since a routine may still
// fail after that.
std::string DescribeHost(const Behaviour* host) {
    if (!host) {
        return "?";
    }
    return "'" + host->GetGameObject()->GetName() + "' (" + std::string(host->GetTypeName()) + ")";
}

}  // namespace

// Reached when a coroutine ends. A child returns its parent's handle, so the parent continues
// within the same step; a top routine has no continuation, marks its entry Finished and returns
// the no-op coroutine, which gives control back to Resume. The frame stays suspended here, so its
// stored exception can still be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.entry) {
        promise.entry->kind = detail::WaitKind::Finished;
    }
    return std::noop_coroutine();
}

// An empty or already finished child must not be resumed, so the parent skips suspension and goes
// straight to await_resume.
bool Routine::ChildAwaiter::await_ready() const noexcept {
    return !child->m_handle || child->m_handle.done();
}

// The child takes over the parent's entry, so a wait inside it is recorded for the whole chain,
// and then starts by direct transfer.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child->m_handle.promise();
    promise.entry = parent.promise().entry;
    promise.continuation = parent;
    return child->m_handle;
}

// An exception kept in the child's promise is thrown again inside the parent, which may catch it
// or let it travel up until Resume logs it.
void Routine::ChildAwaiter::await_resume() const {
    if (child->m_handle && child->m_handle.promise().exception) {
        std::rethrow_exception(child->m_handle.promise().exception);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    auto entry = m_entry.lock();
    return entry && entry->top && !entry->stopped && entry->kind != detail::WaitKind::Finished;
}

void detail::SuspendRoutine(Routine::Handle waiting, WaitKind kind, double seconds,
                            CustomWait* custom) {
    RoutineEntry* entry = waiting.promise().entry;
    entry->scheduler->Suspend(*entry, waiting, kind, seconds, custom);
}

RoutineScheduler::RoutineScheduler(const TimeState& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_entries) {
        if (entry->top) {
            entry->top.destroy();
            entry->top = {};
        }
    }
}

// A refused routine is destroyed along with the parameter, and the empty handle returned reads as
// not running.
RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    GameObject* object = host.GetGameObject();
    if (!object || !object->IsActiveInHierarchy() || host.IsBeingDestroyed()) {
        Log::Warning("Routine not started: " + DescribeHost(&host) +
                     " is inactive or being destroyed");
        return {};
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->scheduler = this;
    entry->host = &host;
    entry->top = routine.Release();
    // The promise needs its entry before the first step, because a wait finds the entry through
    // it. The host's list is filled before that step too, so a StopAll made during it reaches this
    // routine.
    entry->top.promise().entry = entry.get();
    entry->waiting = entry->top;
    host.m_routines.push_back(entry.get());
    m_entries.push_back(entry);
    Resume(*entry);
    return RoutineHandle(entry);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto entry = handle.m_entry.lock()) {
        // A frame must not be destroyed while it executes, so for a running routine the flag alone
        // is set and Resume retires the entry once the step returns.
        entry->stopped = true;
        if (!entry->running) {
            Retire(*entry);
        }
    }
}

// The host may be on its way out (a routine destroying its own host lands here while it still
// runs), so every entry lets go of it now; a running one retires when it next suspends.
void RoutineScheduler::StopAll(Behaviour& host) {
    // Retire edits the host's list when the entry still has a host, so the list is taken out whole
    // and each host pointer cleared first.
    const std::vector<detail::RoutineEntry*> entries = std::exchange(host.m_routines, {});
    for (detail::RoutineEntry* entry : entries) {
        entry->stopped = true;
        entry->host = nullptr;
        if (!entry->running) {
            Retire(*entry);
        }
    }
}

void RoutineScheduler::RunFixedStepPhase() {
    RunPhase(detail::WaitKind::FixedStep);
}
void RoutineScheduler::RunFramePhase() {
    RunPhase(detail::WaitKind::Frame);
}
void RoutineScheduler::RunEndOfFramePhase() {
    RunPhase(detail::WaitKind::EndOfFrame);
}

void RoutineScheduler::Suspend(detail::RoutineEntry& entry, std::coroutine_handle<> waiting,
                               detail::WaitKind kind, double seconds, CustomWait* custom) {
    entry.waiting = waiting;
    entry.kind = kind;
    entry.custom = custom;
    entry.suspendFrame = m_time.frameCount;
    entry.suspendPhase = m_phase;
    // Zero or negative seconds give a deadline already reached, yet IsDue still asks for a later
    // frame.
    if (kind == detail::WaitKind::ScaledSeconds) {
        entry.until = m_time.time + seconds;
    } else if (kind == detail::WaitKind::RealSeconds) {
        entry.until = m_time.unscaledTime + seconds;
    }
}

// Retired entries that still await removal have an empty top and are not counted.
std::size_t RoutineScheduler::GetLiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const auto& entry) { return entry->top; }));
}

void RoutineScheduler::RunPhase(detail::WaitKind phaseKind) {
    const std::uint64_t phase = ++m_phase;
    ++m_phaseDepth;
    // The count is fixed before the walk: a routine started by a resumed one has already had its
    // first step and is left for another phase.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineEntry& entry = *m_entries[i];
        if (entry.top && !entry.running && IsDue(entry, phaseKind, phase)) {
            if (entry.stopped) {
                Retire(entry);
            } else {
                Resume(entry);
            }
        }
    }
    --m_phaseDepth;
    if (m_phaseDepth == 0) {
        RemoveRetired();
    }
}

bool RoutineScheduler::IsDue(const detail::RoutineEntry& entry, detail::WaitKind phaseKind,
                             std::uint64_t phase) const {
    // A wait recorded during phase 7 is not due before phase 8, even when phases are nested.
    if (entry.suspendPhase >= phase) {
        return false;
    }
    // Update runs before the frame phase, so a routine that starts a Frame wait in Update of frame
    // 10 would resume in frame 10 without this test; it resumes in frame 11.
    const bool laterFrame = entry.suspendFrame < m_time.frameCount;
    switch (entry.kind) {
        case detail::WaitKind::FixedStep:
        case detail::WaitKind::EndOfFrame:
            return entry.kind == phaseKind;
        case detail::WaitKind::Frame:
            return phaseKind == detail::WaitKind::Frame && laterFrame;
        // With a deadline of 2.5, a summed time of 2.49999995 counts as reached, because the
        // tolerance lifts it past 2.5.
        case detail::WaitKind::ScaledSeconds:
            return phaseKind == detail::WaitKind::Frame && laterFrame &&
                   m_time.time + kTimeTolerance >= entry.until;
        case detail::WaitKind::RealSeconds:
            return phaseKind == detail::WaitKind::Frame && laterFrame &&
                   m_time.unscaledTime + kTimeTolerance >= entry.until;
        case detail::WaitKind::Custom:
            return phaseKind == detail::WaitKind::Frame && laterFrame && !KeepsWaiting(entry);
        case detail::WaitKind::Running:
        case detail::WaitKind::Finished:
            return false;
    }
    return false;
}

bool RoutineScheduler::KeepsWaiting(const detail::RoutineEntry& entry) const {
    try {
        return entry.custom->KeepWaiting();
    } catch (const std::exception& error) {
        Log::Error("Wait of a routine on " + DescribeHost(entry.host) + " failed: " + error.what());
    } catch (...) {
        Log::Error("Wait of a routine on " + DescribeHost(entry.host) + " failed");
    }
    // A wait that throws ends its routine: returning false makes the entry due, and RunPhase then
    // sees the flag and retires it without resuming.
    entry.stopped = true;
    return false;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry) {
    entry.running = true;
    entry.kind = detail::WaitKind::Running;
    entry.waiting.resume();
    entry.running = false;
    // The top frame still exists here, since Stop and StopAll leave a running entry to this
    // method.
    if (entry.kind == detail::WaitKind::Finished && entry.top.promise().exception) {
        try {
            std::rethrow_exception(entry.top.promise().exception);
        } catch (const std::exception& error) {
            Log::Error("Routine on " + DescribeHost(entry.host) + " failed: " + error.what());
        } catch (...) {
            Log::Error("Routine on " + DescribeHost(entry.host) + " failed");
        }
    }
    if (entry.kind == detail::WaitKind::Finished || entry.stopped) {
        Retire(entry);
    }
}

void RoutineScheduler::Retire(detail::RoutineEntry& entry) {
    if (!entry.top) {
        return;
    }
    // The handle is emptied before the frame is destroyed, so a second Retire caused by
    // destructors in that frame returns at once. Child frames go too, through the Routine objects
    // their parents hold.
    Routine::Handle top = std::exchange(entry.top, {});
    entry.kind = detail::WaitKind::Finished;
    entry.custom = nullptr;
    if (entry.host) {
        auto& list = entry.host->m_routines;
        list.erase(std::remove(list.begin(), list.end(), &entry), list.end());
        entry.host = nullptr;
    }
    top.destroy();
    if (m_phaseDepth == 0) {
        RemoveRetired();
    }
}

void RoutineScheduler::RemoveRetired() {
    std::erase_if(m_entries, [](const auto& entry) { return !entry->top; });
}

}  // namespace engine
