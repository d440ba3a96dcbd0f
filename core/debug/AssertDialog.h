#pragma once

#include <functional>
#include <string>

#include "core/debug/ErrorContainer.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace QvCore::Debug {

// A whole-screen grey box titled "ASSERT" with the message and two buttons, "IGNORE" and
// "CLOSE". While it shows, the game's time scale stays 0; either button, or destroying the
// dialog, restores the time scale it found. Its object must be active. Main thread.
class AssertDialog final : public engine::Behaviour {
    ENGINE_COMPONENT(AssertDialog, "QvCore.Debug.AssertDialog")
public:
    static constexpr int TITLE_FONT_SIZE = 70;
    static constexpr int MESSAGE_FONT_SIZE = 40;
    static constexpr int BUTTON_FONT_SIZE = 60;

    AssertDialog() = default;
    // A copy builds its own interface when initialised.
    AssertDialog(const AssertDialog& other) : engine::Behaviour(other) {}

    // Shows the entry; keeps the current time scale and sets it to 0.
    void Initialise(ErrorContainer errorContainer, std::function<void()> closedCallback,
                    std::function<void(const std::string&)> ignoreCallback);

    bool IsShowing() const { return m_showing; }
    const std::string& Message() const { return m_error.message; }
    engine::Button* IgnoreButton() const { return m_ignoreButton.Get(); }
    engine::Button* CloseButton() const { return m_closeButton.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildInterface();
    void RestoreTimeScale();
    void Ignore();
    void Close();

    ErrorContainer m_error;
    std::function<void()> m_closedCallback;
    std::function<void(const std::string&)> m_ignoreCallback;
    float m_keptTimeScale = 1.0f;
    bool m_showing = false;
    engine::Ref<engine::Text> m_messageText;
    engine::Ref<engine::Button> m_ignoreButton;
    engine::Ref<engine::Button> m_closeButton;
};

}  // namespace QvCore::Debug
