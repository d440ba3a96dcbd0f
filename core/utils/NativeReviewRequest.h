#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace QvCore::Utils {

// The device's own review dialogue. This platform has none: the request waits one frame and
// ends without calling either callback. Main thread.
class NativeReviewRequest {
public:
    // Seconds a caller waits before asking again.
    static constexpr float RETRY_OFFSET = 0.5f;

    static engine::Routine RequestReview(std::function<void()> failedCallback,
                                         std::function<void()> showedCallback);
};

}  // namespace QvCore::Utils
