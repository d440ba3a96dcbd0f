#include "engine/time/Time.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
TimeState& State() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& time = State();
    return time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::ScaledTime() {
    return static_cast<float>(ScaledTimeAsDouble());
}

double Time::ScaledTimeAsDouble() {
    const TimeState& time = State();
    return time.inFixedStep ? time.fixedTime : time.time;
}

float Time::UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::TimeSinceLevelLoad() {
    return static_cast<float>(ScaledTimeAsDouble() - State().levelLoadTime);
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(Engine::Current().RealtimeNow());
}
float Time::FixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds >= 0.0001f)) {
        Log::Warning("Time: fixed step below 0.0001 s ignored");
        return;
    }
    State().fixedDeltaTime = seconds;
}

float Time::TimeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Warning("Time: negative or invalid time scale ignored");
        return;
    }
    State().timeScale = std::min(scale, 100.0f);
}

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedTimeStep() {
    return State().inFixedStep;
}

}  // namespace engine
