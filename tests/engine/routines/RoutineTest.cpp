/*
 * Checks when coroutines and delayed calls on a component resume, and what ends them. Each test
 * builds its own Harness, adds a Host to an object, starts routines or invokes on it, then steps
 * frames or seconds by hand and compares flags, counters or a string log. The routines write
 * through references to locals of the test, so those locals must live as long as the routine can
 * still run. Expected values depend on the exact order of starting, stepping and stopping.
 */
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Routine;
using engine::testing::Harness;

namespace {

// The frames routine writes into this same log, so its entries interleave with the callbacks and
// show where in the frame each wait resumes.
struct Host : Component {
    std::vector<std::string> log;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

// The flag is set after the wait, so a routine that is stopped or still waiting leaves it false.
Routine waitScaled(bool& done, float seconds) {
    co_await engine::waitSeconds(seconds);
    done = true;
}

Routine waitReal(bool& done, float seconds) {
    co_await engine::waitRealSeconds(seconds);
    done = true;
}

Routine frames(std::vector<std::string>& log) {
    log.push_back("first step");
    co_await engine::nextFrame();
    log.push_back("next frame");
    co_await engine::endOfFrame();
    log.push_back("end of frame");
    co_await engine::nextFixedStep();
    log.push_back("fixed step");
}

} // namespace

TEST(Routines, scaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
    Harness h;
    auto* host = h->createObject("host")->addComponent<Host>();
    bool scaled = false, real = false, invoked = false;
    host->startRoutine(waitScaled(scaled, 1.0f));
    host->startRoutine(waitReal(real, 1.0f));
    host->invoke([&] { invoked = true; }, 1.0f);
    // Set after both waits and the invoke have begun, so the scale has to act on waits already
    // under way.
    h->time().setTimeScale(0);
    h.runRealSeconds(3.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FALSE(invoked);
    EXPECT_DOUBLE_EQ(h->time().time(), 0.0);
    h->time().setTimeScale(1);
    // The three real seconds above counted nothing towards the scaled waits, so these need their
    // full 1.0 s now; 1.1 s covers it.
    h.runRealSeconds(1.1);
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(invoked);
}

TEST(Routines, stepsResumeAtTheirPlaceInTheFrame) {
    Harness h;
    auto* host = h->createObject("host")->addComponent<Host>();
    h.step(0.015); // Start has run; Update logs from now on
    host->log.clear();
    host->startRoutine(frames(host->log));
    EXPECT_EQ(host->log, (std::vector<std::string>{"first step"})) << "the first step runs at once";
    h.step(0.001); // game time 0.016: no fixed step yet
    EXPECT_EQ(host->log, (std::vector<std::string>{"first step", "Update", "next frame", "LateUpdate", "end of frame"}));
    host->log.clear();
    // The fixed step resumes ahead of Update here, while the two waits before it resumed after
    // Update and after LateUpdate.
    h.step(0.01); // game time 0.026: the first fixed step
    EXPECT_EQ(host->log, (std::vector<std::string>{"fixed step", "Update", "LateUpdate"}));
}

TEST(Routines, endOfFrameAwaitedDuringEndOfFrameWaitsForTheNextFrame) {
    Harness h;
    auto* host = h->createObject("host")->addComponent<Host>();
    int passes = 0;
    // The counter comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures stay in the lambda object.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            co_await engine::endOfFrame();
            ++n;
        }
    };
    host->startRoutine(loop(passes));
    // The loop awaits again while the end of frame is still being handled. Resuming it in that
    // same pass would count more than once per frame, or never finish.
    h.frames(5);
    EXPECT_EQ(passes, 5);
}

TEST(Routines, endWhenTheirObjectIsDeactivatedOrDestroyed) {
    Harness h;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            // Counts before waiting, so starting the routine already gives 1 and each further
            // frame adds one.
            ++n;
            co_await engine::nextFrame();
        }
    };
    int a = 0, b = 0;
    auto* hostA = h->createObject("a")->addComponent<Host>();
    auto* hostB = h->createObject("b")->addComponent<Host>();
    hostA->startRoutine(counter(a));
    hostB->startRoutine(counter(b));
    h.frames(2);
    hostA->gameObject().setActive(false);
    h->destroyImmediate(&hostB->gameObject());
    // Taken after the deactivation and the destruction, so a single later resume of either routine
    // would show as a difference.
    int a0 = a, b0 = b;
    hostA->gameObject().setActive(true);
    h.frames(3);
    EXPECT_EQ(a, a0) << "a deactivated object's routines do not come back";
    EXPECT_EQ(b, b0);
    EXPECT_EQ(h->routines().count(), 0u);

    hostA->gameObject().setActive(false);
    engine::LogCapture log;
    EXPECT_FALSE(hostA->startRoutine(counter(a)));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "inactive"));
}

TEST(Routines, disablingTheComponentKeepsItsRoutinesRunning) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    bool done = false;
    host->startRoutine(waitScaled(done, 0.5f));
    host->setEnabled(false);
    h.runScaledSeconds(1.0);
    EXPECT_TRUE(done);
}

TEST(Routines, awaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>& l) -> Routine {
        l.push_back("child start");
        co_await engine::nextFrame();
        l.push_back("child end");
    };
    auto instant = [](std::vector<std::string>& l) -> Routine {
        l.push_back("instant");
        co_return;
    };
    auto parent = [&](std::vector<std::string>& l) -> Routine {
        // A child that never suspends returns control within the same call, so the parent reaches
        // the second child before startRoutine returns.
        co_await instant(l);
        l.push_back("after instant");
        co_await child(l);
        l.push_back("parent end");
    };
    engine::RoutineHandle handle = host->startRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "after instant", "child start"}));
    h.frames(2);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_FALSE(h->routines().running(handle));
}

TEST(Routines, stoppingOneLeavesTheOthersAndAnExceptionEndsOnlyItsRoutine) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    bool first = false, second = false;
    auto throwing = []() -> Routine {
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    };
    engine::RoutineHandle one = host->startRoutine(waitScaled(first, 0.1f));
    host->startRoutine(waitScaled(second, 0.1f));
    engine::LogCapture log;
    // The capture is set up before this start, and the throw comes a frame later, while the second
    // wait is still pending.
    host->startRoutine(throwing());
    host->stopRoutine(one);
    h.runScaledSeconds(0.5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
}

TEST(Routines, waitUntilResumesOnTheFirstFrameTheConditionHolds) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    int ticks = 0;
    bool done = false;
    // This one does capture by reference, so the lambda object r must stay alive until the routine
    // ends; here it lives to the end of the test.
    auto r = [&]() -> Routine {
        co_await engine::waitUntil([&] { return ticks >= 3; });
        done = true;
    };
    host->startRoutine(r());
    for (int i = 0; i < 3; ++i) {
        // Before the three steps ticks is 1, 2 and 3, and done is checked ahead of each, so the
        // step with ticks at 3 must be the one that resumes.
        EXPECT_FALSE(done);
        ++ticks;
        h.step();
    }
    EXPECT_TRUE(done);
}

TEST(Invokes, repeatAtTheirRateUntilCancelledAndFrameInvokesCountFrames) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    int repeats = 0;
    engine::InvokeHandle inv = host->invokeRepeating([&] { ++repeats; }, 0.5f, 1.0f);
    h.runScaledSeconds(2.6); // due at 0.5, 1.5, 2.5
    EXPECT_EQ(repeats, 3);
    host->cancelInvoke(inv);
    EXPECT_FALSE(host->isInvoking(inv));
    // Without the cancel, calls due at 3.5 and 4.5 would fall inside these two seconds.
    h.runScaledSeconds(2.0);
    EXPECT_EQ(repeats, 3);

    int framesLater = 0;
    host->invokeAfterFrames([&] { framesLater = int(h->time().frameCount()); }, 2);
    long start = long(h->time().frameCount());
    // One frame more than needed, so a call that came on the last frame would give start + 3 and
    // fail.
    h.frames(3);
    EXPECT_EQ(framesLater, start + 2);
}

TEST(Invokes, endWithTheirComponent) {
    Harness h;
    auto* host = h->createObject("a")->addComponent<Host>();
    int calls = 0;
    host->invoke([&] { ++calls; }, 0.1f);
    // Destroyed before the 0.1 s are up; the full second afterwards gives a surviving call ample
    // time to show.
    h->destroy(host);
    h.runScaledSeconds(1.0);
    EXPECT_EQ(calls, 0);
}
