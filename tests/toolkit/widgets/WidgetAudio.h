#pragma once

#include <memory>

#include "core/facade/Umbrella.h"
#include "support/AudioRecorder.h"

namespace toolkit_test {

using WidgetAudio = testing_support::AudioRecorder;

// Registers the audio service for as long as it lives.
struct ScopedWidgetAudio {
    ScopedWidgetAudio() : audio(std::make_shared<WidgetAudio>()) {
        QvCore::Umbrella::InitialiseAudioUmbrella(audio);
    }
    ~ScopedWidgetAudio() { QvCore::Umbrella::Reset(); }

    std::shared_ptr<WidgetAudio> audio;
};

}  // namespace toolkit_test
