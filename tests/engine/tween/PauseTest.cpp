/*
 * Shows that a time scale of zero stops scaled tweens and routine waits while the unscaled ones go
 * on. One waiting routine and one tween run on each clock; the test pauses, lets real time pass,
 * then resumes and checks that the held ones finish.
 */
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Waits a second on each clock and counts when it gets through.
class Waiter : public Component {
public:
    bool realDone = false, scaledDone = false;
    void Start() override {
        startRoutine(waitReal());
        startRoutine(waitScaled());
    }

private:
    Routine waitReal() {
        co_await waitRealSeconds(1);
        realDone = true;
    }
    Routine waitScaled() {
        co_await waitSeconds(1);
        scaledDone = true;
    }
};

TEST(PauseTest, WhilePausedUnscaledTweensAndRoutinesRunAndScaledOnesWait) {
    engine::testing::Harness h;
    GameObject* o = h->createObject("O");
    auto* waiter = o->addComponent<Waiter>();
    // Runs Start, so both waits have begun before the pause.
    h.step();
    float unscaledValue = 0, scaledValue = 0;
    Tweens& tweens = Tweens::of(h.engine());
    tweens.value([&] { return unscaledValue; }, [&](const float& v) { unscaledValue = v; }, 1, 1)
        ->setUnscaled();
    tweens.value([&] { return scaledValue; }, [&](const float& v) { scaledValue = v; }, 1, 1);
    h->time().setTimeScale(0);
    // Longer than the one-second waits and tweens, so whatever follows real time must have
    // finished.
    h.runRealSeconds(1.5);
    EXPECT_TRUE(waiter->realDone);
    EXPECT_FLOAT_EQ(unscaledValue, 1);
    EXPECT_FALSE(waiter->scaledDone);
    EXPECT_FLOAT_EQ(scaledValue, 0);
    h->time().setTimeScale(1);
    // The scaled pair made no progress during the pause and still needs its whole second.
    ASSERT_TRUE(h.runScaledSeconds(1.2));
    EXPECT_TRUE(waiter->scaledDone);
    EXPECT_FLOAT_EQ(scaledValue, 1);
}

} // namespace
