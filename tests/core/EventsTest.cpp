/*
 * Checks how the event bus delivers a raised event to its handlers: by exact class, in
 * registration order, from a list fixed when the raise begins. Handlers append to one shared call
 * record, and each test compares that record with the expected order. The bus is a single instance
 * that outlives each test, so the fixture empties it before and after every body. Later tests let
 * handlers remove, add, clear, raise again or throw during a raise, and let a listening component
 * be destroyed.
 */
#include "core/Events.h"
#include "core/CleanupEvents.h"
#include "core/QvEvents.h"
#include "core/SystemEvents.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by all handlers below, so the order of entries is the order of calls. Tests clear it
// between raises to see one raise at a time.
std::vector<std::string> g_calls;

/// A listener that writes its name into the shared call record.
struct Listener {
    std::string name;
    void OnHP(const EventUpdateHP&) { g_calls.push_back(name); }
    void OnFood(const EventUpdateFood&) { g_calls.push_back(name + ":food"); }
    void OnWorld(const WorldEvents&) { g_calls.push_back(name + ":world"); }
    void OnGame(const GameEvent&) { g_calls.push_back(name + ":game"); }
};

class EventsTest : public ::testing::Test {
protected:
    // Standard error is switched off first because clearing the bus writes a log line.
    void SetUp() override {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
        g_calls.clear();
    }
    // The listeners are locals of the test body and are already gone here, so their registrations
    // must go too. Logging comes back only after the clearing has written its line.
    void TearDown() override {
        Events::instance().ClearAllListeners();
        engine::Log::setStderr(true);
    }
    Events& bus = Events::instance();
};

TEST_F(EventsTest, DuplicateRegistrationIsIgnoredAndOrderIsRegistrationOrder) {
    Listener a{"A"}, b{"B"}, c{"C"};
    bus.AddListener(&a, &Listener::OnHP);
    bus.AddListener(&b, &Listener::OnHP);
    bus.AddListener(&a, &Listener::OnHP); // same object and method: ignored, keeps its place
    bus.AddListener(&c, &Listener::OnHP);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C"}));

    g_calls.clear();
    // Removing and adding again gives up the old place: B moves from second to last.
    bus.RemoveListener(&b, &Listener::OnHP);
    bus.AddListener(&b, &Listener::OnHP);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(EventsTest, OnlyTheExactClassIsDelivered) {
    Listener a{"A"};
    // Handlers for WorldEvents and GameEvent are registered, yet raising the HP event reaches
    // neither. Only the food handler runs, when its own class is raised.
    bus.AddListener(&a, &Listener::OnWorld);
    bus.AddListener(&a, &Listener::OnGame);
    bus.AddListener(&a, &Listener::OnFood);
    WorldEvents::UpdateHP();
    EXPECT_TRUE(g_calls.empty());
    WorldEvents::UpdateFood();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:food"}));
}

TEST_F(EventsTest, RemovingTheLastHandlerDropsTheClassAndUnknownRemovalsDoNothing) {
    Listener a{"A"}, b{"B"};
    bus.RemoveListener(&a, &Listener::OnHP); // never registered
    bus.AddListener(&a, &Listener::OnHP);
    bus.RemoveListener(&b, &Listener::OnHP); // another object, same method
    bus.RemoveListener(&a, &Listener::OnFood);
    // Object and method must both match for a removal. Neither B with OnHP nor A with OnFood does,
    // so the one entry stays.
    EXPECT_EQ(bus.listenerCount(typeid(EventUpdateHP)), 1u);
    bus.RemoveListener(&a, &Listener::OnHP);
    EXPECT_EQ(bus.listenerCount(typeid(EventUpdateHP)), 0u);
    WorldEvents::UpdateHP();
    EXPECT_TRUE(g_calls.empty());
}

// Handlers that change the registrations while a raise walks its list.
struct Mutator {
    // Each action is optional: a null pointer or a false flag skips it. The handler records "M"
    // before it changes anything.
    Listener* later = nullptr;
    Listener* added = nullptr;
    bool clear = false;
    void OnHP(const EventUpdateHP&) {
        g_calls.push_back("M");
        if (later) Events::instance().RemoveListener(later, &Listener::OnHP);
        if (added) Events::instance().AddListener(added, &Listener::OnHP);
        if (clear) Events::instance().ClearAllListeners();
    }
};

TEST_F(EventsTest, TheListIsFixedWhenARaiseBegins) {
    Listener b{"B"}, d{"D"};
    Mutator m{&b, &d};
    bus.AddListener(&m, &Mutator::OnHP);
    bus.AddListener(&b, &Listener::OnHP);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"M", "B"})); // B removed, still called; D not yet

    // The second raise shows the changes made during the first: B is gone and D follows M.
    g_calls.clear();
    m.later = nullptr;
    m.added = nullptr;
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"M", "D"}));
}

TEST_F(EventsTest, ClearingInsideAHandlerDoesNotStopTheRaiseUnderWay) {
    // Created after SetUp has cleared the bus, so the count of 1 covers just the clearing done
    // inside the handler.
    engine::LogCapture log;
    Listener b{"B"};
    Mutator m;
    m.clear = true;
    bus.AddListener(&m, &Mutator::OnHP);
    bus.AddListener(&b, &Listener::OnHP);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"M", "B"}));
    EXPECT_EQ(log.count("<color=green>Cleaning up events</color>"), 1);

    g_calls.clear();
    // The clearing removed M as well, so this raise calls nobody and does not clear again.
    WorldEvents::UpdateHP();
    EXPECT_TRUE(g_calls.empty());
    bus.RemoveListener(&b, &Listener::OnHP); // registered before the clearing: nothing
    bus.AddListener(&b, &Listener::OnHP);    // a first registration again
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
}

// Raises a second event from inside a handler; the begin and end marks show where the inner raise
// falls.
struct Nester {
    void OnHP(const EventUpdateHP&) {
        g_calls.push_back("hp-begin");
        WorldEvents::UpdateFood();
        g_calls.push_back("hp-end");
    }
};

TEST_F(EventsTest, ANestedRaiseRunsToItsEndBeforeTheHandlerGoesOn) {
    Nester n;
    Listener a{"A"};
    bus.AddListener(&n, &Nester::OnHP);
    bus.AddListener(&a, &Listener::OnFood);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hp-begin", "A:food", "hp-end"}));
}

// Records its name before throwing, so the record proves that the handler was reached.
struct Thrower {
    void OnHP(const EventUpdateHP&) {
        g_calls.push_back("T");
        throw std::runtime_error("handler failed");
    }
};

TEST_F(EventsTest, AThrowingHandlerStopsTheRestAndReachesTheRaiser) {
    Listener a{"A"}, b{"B"};
    Thrower t;
    bus.AddListener(&a, &Listener::OnHP);
    bus.AddListener(&t, &Thrower::OnHP);
    bus.AddListener(&b, &Listener::OnHP);
    // The exception leaves through UpdateHP itself. A has already run, and B, registered after the
    // thrower, is not reached.
    EXPECT_THROW(WorldEvents::UpdateHP(), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "T"}));
    g_calls.clear();
    EXPECT_THROW(WorldEvents::UpdateHP(), std::runtime_error); // registrations unchanged
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "T"}));
}

// Reads the name through its game object, so a call after that object's destruction would touch a
// dead object.
struct HpComponent : engine::Component {
    void OnHP(const EventUpdateHP&) { g_calls.push_back(gameObject().name()); }
};

TEST_F(EventsTest, ADestroyedObjectsHandlerIsSkippedAndAFreshObjectIsANewListener) {
    engine::testing::Harness h;
    auto* first = h->createObject("first")->addComponent<HpComponent>();
    auto* second = h->createObject("second")->addComponent<HpComponent>();
    bus.AddListener(first, &HpComponent::OnHP);
    bus.AddListener(second, &HpComponent::OnHP);
    // The first component is destroyed without being unregistered, so the bus itself has to pass
    // over its entry.
    h->destroyImmediate(&first->gameObject());
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second"}));
    h.step(); // memory of the destroyed object goes; a new one may reuse its address

    g_calls.clear();
    auto* third = h->createObject("third")->addComponent<HpComponent>();
    bus.AddListener(third, &HpComponent::OnHP);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(bus.listenerCount(typeid(EventUpdateHP)), 2u); // the dead entry was dropped
}

TEST_F(EventsTest, CleanupEventsEmptiesTheBusWhenItsSceneObjectIsCreated) {
    engine::testing::Harness h;
    Listener a{"A"};
    bus.AddListener(&a, &Listener::OnHP);
    // Listener A is still alive and was never removed by hand; its silence comes from the
    // component emptying the whole bus.
    h->createObject("cleanup")->addComponent<CleanupEvents>();
    WorldEvents::UpdateHP();
    EXPECT_TRUE(g_calls.empty());
}

void freeHandler(const EventUpdateHP&) {
    g_calls.push_back("free");
}

TEST_F(EventsTest, FreeFunctionsAreHandlersByIdentityToo) {
    // The function's address is its identity. Registered twice it runs once, and after the removal
    // the second raise adds nothing, so a single "free" proves both.
    bus.AddListener<EventUpdateHP>(&freeHandler);
    bus.AddListener<EventUpdateHP>(&freeHandler);
    WorldEvents::UpdateHP();
    bus.RemoveListener<EventUpdateHP>(&freeHandler);
    WorldEvents::UpdateHP();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free"}));
}

} // namespace
