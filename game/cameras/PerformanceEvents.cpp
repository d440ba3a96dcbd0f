/*
 * Gives listeners and senders one shared event per signal. Listeners subscribe through the
 * accessors, and the Send functions raise the same objects. Each event is a function-local static,
 * built on first use, so subscribing during another static's initialisation still finds it
 * constructed.
 */
#include "game/cameras/PerformanceEvents.h"

namespace QvDebug::Performance {

QvCore::Events::Event<const std::string&>&
PerformanceEvents::StartPerformanceDataCollectionEvent() {
    // Returned by reference because subscribers and the sender must reach the same object; a copy
    // would split them.
    static QvCore::Events::Event<const std::string&> s_event;
    return s_event;
}

QvCore::Events::Event<>& PerformanceEvents::StopPerformanceDataCollectionEvent() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

QvCore::Events::Event<bool>& PerformanceEvents::ActivateFPSEvent() {
    static QvCore::Events::Event<bool> s_event;
    return s_event;
}

QvCore::Events::Event<float>& PerformanceEvents::FPSValuesEvent() {
    static QvCore::Events::Event<float> s_event;
    return s_event;
}

void PerformanceEvents::SendStartPerformanceDataCollectionEvent(const std::string& name) {
    StartPerformanceDataCollectionEvent().Raise(name);
}

void PerformanceEvents::SendStopPerformanceDataCollectionEvent() {
    StopPerformanceDataCollectionEvent().Raise();
}

void PerformanceEvents::SendActivateFPSEvent(bool active) {
    ActivateFPSEvent().Raise(active);
}

void PerformanceEvents::SendFPSValuesEvent(float framesPerSecond) {
    FPSValuesEvent().Raise(framesPerSecond);
}

}  // namespace QvDebug::Performance
