/*
 * Appends one record per request, stamped with the current engine's time and frame; without an
 * engine both stamps stay 0.
 */
#include "engine/device/HapticRecorder.h"

#include "engine/runtime/Engine.h"

namespace engine {

void HapticRecorder::Perform(int feedbackConstant) {
    HapticFeedbackRecord record{.feedbackConstant = feedbackConstant};
    if (Engine::HasCurrent()) {
        record.realtime = Engine::Current().RealtimeNow();
        record.frame = Engine::Current().GetTime().frameCount;
    }
    m_records.push_back(record);
}

}  // namespace engine
