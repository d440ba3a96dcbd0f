/*
 * Types a message into a label through a routine that appends one piece per step and waits between
 * steps. SetText stores the message and starts the routine; FinishMessage stops it and shows the
 * stored message whole. The routine reads m_message and m_typeSpeed from the object at each step,
 * so an old routine has to be stopped before either is replaced.
 */
#include "toolkit/widgets/TextWriter.h"

#include <utility>

#include "core/facade/Umbrella.h"
#include "core/utils/Utf8.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"

namespace QvGameplay {
namespace {

TextWriter::TalkSoundSource& TalkSound() {
    // One source shared by all writers, created on first use, so it can be installed at any point
    // of start-up.
    static TextWriter::TalkSoundSource source;
    return source;
}

}  // namespace

void TextWriter::InstallTalkSound(TalkSoundSource source) {
    TalkSound() = std::move(source);
}

void TextWriter::Reflect(engine::TypeBuilder<TextWriter>& t) {
    t.Field("m_textComp", &TextWriter::m_textComp).Field("m_typeSpeed", &TextWriter::m_typeSpeed);
}

void TextWriter::Awake() {
    if (!m_textComp) {
        m_textComp = GetComponent<engine::Text>();
    }
    ClearMessage();
}

void TextWriter::SetText(std::string text, float typeSpeed, Callback callback) {
    StopAllRoutines();
    ClearMessage();
    m_message = std::move(text);
    m_typeSpeed = typeSpeed;
    StartRoutine(TypeText(std::move(callback)));
}

void TextWriter::FinishMessage() {
    StopAllRoutines();
    SetLabel(m_message);
}

void TextWriter::ClearMessage() {
    // Empties only the label: m_message stays, and a running routine would go on typing into the
    // empty label.
    SetLabel({});
}

void TextWriter::SetLabel(std::string text) {
    if (m_textComp) {
        m_textComp->SetText(std::move(text));
    }
}

void TextWriter::Append(std::string_view text) {
    if (m_textComp) {
        m_textComp->SetText(m_textComp->GetText() + std::string(text));
    }
}

std::size_t TextWriter::TaggedRunEnd(std::size_t open) const {
    const std::string& message = m_message;
    if (!m_textComp || !m_textComp->IsRichText() || open + 2 >= message.size() ||
        message[open + 2] != '>') {
        return 0;
    }
    const char letter = message[open + 1];
    // For "<b>hi</b>!" with open 0 the closing tag is found at 5 and the result is 9. The first
    // closing tag with the same letter ends the run.
    for (std::size_t k = open + 2; k + 3 < message.size(); ++k) {
        if (message[k] == '<' && message[k + 1] == '/' && message[k + 2] == letter &&
            message[k + 3] == '>') {
            return k + 4;
        }
    }
    return 0;
}

engine::Routine TextWriter::TypeText(Callback callback) {
    std::size_t at = 0;
    while (at < m_message.size()) {
        // Checked at each step, as the label can disappear during a wait.
        if (!m_textComp) {
            engine::Log::Warning("TextWriter: '" + GetGameObject()->GetName() +
                                 "' has no label to type into");
            co_return;
        }
        std::size_t next = at;
        QvCore::Utils::DecodeUtf8(m_message, next);
        if (m_message[at] == '<') {
            if (const std::size_t end = TaggedRunEnd(at)) {
                next = end;
            }
        }
        Append(std::string_view(m_message).substr(at, next - at));
        at = next;
        if (m_sound) {
            PlayTalkSound();
        }
        // Starts false, so the first piece is silent and the second sounds; SetText does not reset
        // it. A tagged run counts as one piece.
        m_sound = !m_sound;
        co_await engine::WaitForSeconds(m_typeSpeed);
    }
    if (callback) {
        callback();
    }
}

void TextWriter::PlayTalkSound() {
    const TalkSoundSource& source = TalkSound();
    if (const QvAudio::AudioClipReference* sound = source ? source() : nullptr) {
        QvCore::Umbrella::Audio().PlaySFX(sound, 0, false, false, {},
                                          QvCore::Services::CHANNEL_SFX);
    }
}

}  // namespace QvGameplay
