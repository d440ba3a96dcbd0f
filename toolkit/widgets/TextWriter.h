#pragma once

#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace QvAudio {
class AudioClipReference;
}

namespace QvGameplay {

// Types a message into a label one character (UTF-8 code point) at a time, m_typeSpeed seconds
// of game time apart. On a rich-text label a one-letter tagged run ("<b>...</b>") appears whole,
// so no half tag is ever shown. Every second typed character plays the talk sound on the
// effects channel. Typing ends, with a log line and no callback, when the label is gone.
class TextWriter final : public engine::Behaviour {
    ENGINE_COMPONENT(TextWriter, "QvGameplay.TextWriter")
public:
    using Callback = std::function<void()>;
    using TalkSoundSource = std::function<const QvAudio::AudioClipReference*()>;

    // Where the talk sound comes from (the audio service's sound list); the program installs it.
    // Without it typing is silent.
    static void InstallTalkSound(TalkSoundSource source);

    static void Reflect(engine::TypeBuilder<TextWriter>& t);

    // Restarts typing with this message; a message being typed is dropped with its callback.
    void SetText(std::string text, float typeSpeed, Callback callback = {});
    // The whole message at once; its callback is not called.
    void FinishMessage();
    void ClearMessage();

    engine::Ref<engine::Text> m_textComp;  // the label beside it when unset
    bool m_sound = false;
    std::string m_message;
    float m_typeSpeed = 0.015f;

protected:
    void Awake() override;

private:
    engine::Routine TypeText(Callback callback);
    void SetLabel(std::string text);
    void Append(std::string_view text);
    // The end of a one-letter tagged run whose "<" is at `open`, past its closing '>'; 0 when
    // there is none.
    std::size_t TaggedRunEnd(std::size_t open) const;
    void PlayTalkSound();
};

}  // namespace QvGameplay
