/*
 * Hands out process-wide listener ids, starting at 1 because 0 marks an unset Subscription.
 */
#include "core/events/Event.h"

namespace QvCore::Events::detail {

std::uint64_t NextSubscriptionId() {
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1);
}

}  // namespace QvCore::Events::detail
