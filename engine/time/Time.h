#pragma once

#include <cstdint>

namespace engine {

// The frame's time values, written by the Engine at the start of every frame and fixed step.
struct TimeState {
    double time = 0.0;           // scaled seconds since start-up, at this frame
    double unscaledTime = 0.0;   // real seconds since start-up, at this frame
    double fixedTime = 0.0;      // scaled seconds at the current fixed step
    double levelLoadTime = 0.0;  // scaled seconds at the last single scene load's activation
    float deltaTime = 0.0f;      // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  // read at every fixed step
    float timeScale = 1.0f;
    int maximumFixedStepsPerFrame = 8;
    int targetFrameRate = -1;  // -1: as fast as possible (windowed: vsync)
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double clockNow = 0.0;  // the clock's reading for this frame
};

// Static access to the current engine's time, as game code reads it. Main thread only.
// During FixedUpdate, DeltaTime is the fixed step and ScaledTime the fixed time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float ScaledTime();
    static double ScaledTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    // Real seconds since the engine started, read from its clock now (stepped: this frame).
    static float RealtimeSinceStartup();
    static float FixedTime();
    // Scaled seconds since the last scene loaded in single mode became active (since start-up
    // before any); during FixedUpdate counted to the fixed time.
    static float TimeSinceLevelLoad();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static std::uint64_t FrameCount();
    static bool InFixedTimeStep();
};

}  // namespace engine
