#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One haptic feedback the device would have played.
struct HapticFeedbackRecord {
    int feedbackConstant = 0;  // the platform's feedback kind
    double realtime = 0.0;     // real seconds since the engine started
    std::uint64_t frame = 0;   // the engine's frame count
};

// The desktop's haptic output: it vibrates nothing and records what would have vibrated, and
// when. Main thread only.
class HapticRecorder {
public:
    void Perform(int feedbackConstant);
    const std::vector<HapticFeedbackRecord>& Records() const { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::vector<HapticFeedbackRecord> m_records;
};

}  // namespace engine
