/*
 * Checks the engine's clocks, fixed-step counting and random ranges. The harness advances frames
 * by given lengths, so step counts and elapsed times can be worked out by hand.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::Component;
using engine::testing::Harness;

namespace {
struct FixedCounter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
} // namespace

struct FixedStepCase {
    double frameSeconds;
    int frames;
    float timeScale;
    int expectedFixedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, catchUpWithScaledTime) {
    const auto& c = GetParam();
    Harness h;
    auto* counter = h->createObject("c")->addComponent<FixedCounter>();
    h.step(0); // first frame: Start
    h->time().setTimeScale(c.timeScale);
    h.frames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->fixed, c.expectedFixedSteps);
}

// Expected steps are the scaled time divided by 0.02 s: 100 frames of 0.01 s make 1 s, hence 50.
// In the stall row, three frames capped at 1/3 s also make 1 s.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedStepCase{0.02, 50, 1, 50},   // one per frame
                                           FixedStepCase{0.01, 100, 1, 50},  // every other frame
                                           FixedStepCase{0.05, 20, 1, 50},   // 2 or 3 per frame
                                           FixedStepCase{0.02, 50, 0, 0},    // paused
                                           FixedStepCase{0.02, 50, 2, 100},  // double speed
                                           FixedStepCase{1.0, 3, 1, 50}));   // a stall counts as 1/3 s, not 1 s

TEST(Time, scaledAndUnscaledClocksSeparate) {
    Harness h;
    h.step(0.1);
    h->time().setTimeScale(0.5f);
    h.step(0.2);
    // Only the second frame is halved, so scaled time is 0.1 + 0.2 × 0.5 = 0.2 while unscaled time
    // is 0.3.
    EXPECT_NEAR(h->time().deltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(h->time().unscaledDeltaTime(), 0.2, 1e-6);
    EXPECT_NEAR(h->time().time(), 0.2, 1e-6);
    EXPECT_NEAR(h->time().unscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(h->time().frameCount(), 2);
    // A negative scale becomes zero, so time never runs backwards.
    h->time().setTimeScale(-1);
    EXPECT_EQ(h->time().timeScale(), 0.f);
}

TEST(Random, sameSeedSameSequenceAndRangesHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(-3, 7);
        EXPECT_EQ(x, b.range(-3, 7));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 7);
        float f = a.range(1.5f, 2.5f);
        // Drawn only to keep b level with a for the next comparison.
        b.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
}
