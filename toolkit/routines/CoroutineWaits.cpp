/*
 * Suspends a routine for a scaled or real-time delay, a number of frames, or until the end of the
 * frame, then runs an optional callback. An empty callback is skipped by RunIfPresent, so callers
 * may use these as plain waits.
 */
#include "engine/routine/Waits.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace QvGameplay {

namespace {
void RunIfPresent(const CoroutineUtils::Callback& callback) {
    if (callback)
        callback();
}
}  // namespace

engine::Routine CoroutineUtils::Delay(float delayInSeconds, Callback finishedCallback) {
    co_await engine::WaitForSeconds(delayInSeconds);
    RunIfPresent(finishedCallback);
}

engine::Routine CoroutineUtils::DelayRealtime(float delayInSeconds, Callback finishedCallback) {
    co_await engine::WaitForSecondsRealtime(delayInSeconds);
    RunIfPresent(finishedCallback);
}

engine::Routine CoroutineUtils::WaitFrames(int frames, Callback finishedCallback) {
    // With frames at 0 or below nothing is awaited and the callback runs straight away.
    for (int i = 0; i < frames; ++i)
        co_await engine::WaitForFrame{};
    RunIfPresent(finishedCallback);
}

engine::Routine CoroutineUtils::WaitForEndOfFrame(Callback finishedCallback) {
    co_await engine::WaitForEndOfFrame{};
    RunIfPresent(finishedCallback);
}

}  // namespace QvGameplay
