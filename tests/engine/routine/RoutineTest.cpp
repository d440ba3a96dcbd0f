/*
 * Runs coroutines on a host component and checks in which frame and phase each kind of wait
 * resumes, and what ends a routine. Starting a routine runs it at once up to its first wait; later
 * steps run inside engine frames, on the thread that runs those frames. The routines append their
 * steps to a list on the host, the test advances the engine by a number of frames, and then the
 * list is compared.
 */
#include <atomic>
#include <latch>
#include <thread>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Routine;
using testing::ElementsAre;

namespace {

// Hosts test routines and records their steps with the frame they ran in.
class Host : public engine::Behaviour {
    ENGINE_COMPONENT(Host, "Tests.RoutineHost")
public:
    std::vector<std::string> steps;

    // Steps read as "begin@0". Frame 0 is the time before the first frame has run, so @0 marks
    // work done directly by StartRoutine.
    void Mark(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(engine::Time::FrameCount()));
    }

    // Not to be confused with the fixture's Frames, which advances the engine; this is a routine
    // that waits count times.
    Routine Frames(int count) {
        Mark("begin");
        for (int i = 0; i < count; ++i) {
            co_await engine::WaitForFrame{};
            Mark("frame");
        }
    }
    Routine Seconds(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        Mark("scaled");
    }
    Routine RealSeconds(float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        Mark("real");
    }
    // Takes a pointer so that the test can change the flag while the routine is suspended; the
    // flag must outlive the wait.
    Routine Until(const bool* flag) {
        co_await engine::WaitUntil([flag] { return *flag; });
        Mark("until");
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        // The phase goes into the step's text, so resuming in the wrong one fails the comparison.
        Mark(engine::Time::InFixedTimeStep() ? "eof-in-fixed" : "eof");
    }
    Routine FixedStep() {
        co_await engine::WaitForFixedUpdate{};
        Mark(engine::Time::InFixedTimeStep() ? "fixed" : "not-fixed");
    }
    // The name is taken by value, so the coroutine keeps its own copy across the waits. With
    // frames at 0 it finishes without suspending.
    Routine Child(std::string name, int frames) {
        Mark(name + "-start");
        for (int i = 0; i < frames; ++i) {
            co_await engine::WaitForFrame{};
        }
        Mark(name + "-end");
    }
    Routine Parent() {
        Mark("parent-start");
        co_await Child("a", 0);
        Mark("after-a");
        co_await Child("b", 2);
        Mark("after-b");
    }
    // The wait comes first so that the exception is thrown inside an engine frame and not within
    // StartRoutine.
    Routine Throws() {
        co_await engine::WaitForFrame{};
        throw std::runtime_error("routine broke");
    }
    // Has no end of its own, so whatever stops it in a test must come from outside.
    Routine Forever() {
        for (;;) {
            co_await engine::WaitForFrame{};
            Mark("tick");
        }
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    host->StartRoutine(host->Frames(2));
    EXPECT_THAT(host->steps, ElementsAre("begin@0"));
    // One frame more than the routine needs, to show that a finished routine adds nothing.
    Frames(3);
    EXPECT_THAT(host->steps, ElementsAre("begin@0", "frame@1", "frame@2"));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealTimeWaits) {
    engine::Time::SetTimeScale(0.0f);
    host->StartRoutine(host->Seconds(0.05f));
    host->StartRoutine(host->RealSeconds(0.05f));
    Frames(10);
    // A wait of 0.05 s takes three frames here. The scaled one gains nothing in ten frames at
    // scale 0, then needs its three, which gives 10 + 3 = 13.
    EXPECT_THAT(host->steps, ElementsAre("real@3"));
    engine::Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_THAT(host->steps, ElementsAre("real@3", "scaled@13"));
}

TEST_F(RoutineTest, ZeroSecondsAndConditionsResumeNoEarlierThanNextFrame) {
    // Already true, and the other wait is zero seconds long, yet both must still give up the
    // current step.
    bool flag = true;
    host->StartRoutine(host->Seconds(0.0f));
    host->StartRoutine(host->Until(&flag));
    EXPECT_TRUE(host->steps.empty());
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("scaled@1", "until@1"));
}

TEST_F(RoutineTest, UntilPollsOncePerFrame) {
    bool flag = false;
    host->StartRoutine(host->Until(&flag));
    Frames(5);
    EXPECT_TRUE(host->steps.empty());
    // Set after frame 5 has ended, so the poll in frame 6 is the first to see it.
    flag = true;
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("until@6"));
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepResumeInTheirPhases) {
    // Started first but expected last: the order follows the phases of the frame, not the order of
    // starting.
    host->StartRoutine(host->EndOfFrame());
    host->StartRoutine(host->FixedStep());
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("fixed@1", "eof@1"));
}

TEST_F(RoutineTest, ChildRunsItsFirstStepAtOnceAndParentContinuesWhenItEnds) {
    host->StartRoutine(host->Parent());
    // Child "a" has no waits, so it ends within the parent's first step and the parent goes
    // straight on to "b", which suspends. After two frames "b" ends, and the parent continues in
    // that same frame.
    EXPECT_THAT(host->steps,
                ElementsAre("parent-start@0", "a-start@0", "a-end@0", "after-a@0", "b-start@0"));
    Frames(2);
    EXPECT_THAT(host->steps, ElementsAre("parent-start@0", "a-start@0", "a-end@0", "after-a@0",
                                         "b-start@0", "b-end@2", "after-b@2"));
}

TEST_F(RoutineTest, StoppingByHandleAllOrHostEndsRoutines) {
    engine::RoutineHandle first = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    Frames(1);
    // Each running routine adds one tick per frame: two at first, then one more after the first is
    // stopped, then none, so the count stays at 3.
    EXPECT_EQ(host->steps.size(), 2u);
    host->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    Frames(1);
    EXPECT_EQ(host->steps.size(), 3u);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(host->steps.size(), 3u);
    EXPECT_EQ(GetEngine().GetRoutines().GetLiveCount(), 0u);
}

TEST_F(RoutineTest, SwitchingOffOrDestroyingTheHostEndsItsRoutines) {
    engine::RoutineHandle handle = host->StartRoutine(host->Forever());
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Switching the object on again does not revive the routine, as the empty step list shows.
    host->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(host->steps.empty());

    handle = host->StartRoutine(host->Forever());
    engine::DestroyImmediate(host->GetGameObject());
    // The handle can still be asked after its host is destroyed.
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(GetEngine().GetRoutines().GetLiveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    host->StartRoutine(host->Frames(1));
    // Disabling the component differs from deactivating its object, which does end routines.
    host->SetEnabled(false);
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("begin@0", "frame@1"));
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    engine::ScopedLogCapture capture;
    host->GetGameObject()->SetActive(false);
    // Calling host->Frames only creates the coroutine. Its body has not begun, so a refused start
    // leaves not even "begin" in the list.
    EXPECT_FALSE(host->StartRoutine(host->Frames(1)).IsRunning());
    EXPECT_TRUE(host->steps.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    engine::ScopedLogCapture capture;
    engine::RoutineHandle handle = host->StartRoutine(host->Throws());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "routine broke"));
}

// Destroys its target from inside the routine after a frame, then waits once more: the routine
// must end without touching the freed host.
class Destroyer : public Host {
public:
    // After the destroy call the host may be gone, so the body must not touch members, not even to
    // mark a step. The target is a parameter and lives in the coroutine's own storage.
    Routine DestroyAfterAFrame(engine::Object* target) {
        co_await engine::WaitForFrame{};
        engine::DestroyImmediate(target);
        co_await engine::WaitForFrame{};
    }
};

TEST_F(RoutineTest, RoutineDestroyingItsHostItsObjectOrAnAncestorEndsCleanly) {
    enum Target { kHost, kHostObject, kParent };
    for (const Target target : {kHost, kHostObject, kParent}) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* object = GameObject::Create("child", parent->GetTransform());
        auto* destroyer = object->AddComponent<Destroyer>();
        // The casts give the branches of the conditional a common type; the pointer in the last
        // one then converts by itself.
        engine::Object* doomed = target == kHost         ? static_cast<engine::Object*>(destroyer)
                                 : target == kHostObject ? static_cast<engine::Object*>(object)
                                                         : parent;
        // In the kParent case the routine has already destroyed the parent, which would leave the
        // raw pointer dangling, so the clean-up goes through this reference.
        engine::Ref<GameObject> parentRef(parent);
        engine::RoutineHandle handle =
            destroyer->StartRoutine(destroyer->DestroyAfterAFrame(doomed));
        Frames(3);
        EXPECT_FALSE(handle.IsRunning()) << target;
        EXPECT_EQ(GetEngine().GetRoutines().GetLiveCount(), 0u) << target;
        engine::DestroyImmediate(parentRef.Get());
    }
}

// A task on its own thread; the routine resumes on the main thread in the frame after it ends.
class ThreadedWait final : public engine::CustomWait {
public:
    // The thread starts here and blocks on the latch. It uses both this object and the latch, so
    // both must outlive it.
    explicit ThreadedWait(std::latch& release)
        : m_thread([this, &release] {
              release.wait();
              m_running = false;
          }) {}
    // Destroying a std::thread that is still joinable ends the program, so it is joined first.
    // This blocks until the latch is released.
    ~ThreadedWait() override { JoinTask(); }
    bool KeepWaiting() override { return m_running; }
    void JoinTask() {
        // The test joins early and the destructor joins again; after the first join the thread is
        // no longer joinable, and the second call does nothing.
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    // Atomic because the task's thread writes it while the main thread polls it. It is declared
    // before the thread so that it is set before the thread can run.
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

class ThreadedHost : public Host {
public:
    std::latch release{1};
    std::thread::id resumedOn;
    // Points at a local of the suspended coroutine, so it is usable just while the wait lasts and
    // is cleared right after.
    ThreadedWait* task = nullptr;
    Routine WaitForTask() {
        ThreadedWait wait(release);
        task = &wait;
        co_await wait;
        task = nullptr;
        resumedOn = std::this_thread::get_id();
        Mark("task-done");
    }
};

TEST_F(RoutineTest, ThreadedWaitResumesOnTheMainThreadAfterTheTaskEnds) {
    auto* threaded = GameObject::Create("threaded")->AddComponent<ThreadedHost>();
    threaded->StartRoutine(threaded->WaitForTask());
    Frames(3);
    EXPECT_TRUE(threaded->steps.empty());
    // Releasing and then joining makes sure the flag has dropped before the next frame polls it,
    // so the result does not depend on thread timing.
    threaded->release.count_down();
    threaded->task->JoinTask();
    // The task has ended, but resuming is left to the next frame, the fourth.
    EXPECT_TRUE(threaded->steps.empty());
    Frames(1);
    EXPECT_THAT(threaded->steps, ElementsAre("task-done@4"));
    EXPECT_EQ(threaded->resumedOn, std::this_thread::get_id());
}

}  // namespace
