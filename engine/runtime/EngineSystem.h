#pragma once

namespace engine {

// A facility plugged into the frame (input, physics, tweens, rendering, audio, scene loading).
// The Engine calls every system at each point, in the order they were added. Main thread.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: input is polled and pointer events dispatched.
    virtual void BeginFrame() {}
    // After FixedUpdate of each fixed step: the physics step and its contact callbacks.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After Update and the routines waiting for a frame, before LateUpdate: tweens.
    virtual void AfterUpdate() {}
    virtual void Render() {}
    // After deferred destruction: scene activation and unloading.
    virtual void EndFrame() {}
};

}  // namespace engine
