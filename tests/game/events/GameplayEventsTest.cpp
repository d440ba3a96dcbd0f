/*
 * Checks that raising a gameplay signal with no subscriber is harmless and that two subscriptions
 * of the same listener are counted and removed separately, each by its own handle.
 */
#include "game/events/GameplayEvents.h"

#include <gtest/gtest.h>

namespace {

TEST(GameplayEventsTest, RaisingWithoutListenersDoesNothing) {
    GameplayEvents::SendStageCompleteEvent();
    GameplayEvents::SendGameOverEvent();
    GameplayEvents::ToggleScrolling().Raise(true);
}

TEST(GameplayEventsTest, TwoSubscriptionsRunTwiceAndEachUnsubscribesOne) {
    int calls = 0;
    const auto first = GameplayEvents::SubscribeLevelComplete([&calls] { ++calls; });
    const auto second = GameplayEvents::SubscribeLevelComplete([&calls] { ++calls; });
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(calls, 2);

    GameplayEvents::UnsubscribeLevelComplete(first);
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(calls, 3);

    // Both handles are given back before the test ends, since the listeners hold the local `calls`
    // by reference.
    GameplayEvents::UnsubscribeLevelComplete(second);
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(calls, 3);
}

}  // namespace
