/*
 * Checks a coroutine wait that runs a function on another thread and resumes the routine once it
 * has ended. A host component runs the routine and stores the frame of resumption and any error.
 * Promises hold the task back where a test needs it running, so the order of events does not rest
 * on sleeps.
 */
#include "core/utils/WaitForThreadedTask.h"

#include <future>
#include <stdexcept>
#include <thread>

#include "core/CoreTest.h"
#include "engine/object/Objects.h"

namespace {

using QvCore::Utils::WaitForThreadedTask;

// Runs one threaded task and records what the routine saw; the wait is published so the test
// can watch the task's flag without timing anything.
class TaskHost final : public engine::Behaviour {
    ENGINE_COMPONENT(TaskHost, "Tests.TaskHost")
public:
    TaskHost() = default;

    engine::Routine RunTask(std::function<void()> task) {
        WaitForThreadedTask wait(std::move(task));
        // The wait lives in the coroutine's frame, so this pointer is good only while the routine
        // is suspended and is cleared on resumption.
        m_wait = &wait;
        co_await wait;
        m_wait = nullptr;
        resumedAtFrame = static_cast<long>(engine::Time::FrameCount());
        error = wait.GetError();
    }

    // Spins (without sleeping) until the task's thread has finished.
    void AwaitTaskEnd() const {
        // A null pointer means that no routine is waiting, and the loop ends at once.
        while (m_wait && m_wait->IsRunning()) {
            std::this_thread::yield();
        }
    }

    // Stays -1 until the routine has resumed.
    long resumedAtFrame = -1;
    std::exception_ptr error;

private:
    WaitForThreadedTask* m_wait = nullptr;
};

class WaitForThreadedTaskTest : public core_test::CoreTest {
protected:
    TaskHost* m_host = engine::GameObject::Create("Host")->AddComponent<TaskHost>();
};

TEST_F(WaitForThreadedTaskTest, TheRoutineWaitsUntilTheTaskHasReturnedAndResumesTheFrameAfter) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> ranOnWorker{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    // The shared future is captured by value because std::function needs a copyable callable.
    m_host->StartRoutine(m_host->RunTask([released, &ranOnWorker, mainThread] {
        released.wait();
        ranOnWorker = std::this_thread::get_id() != mainThread;
    }));

    // The task is still blocked, so these frames must pass without a resumption.
    Frames(3);
    EXPECT_EQ(m_host->resumedAtFrame, -1);

    release.set_value();
    m_host->AwaitTaskEnd();
    Frames(1);
    // Three frames went by during the wait; the one run after the task ended is the fourth.
    EXPECT_EQ(m_host->resumedAtFrame, 4);
    EXPECT_TRUE(ranOnWorker);
    EXPECT_EQ(m_host->error, nullptr);
}

TEST_F(WaitForThreadedTaskTest, ATaskThatThrowsEndsTheWaitAndKeepsItsError) {
    m_host->StartRoutine(m_host->RunTask([] { throw std::runtime_error("decode failed"); }));
    m_host->AwaitTaskEnd();
    Frames(1);

    ASSERT_NE(m_host->error, nullptr);
    EXPECT_THROW(std::rethrow_exception(m_host->error), std::runtime_error);
}

TEST_F(WaitForThreadedTaskTest, AHostDestroyedDuringTheTaskLeavesTheTaskRunningSafely) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Shared ownership keeps the promise alive for the task after the host is gone, and makes the
    // lambda copyable.
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    m_host->StartRoutine(m_host->RunTask([released, finished] {
        released.wait();
        finished->set_value();
    }));

    // The task is still blocked here, so it ends only after its host has been destroyed. m_host
    // must not be used from here on.
    engine::DestroyImmediate(m_host->GetGameObject());
    release.set_value();
    done.wait();
    Frames(1);
}

}  // namespace
