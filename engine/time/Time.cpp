/*
 * Answers game code's questions about time from the current engine, looked up again at each call.
 * Most values come straight from its TimeState; during a fixed step the delta and the scaled time
 * switch to their fixed counterparts, while the unscaled ones do not.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
TimeState& CurrentTimeState() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& time = CurrentTimeState();
    return time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return CurrentTimeState().unscaledDeltaTime;
}
float Time::ScaledTime() {
    return static_cast<float>(ScaledTimeAsDouble());
}

double Time::ScaledTimeAsDouble() {
    const TimeState& time = CurrentTimeState();
    return time.inFixedStep ? time.fixedTime : time.time;
}

float Time::UnscaledTime() {
    return static_cast<float>(CurrentTimeState().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return CurrentTimeState().unscaledTime;
}
float Time::TimeSinceLevelLoad() {
    // Subtracts as doubles and narrows last. At 100000 s neighbouring floats are 1/128 s apart,
    // which would make a short time since the load jump.
    return static_cast<float>(ScaledTimeAsDouble() - CurrentTimeState().levelLoadTime);
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(Engine::Current().RealtimeNow());
}
float Time::FixedTime() {
    return static_cast<float>(CurrentTimeState().fixedTime);
}
float Time::FixedDeltaTime() {
    return CurrentTimeState().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(seconds >= 0.0001f)) {
        Log::Warning("Time: fixed step below 0.0001 s ignored");
        return;
    }
    CurrentTimeState().fixedDeltaTime = seconds;
}

float Time::TimeScale() {
    return CurrentTimeState().timeScale;
}

void Time::SetTimeScale(float scale) {
    // Refuses NaN in the same way; 0 is accepted.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time: negative or invalid time scale ignored");
        return;
    }
    // Infinity passes the check above and ends up as 100 here.
    CurrentTimeState().timeScale = std::min(scale, 100.0f);
}

int Time::TargetFrameRate() {
    return CurrentTimeState().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    CurrentTimeState().targetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
    return CurrentTimeState().frameCount;
}
bool Time::InFixedTimeStep() {
    return CurrentTimeState().inFixedStep;
}

}  // namespace engine
