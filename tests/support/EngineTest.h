/*
 * Gives engine tests a fixture that seeds the random generator, builds an engine on a stepped
 * clock and advances it by a chosen number of frames, along with a behaviour that logs its
 * callbacks. Recorders given the same CallLog pointer write into one list, so a test can check the
 * order of callbacks across several objects.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"

namespace testing_support {

// A fresh engine on a stepped clock for each test.
class EngineTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 20261227;

    explicit EngineTest(double frameSeconds = 0.02) {
        engine::Random::InitState(kSeed);
        // The raw pointer is taken before the clock is moved into the engine options, since the
        // local pointer is null afterwards.
        auto clock = std::make_unique<engine::SteppedClock>(frameSeconds);
        m_clock = clock.get();
        m_engine = std::make_unique<engine::Engine>(engine::EngineOptions{std::move(clock)});
    }

    // Before the derived fixture's members go: teardown callbacks may still use them.
    void TearDown() override { m_engine.reset(); }

    engine::Engine& GetEngine() { return *m_engine; }
    void SetFrameSeconds(double seconds) { m_clock->SetStep(seconds); }
    void Frames(int count) { m_engine->RunFrames(count); }

private:
    // Not owned: the clock went to the engine with its options, so SetFrameSeconds is only for use
    // before TearDown.
    engine::SteppedClock* m_clock;
    std::unique_ptr<engine::Engine> m_engine;
};

// Shared list that recording behaviours write their callbacks to, as "name.Callback".
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    // Compares whole entries, so "a.Update" does not count "a.LateUpdate".
    long Count(const std::string& call) const {
        return std::count(calls.begin(), calls.end(), call);
    }
    void Clear() { calls.clear(); }
};

// Records every lifecycle and frame callback it receives.
class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder, "Tests.Recorder")
public:
    Recorder(CallLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "Pause(true)" : "Pause(false)");
    }
    void OnApplicationFocus(bool focused) override {
        Record(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const char* callback) { m_log->Add(m_name + "." + callback); }
    // Not owned: the log must outlive the recorder, including the callbacks run during teardown.
    CallLog* m_log;
    std::string m_name;
};

}  // namespace testing_support
