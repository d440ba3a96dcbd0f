#pragma once

#include <string>

#include "core/events/Event.h"

namespace QvDebug::Performance {

// Signals of performance data collection and the frame-rate display. Raising one without
// listeners does nothing. Main thread.
class PerformanceEvents {
public:
    static QvCore::Events::Event<const std::string&>& StartPerformanceDataCollectionEvent();
    static QvCore::Events::Event<>& StopPerformanceDataCollectionEvent();
    static QvCore::Events::Event<bool>& ActivateFPSEvent();
    static QvCore::Events::Event<float>& FPSValuesEvent();

    static void SendStartPerformanceDataCollectionEvent(const std::string& name);
    static void SendStopPerformanceDataCollectionEvent();
    static void SendActivateFPSEvent(bool active);
    static void SendFPSValuesEvent(float framesPerSecond);
};

}  // namespace QvDebug::Performance
