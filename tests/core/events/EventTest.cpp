/*
 * Pins down the contract of the event class that the core code uses for its notifications:
 * listeners run in the order they subscribed, each subscription stands for one registration, and
 * the listener list may change while a raise is running or from several threads. The last two
 * tests cover the scoped holder, which ties a subscription to a block, and the global events that
 * the Send functions raise.
 */
#include "core/events/Event.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/CoreEvents.h"
#include "core/events/UIEvents.h"

namespace {

using QvCore::Events::Event;
using QvCore::Events::ScopedSubscription;
using QvCore::Events::Subscription;

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise(3);
}

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    event.Raise(7, ":");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST(EventTest, AListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Event<> event;
    int runs = 0;
    const auto listener = [&runs] { ++runs; };
    // The same callable is subscribed twice, yet each call gives its own subscription. Removing
    // the first leaves one, so the count goes 2 after the first raise and 2 + 1 = 3 after the
    // second.
    const Subscription first = event.Subscribe(listener);
    event.Subscribe(listener);
    event.Raise();
    EXPECT_EQ(runs, 2);

    event.Unsubscribe(first);
    event.Raise();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(event.GetListenerCount(), 1u);
}

TEST(EventTest, RemovingWhatIsNotSubscribedDoesNothing) {
    Event<> event;
    int runs = 0;
    const Subscription subscription = event.Subscribe([&runs] { ++runs; });
    // A default-made subscription belongs to no listener, and the last call repeats a removal
    // already done; both must leave the event as it is.
    event.Unsubscribe(Subscription());
    event.Unsubscribe(subscription);
    event.Unsubscribe(subscription);
    event.Raise();
    EXPECT_EQ(runs, 0);
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafeAndTheRemovedListenerDoesNotRun) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first listener because that lambda captures it by reference; it gets its
    // value only once the second listener is subscribed, which is before any raise.
    Subscription second;
    Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        // The first raise runs this listener, which removes itself and the one behind it. The
        // second listener was subscribed when that raise began but is skipped all the same, and
        // the next raise finds nobody.
        event.Unsubscribe(first);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, AListenerAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> event;
    int added = 0;
    // The outer listener adds one more on each raise. The second raise therefore runs the one
    // added by the first and adds another that has to wait, which gives 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&added] { ++added; }); });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, SubscribingAndUnsubscribingFromManyThreadsLosesNothing) {
    Event<> event;
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&event] {
            for (int i = 0; i < kRounds; ++i) {
                event.Subscribe([] {});
                // Each round keeps one listener and adds and removes a second, so 4 threads with
                // 100 rounds must leave exactly 400. A lost insertion or a wrong removal would
                // change that number.
                event.Unsubscribe(event.Subscribe([] {}));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(event.GetListenerCount(), static_cast<std::size_t>(kThreads * kRounds));
}

TEST(EventTest, AScopedSubscriptionRemovesItsListenerWhenItGoes) {
    Event<> event;
    int runs = 0;
    {
        ScopedSubscription scoped(event, event.Subscribe([&runs] { ++runs; }));
        // The move hands over the duty to unsubscribe. The listener must still be there for the
        // raise inside the block and gone once the block ends, so it runs once in all.
        ScopedSubscription moved = std::move(scoped);
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(runs, 1);
}

TEST(EventTest, TheHoldersSendTheirArgumentsToTheirOwnEvent) {
    using QvCore::Events::CoreEvents;
    using QvCore::Events::UIEvents;
    // Declared before the scoped subscriptions, so it is destroyed after them. The events are
    // global and the listeners hold a reference to this vector, so they must be removed before it
    // goes.
    std::vector<std::string> calls;
    ScopedSubscription splash(CoreEvents::OnSplashScreenCompleted(),
                              CoreEvents::OnSplashScreenCompleted().Subscribe([&](bool fromSplash) {
                                  calls.push_back(fromSplash ? "splash(true)" : "splash(false)");
                              }));
    ScopedSubscription lowPause(
        CoreEvents::lowPriorityOnApplicationPause(),
        CoreEvents::lowPriorityOnApplicationPause().Subscribe(
            [&](bool pause) { calls.push_back(pause ? "low(true)" : "low(false)"); }));
    ScopedSubscription shown(UIEvents::PopUpShown(), UIEvents::PopUpShown().Subscribe([&](int n) {
        calls.push_back("shown(" + std::to_string(n) + ")");
    }));

    CoreEvents::SendOnSplashScreenCompleted(false);
    // Nothing here listens to the high-priority pause or to the closing of a pop-up. Their absence
    // from the result shows that neither reaches the low-priority or the shown listeners.
    CoreEvents::SendHighPriorityOnApplicationPauseEvent(true);
    CoreEvents::SendLowPriorityOnApplicationPauseEvent(true);
    UIEvents::SendPopUpShownEvent(2);
    UIEvents::SendPopUpClosedEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"splash(false)", "low(true)", "shown(2)"}));
}

}  // namespace
