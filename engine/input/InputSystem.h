#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// Polls its source at the start of every frame and keeps that frame's input state, which the
// Input and Screen facades read. Add it before any system that consumes pointer events.
class InputSystem final : public EngineSystem {
public:
    // Receives the frame's pointer events (possibly none) once per frame, right after polling:
    // the hook of the UI event system.
    using PointerDispatch = std::function<void(const std::vector<PointerEvent>&)>;

    // Without a source no input arrives (headless runs); the screen keeps its default size.
    explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);

    void BeginFrame() override;

    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* GetSource() const { return m_source.get(); }
    const InputState& GetState() const { return m_state; }

    void SetPointerDispatch(PointerDispatch dispatch) { m_dispatch = std::move(dispatch); }

    // Whether the window shows the mouse pointer; the window code applies it.
    bool IsCursorVisible() const { return m_cursorVisible; }
    void SetCursorVisible(bool visible) { m_cursorVisible = visible; }

private:
    std::unique_ptr<InputSource> m_source;
    InputState m_state;
    std::vector<InputEvent> m_events;
    PointerDispatch m_dispatch;
    bool m_cursorVisible = true;
};

}  // namespace engine
