#pragma once

#include <cstdint>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"

namespace QvAudio {

// Plays the sound list's AutoButton as a one-shot on the effects channel whenever the player
// presses an interface control, while the effects switch is on, unless the control carries the
// tag "DontTriggerAutoButtonSound". One is enough for the whole run: the start-up object carries
// it. Main thread.
class AudioAutoButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(AudioAutoButton, "QvAudio.AudioAutoButton")
public:
    static constexpr const char* DONT_TRIGGER_TAG = "DontTriggerAutoButtonSound";

    AudioAutoButton() = default;
    // The copy listens once it is enabled.
    AudioAutoButton(const AudioAutoButton& other) : QvCore::Utils::BaseBehaviour(other) {}

    // A press of a selectable control.
    void OnSelectablePressed(const engine::GameObject& control);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_pressConnection = 0;
};

}  // namespace QvAudio
