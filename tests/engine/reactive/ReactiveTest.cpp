/*
 * Exercises value streams, from single properties and collections to streams driven by engine
 * frames. Subscribing returns a handle, and disposing it ends delivery, even from inside a
 * callback that is running. Handles can also be gathered in a bag or tied to a component, which
 * then ends them. The frame tests step a harness by fixed times, so the expected ticks can be
 * counted by hand.
 */
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(ReactivePropertyTest, SubscribersHearTheCurrentValueThenChangesOnly) {
    ReactiveProperty<int> gold(10);
    std::vector<int> heard, changes;
    Disposable a = gold.subscribe([&](const int& v) { heard.push_back(v); });
    // The returned handle is dropped, yet 13 still arrives below: letting go of a handle does not
    // end its subscription. This form also skips the current value, so 10 is missing from its
    // list.
    gold.subscribeChanges([&](const int& v) { changes.push_back(v); });
    gold = 10; // equal: nobody hears
    gold = 12;
    gold.setValueAndForceNotify(12);
    a.dispose();
    gold = 13;
    EXPECT_EQ(heard, (std::vector<int>{10, 12, 12}));
    EXPECT_EQ(changes, (std::vector<int>{12, 12, 13}));
    EXPECT_TRUE(a.isDisposed());
}

TEST(SubjectTest, SubscribersMayComeAndGoWhileAValueIsDelivered) {
    Subject<int> s;
    std::vector<std::string> log;
    // Declared ahead of the first subscriber, whose callback captures it by reference, and filled
    // in before any value is sent.
    Disposable second;
    Disposable first = s.subscribe([&](const int& v) {
        log.push_back("first " + std::to_string(v));
        second.dispose(); // later one goes at once
        s.subscribe(
            [&](const int& w) { log.push_back("late " + std::to_string(w)); }); // hears the next value
    });
    second = s.subscribe([&](const int& v) { log.push_back("second " + std::to_string(v)); });
    // On 1 the first subscriber ends the second before its turn and adds a late one, which does
    // not hear the value under way. With the first disposed, 2 reaches the late one alone.
    s.onNext(1);
    first.dispose();
    s.onNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "late 2"}));
}

TEST(ReactiveCollectionTest, EachChangeReachesItsStreamAndBadIndicesAreRefused) {
    ReactiveCollection<std::string> items;
    std::vector<std::string> log;
    items.observeAdd().subscribe(
        [&](const auto& e) { log.push_back("add " + std::to_string(e.index) + " " + e.value); });
    items.observeRemove().subscribe(
        [&](const auto& e) { log.push_back("remove " + std::to_string(e.index) + " " + e.value); });
    items.observeReplace().subscribe(
        [&](const auto& e) { log.push_back("replace " + e.oldValue + ">" + e.newValue); });
    items.observeMove().subscribe([&](const auto& e) {
        log.push_back("move " + std::to_string(e.oldIndex) + ">" + std::to_string(e.newIndex));
    });
    items.observeReset().subscribe([&](const int&) { log.push_back("reset"); });
    items.observeCountChanged().subscribe(
        [&](const std::size_t& n) { log.push_back("count " + std::to_string(n)); });
    // The list goes from [wood] to [stone, wood], [stone, plank] and [plank, stone], so "stone" is
    // removed at index 1. A count follows additions, removals and the reset, but not a replace or
    // a move, which leave the size alone.
    items.add("wood");
    items.insert(0, "stone");
    items.set(1, "plank");
    items.move(0, 1);
    // With two items, index 2 is already past the end for set and move. Refused calls return false
    // and send no event, as the log shows.
    EXPECT_FALSE(items.insert(9, "x"));
    EXPECT_FALSE(items.removeAt(5));
    EXPECT_FALSE(items.set(2, "x"));
    EXPECT_FALSE(items.move(0, 2));
    EXPECT_TRUE(items.remove("stone"));
    items.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add 0 wood", "count 1", "add 0 stone", "count 2",
                                             "replace wood>plank", "move 0>1", "remove 1 stone", "count 1",
                                             "reset", "count 0"}));
}

TEST(CompositeDisposableTest, EndsEverythingItHoldsAndLaterAdditionsAtOnce) {
    int ended = 0;
    auto make = [&] { return Disposable::create([&] { ++ended; }); };
    {
        CompositeDisposable bag;
        bag.add(make());
        bag.add(make());
        bag.clear();
        EXPECT_EQ(ended, 2);
        bag.add(make()); // still usable after clear
        EXPECT_EQ(bag.count(), 1u);
    }
    EXPECT_EQ(ended, 3) << "destruction disposes";
    // Unlike clear, dispose is final: this bag ends whatever is added afterwards on the spot,
    // taking the count from 3 to 4.
    CompositeDisposable bag;
    bag.dispose();
    bag.add(make());
    EXPECT_EQ(ended, 4);
    Disposable d = make();
    d.dispose();
    d.dispose();
    EXPECT_EQ(ended, 5) << "a disposable ends once";
}

class FrameStreamsTest : public ::testing::Test {
protected:
    void SetUp() override { h.step(); }
    FrameStreams& streams() { return FrameStreams::of(h.engine()); }
    engine::testing::Harness h;
};

TEST_F(FrameStreamsTest, IntervalsOnScaledTimeStopWhilePausedAndUnscaledOnesGoOn) {
    std::vector<std::int64_t> scaled, unscaled;
    streams().interval(0.5f, [&](std::int64_t n) { scaled.push_back(n); });
    streams().interval(
        0.5f, [&](std::int64_t n) { unscaled.push_back(n); }, FrameStreams::Clock::Unscaled);
    // One second of frames gives both intervals ticks 0 and 1. The paused second gives 2 and 3 to
    // the unscaled one alone. The last 0.6 s brings scaled time to 1.6 s, past its third tick at
    // 1.5, and unscaled time to 2.6 s, past its fifth at 2.5.
    h.frames(10, 0.1);
    h->time().setTimeScale(0);
    h.frames(10, 0.1);
    h->time().setTimeScale(1);
    h.frames(6, 0.1);
    EXPECT_EQ(scaled, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(unscaled, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
}

TEST_F(FrameStreamsTest, EveryFrameTimersAndDisposalInsideDelivery) {
    int frames = 0, timers = 0;
    Disposable every = streams().everyUpdate([&](std::int64_t) { ++frames; });
    // Needs to exist before the callback that captures it, which ends its own subscription during
    // its first delivery.
    Disposable self;
    self = streams().everyUpdate([&](std::int64_t) { self.dispose(); });
    streams().timer(0.25f, [&] { ++timers; });
    h.frames(5, 0.1);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(timers, 1) << "a timer fires once";
    every.dispose();
    h.frames(2, 0.1);
    EXPECT_EQ(frames, 5);
    // The fired timer and the self-disposed stream have removed themselves too, so nothing is left
    // over.
    EXPECT_EQ(streams().count(), 0u);
}

TEST_F(FrameStreamsTest, SubscriptionsTiedToAnObjectEndWithIt) {
    int ticks = 0;
    GameObject* o = h->createObject("Owner");
    auto* c = o->addComponent<Component>();
    Disposable d = streams().everyUpdate([&](std::int64_t) { ++ticks; });
    addTo(d, *c);
    h.frames(2, 0.1);
    // Destruction waits until the coming frame has run its updates, hence two ticks before it and
    // one more after.
    h->destroy(o);
    h.frames(3, 0.1);
    EXPECT_EQ(ticks, 3) << "the frame it was destroyed in still ran";
    EXPECT_TRUE(d.isDisposed());
}

TEST_F(FrameStreamsTest, HandlesOutliveTheEngineSafely) {
    Disposable d;
    {
        engine::testing::Harness other;
        // The handle is assigned to the outer variable, so it is still held when the engine and
        // its streams are destroyed at the end of the scope.
        d = FrameStreams::of(other.engine()).everyUpdate([](std::int64_t) {});
    }
    d.dispose(); // the streams are gone: nothing to reach
    EXPECT_TRUE(d.isDisposed());
}

} // namespace
