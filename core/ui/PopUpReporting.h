#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services/AnalyticsServices.h"

namespace QvAudio {
class AudioClipReference;
}

namespace QvCore::UI {

// How pop-ups reach the analytics schema and the sound list, both defined by later services;
// the program installs them. Without them pop-ups report nothing and close silently.
class IPopUpAnalytics {
public:
    virtual ~IPopUpAnalytics() = default;
    // Opens the pop-up event of this pop-up type; its key, or -1 when none was opened.
    virtual int OpenEvent(const std::string& popupType) = 0;
    // The open event under the key, with its pop-up type set.
    virtual std::shared_ptr<Services::OpenSchema> JoinEvent(int key,
                                                            const std::string& popupType) = 0;
    // Sets the event's close type unless one is set already.
    virtual void SetCloseTypeUnlessSet(Services::OpenSchema& event,
                                       const std::string& closeType) = 0;
    virtual void CloseEvent(int key) = 0;
};

class PopUpReporting {
public:
    using CloseSoundSource = std::function<const QvAudio::AudioClipReference*()>;

    // Main thread; null or empty removes what was installed.
    static void InstallAnalytics(std::shared_ptr<IPopUpAnalytics> analytics);
    static void InstallCloseSound(CloseSoundSource source);

    static IPopUpAnalytics* Analytics();
    // The framework sound list's negative button sound, or nullptr.
    static const QvAudio::AudioClipReference* CloseSound();
};

}  // namespace QvCore::UI
