#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The engine's source of frame time. Everything time-based reads it through Time, never the
// system clock directly.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once at the start of every frame: the time now, in seconds since the clock began.
    virtual double Tick() = 0;
    // The time now without advancing (stepped: the last tick).
    virtual double Now() const = 0;
    // True for a clock that advances by a set step per frame (tests, benchmarks, headless runs).
    virtual bool IsStepped() const = 0;
};

// Monotonic real time.
class RealClock final : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double Tick() override { return Now(); }
    double Now() const override;
    bool IsStepped() const override { return false; }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Advances by exactly `step` seconds per frame; the step can change between frames.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double step = 1.0 / 60.0) : m_step(step) {}
    double Tick() override;
    double Now() const override;
    bool IsStepped() const override { return true; }

    double GetStep() const { return m_step; }
    void SetStep(double step);

private:
    double m_step;
    double m_base = 0.0;  // time at the last step change
    std::int64_t m_ticksSinceBase = 0;
};

}  // namespace engine
