/*
 * Keeps one analytics object and one sound source for the whole process in function-local statics,
 * which are built on first use, so installing works even during static initialisation.
 */
#include "core/ui/PopUpReporting.h"

#include <utility>

namespace QvCore::UI {
namespace {

std::shared_ptr<IPopUpAnalytics>& InstalledAnalytics() {
    static std::shared_ptr<IPopUpAnalytics> s_analytics;
    return s_analytics;
}

PopUpReporting::CloseSoundSource& InstalledCloseSound() {
    static PopUpReporting::CloseSoundSource s_source;
    return s_source;
}

}  // namespace

void PopUpReporting::InstallAnalytics(std::shared_ptr<IPopUpAnalytics> analytics) {
    InstalledAnalytics() = std::move(analytics);
}

void PopUpReporting::InstallCloseSound(CloseSoundSource source) {
    InstalledCloseSound() = std::move(source);
}

IPopUpAnalytics* PopUpReporting::Analytics() {
    return InstalledAnalytics().get();
}

const QvAudio::AudioClipReference* PopUpReporting::CloseSound() {
    const CloseSoundSource& source = InstalledCloseSound();
    // An empty std::function throws when called, hence the test before asking the source.
    return source ? source() : nullptr;
}

}  // namespace QvCore::UI
