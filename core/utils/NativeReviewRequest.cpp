/*
 * Provides a review request that completes after one frame.
 */
#include "core/utils/NativeReviewRequest.h"

#include "engine/routine/Waits.h"

namespace QvCore::Utils {

engine::Routine NativeReviewRequest::RequestReview(std::function<void()> failedCallback,
                                                   std::function<void()> showedCallback) {
    (void)failedCallback;
    (void)showedCallback;
    // This co_await is also what makes the function a coroutine.
    co_await engine::WaitForFrame{};
}

}  // namespace QvCore::Utils
