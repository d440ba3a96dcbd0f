#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The progress of a scene load or unload asked for now and done at a later frame's end.
// A load reaches 0.9 once the scene is read; with activation held it stays there, and when
// activation is allowed the scene is woken and the operation is done at 1. Main thread.
class AsyncOperation {
public:
    using Completed = std::function<void(const AsyncOperation&)>;

    float GetProgress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool GetAllowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }
    // Done without a scene: its content failed to load (the error is logged too).
    bool HasFailed() const { return !m_error.empty(); }
    const std::string& GetError() const { return m_error; }

    // Called once when done; at once when it is done already.
    void OnCompleted(Completed callback);

private:
    friend class SceneSystem;

    void SetProgress(float progress) { m_progress = progress; }
    void Finish();
    void Fail(std::string error);
    void Complete();

    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowSceneActivation = true;
    std::string m_error;
    std::vector<Completed> m_completed;
};

}  // namespace engine
