/*
 * Covers easing functions, keyed curves and the tween system: moves, loops, delays, sequences,
 * shakes, paths, interface elements and delayed calls. The tween tests share a fixture that owns a
 * harness with one object and advances it in frames of 0.1 s, so ten frames play a one-second
 * tween. A test creates tweens through the engine's Tweens, runs some frames, then reads the
 * object's transform or the callbacks' records. Linear easing is set where a value halfway through
 * is checked exactly.
 */
#include "engine/testing/Harness.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(EaseTest, EveryEaseKeepsItsEndsAndKnownMidpointsHold) {
    // Walks the enumerators by number, so the eases must stay contiguous, with Linear first and
    // InOutBounce last.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(evaluateEase(Ease(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(evaluateEase(Ease(e), 1), 1) << e;
        EXPECT_FLOAT_EQ(evaluateEase(Ease(e), 2), 1) << "clamped " << e;
    }
    struct Case {
        Ease ease;
        float t, expect;
    };
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, InOutQuad at 0.25 is
    // 2 × 0.25² = 0.125, and OutExpo at 0.5 is 1 - 2^-5. OutBounce first touches 1 at t = 1 /
    // 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 1 / 2.75f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expect, 1e-5f) << int(c.ease);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0) << "backs off first";
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1) << "overshoots";
}

TEST(CurveTest, HermiteKeysWithTangents) {
    const Curve line = Curve::linear();
    EXPECT_NEAR(line.evaluate(0.25f), 0.25f, 1e-6f);
    const Curve flat = Curve::easeInOut();
    EXPECT_NEAR(flat.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(flat.evaluate(0.1f), 0.1f) << "slow start";
    // Sorted by time, the keys rise from 0 to 1 at 0.5 and fall back to 0. Times before the first
    // or after the last key give that key's value.
    const Curve bump({{1, 0}, {0, 0}, {0.5f, 1}}); // unsorted on purpose
    EXPECT_FLOAT_EQ(bump.evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(bump.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(bump.evaluate(5), 0);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(Curve().evaluate(0.5f), 0);
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = h->createObject("Mover");
        h.step(); // the first frame has no elapsed time
    }
    Transform& t() { return object->transform(); }
    Tweens& tweens() { return Tweens::of(h.engine()); }
    /// Frames of 0.1 s.
    void run(int frames) { h.frames(frames, 0.1); }

    engine::testing::Harness h;
    GameObject* object = nullptr;
};

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesMove) {
    GameObject* other = h->createObject("Other");
    tweens().localMove(t(), {10, 0, 0}, 1)->setEase(Ease::Linear);
    tweens().localMove(other->transform(), {10, 0, 0}, 1)->setEase(Ease::Linear).setUnscaled();
    h->time().setTimeScale(0);
    // Half a second of real time: the unscaled move is halfway, the scaled one has not started to
    // move.
    run(5);
    EXPECT_FLOAT_EQ(t().localPosition().x, 0);
    EXPECT_NEAR(other->transform().localPosition().x, 5, 1e-4f);
    // One frame more than the remaining half second needs, so rounding in the summed frame times
    // cannot leave the tween short.
    run(6);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 10);
    h->time().setTimeScale(2);
    // Five frames of 0.1 s at double speed make the full second.
    run(5);
    EXPECT_FLOAT_EQ(t().localPosition().x, 10) << "twice as fast once the game runs";
    EXPECT_EQ(tweens().count(), 0u) << "finished tweens go";
}

TEST_F(TweenTest, LoopTypesShapeTheValueOverTime) {
    struct Case {
        LoopType type;
        std::vector<float> expect; // x at 0.5, 0.9, 1.5, 1.9 and 3 s; two loops of 1 s from 0 to 10
    };
    // The types differ in the second loop. Restart repeats 0 to 10, Yoyo runs back from 10 to 0,
    // and Incremental goes on from 10 to 20, so at 1.5 s they give 5, 5 and 15.
    const Case cases[] = {
        {LoopType::Restart, {5, 9, 5, 9, 10}},
        {LoopType::Yoyo, {5, 9, 5, 1, 0}},
        {LoopType::Incremental, {5, 9, 15, 19, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The previous case may have left the object at 10 or 20, and a move starts from the
        // current position.
        t().setLocalPosition({0, 0, 0});
        int steps = 0, completes = 0;
        tweens()
            .localMove(t(), {10, 0, 0}, 1)
            ->setEase(Ease::Linear)
            .setLoops(2, c.type)
            .onStepComplete([&] { ++steps; })
            .onComplete([&] { ++completes; });
        std::vector<float> got;
        // The counts add up to 5, 9, 15, 19 and 30 frames, the times listed in Case.
        for (int frames : {5, 4, 6, 4, 11}) {
            run(frames);
            // Rounding to thousandths removes accumulated float error, so the lists can be
            // compared exactly.
            got.push_back(std::round(t().localPosition().x * 1000) / 1000);
        }
        EXPECT_EQ(got, c.expect);
        // The last loop counts as a step too, besides firing the completion once.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, DelaysWaitAndStartValuesAreReadWhenTheyEnd) {
    std::vector<std::string> events;
    auto tw = tweens().localMove(t(), {0, 5, 0}, 1);
    tw->setRelative()
        .setDelay(1)
        .setEase(Ease::Linear)
        .onStart([&] { events.push_back("start"); })
        .onComplete([&] { events.push_back("complete"); });
    run(5);
    t().setLocalPosition({0, 100, 0}); // moved during the delay
    run(5);
    // The delay ends right at this frame, and rounding decides whether the start has been seen
    // yet, so both outcomes pass.
    EXPECT_TRUE(events.empty() || events == std::vector<std::string>{"start"});
    run(10);
    // Relative to 100, read after the delay, plus 5. A start value read at creation would have
    // given 5.
    EXPECT_FLOAT_EQ(t().localPosition().y, 105) << "from where it was when the delay ended";
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(tw->isActive());
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallsOnOneTimeline) {
    std::vector<std::string> log;
    GameObject* b = h->createObject("B");
    auto seq = tweens().sequence();
    // The chained setters return a reference, and shared_from_this turns it back into the shared
    // pointer handed to the sequence.
    seq->append(tweens()
                    .localMove(t(), {10, 0, 0}, 1)
                    ->setEase(Ease::Linear)
                    .onComplete([&] { log.push_back("a"); })
                    .shared_from_this());
    // Joining starts the scale together with the move appended just before, so it adds no length.
    seq->join(tweens().scale(t(), 2, 1)->onComplete([&] { log.push_back("joined"); }).shared_from_this());
    seq->appendInterval(0.5f);
    seq->appendCallback([&] { log.push_back("call"); });
    seq->append(tweens().localMove(b->transform(), {0, 4, 0}, 1)->setEase(Ease::Linear).shared_from_this());
    // Placed by absolute time, so it fires first although it is added last.
    seq->insertCallback(0.2f, [&] { log.push_back("early"); });
    seq->onComplete([&] { log.push_back("done"); });
    // The timeline is 1 s of move and scale, a 0.5 s gap, the call at 1.5 s, then B's move until
    // 2.5 s.
    EXPECT_FLOAT_EQ(seq->fullDuration(), 2.5f);
    run(11);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "joined"}));
    run(3);
    EXPECT_EQ(log.back(), "joined") << "the interval holds the call back";
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 0);
    run(6); // 2.0 s
    EXPECT_EQ(log.back(), "call");
    // B's move began at 1.5 s, so at 2.0 s it has covered half of 4.
    EXPECT_NEAR(b->transform().localPosition().y, 2, 1e-3f);
    run(6);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 4);
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, EndlessRelativeSequenceRestartsFromItsStartingPosition) {
    // Rise by 2 over 1 s, wait 1 s, forever; every loop starts again from the first position.
    t().setLocalPosition({0, -2, 0});
    auto seq = tweens().sequence();
    seq->append(tweens().localMoveY(t(), 2, 1)->setRelative().setEase(Ease::Linear).shared_from_this());
    seq->appendInterval(1);
    seq->setLoops(-1, LoopType::Restart);
    for (int loop = 0; loop < 3; ++loop) {
        // Each pass of the loop plays 20 frames, one full cycle. It looks at 0.5 s, halfway up
        // from -2, and at 1.5 s, during the wait. If a relative move started from the latest
        // position instead, later passes would climb by 2 each.
        run(5);
        EXPECT_NEAR(t().localPosition().y, -1, 1e-4f) << loop;
        run(10);
        EXPECT_NEAR(t().localPosition().y, 0, 1e-4f) << loop;
        run(5);
    }
    // An endless sequence never completes by itself, so it has to be killed for the count to reach
    // zero.
    seq->kill();
    run(1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargetsStopTweens) {
    int completes = 0, kills = 0;
    tweens().localMove(t(), {10, 0, 0}, 1)->onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    tweens().scale(t(), 3, 1);
    GameObject* other = h->createObject("Other");
    tweens().localMove(other->transform(), {1, 0, 0}, 1);
    run(2);
    EXPECT_TRUE(tweens().isTweening(object));
    // Tweens started on the transform are found through its game object. The move and the scale
    // are counted, the other object's tween is not, and true makes them jump to their end values
    // first.
    EXPECT_EQ(tweens().kill(object, true), 2);
    EXPECT_FLOAT_EQ(t().localPosition().x, 10) << "completed on the way out";
    EXPECT_FLOAT_EQ(t().localScale().x, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tweens().isTweening(object));
    // Its tween is still running, with 0.8 s left.
    h->destroyImmediate(other);
    run(2); // must not touch the destroyed object
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyStartedAndShakesReplayWithTheSeed) {
    t().setLocalPosition({1, 1, 1});
    float furthest = 0;
    // The punch ends at its starting scale, so its swing can only be seen by recording the largest
    // value on the way.
    tweens().punchScale(t(), {0.5f, 0.5f, 0.5f}, 1, 4, 0.5f)->onUpdate([&] {
        furthest = std::max(furthest, t().localScale().x - 1);
    });
    run(12);
    EXPECT_FLOAT_EQ(t().localScale().x, 1);
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 0.5f);

    // Each call builds its own harness from the seed, so the random sequence starts afresh and
    // nothing carries over from the fixture's engine.
    auto trace = [](std::uint64_t seed) {
        engine::testing::Harness::Options o;
        o.seed = seed;
        engine::testing::Harness hh(o);
        GameObject* g = hh->createObject("G");
        hh.step();
        std::vector<float> xs;
        Tweens::of(hh.engine()).shakePosition(g->transform(), 1, {2, 2, 0}, 10, 90)->onUpdate([&] {
            xs.push_back(g->transform().localPosition().x);
            // The strength (2, 2) has length 2√2, which bounds the offset; the small extra allows
            // for rounding.
            EXPECT_LE(glm::length(glm::vec2(g->transform().localPosition())), 2 * std::sqrt(2.0f) + 1e-3f);
        });
        hh.frames(12, 0.1);
        EXPECT_EQ(g->transform().localPosition(), glm::vec3(0));
        return xs;
    };
    EXPECT_EQ(trace(7), trace(7));
    // A different seed must change the motion, or the equality above would prove nothing.
    EXPECT_NE(trace(7), trace(8));
}

TEST_F(TweenTest, PathsPassTheirWaypointsAtAnEvenSpeed) {
    tweens().path(t(), {{10, 0, 0}, {10, 10, 0}}, 2, PathType::Linear)->setEase(Ease::Linear);
    // Two legs of 10 units in 2 s give 10 units per second: 5 after half a second, the corner
    // after one, the end after two.
    run(5);
    EXPECT_NEAR(t().position().x, 5, 1e-3f);
    run(5);
    EXPECT_NEAR(glm::distance(t().position(), glm::vec3(10, 0, 0)), 0, 1e-3f);
    run(10);
    EXPECT_NEAR(glm::distance(t().position(), glm::vec3(10, 10, 0)), 0, 1e-3f);
    t().setPosition({0, 0, 0});
    tweens().path(t(), {{10, 0, 0}, {10, 10, 0}}, 2, PathType::CatmullRom);
    // Half a second more than the path lasts. No ease is set here, so only the end point is
    // checked.
    run(25);
    EXPECT_NEAR(glm::distance(t().position(), glm::vec3(10, 10, 0)), 0, 1e-3f)
        << "curves end on the last point";
}

TEST_F(TweenTest, InterfaceTweensFadeFillAndMoveElements) {
    auto* group = object->addComponent<CanvasGroup>();
    auto* image = object->addComponent<UiImage>();
    auto* rect = object->addComponent<RectTransform>();
    image->setType(UiImage::Type::Filled);
    image->setFillAmount(1);
    tweens().fade(*group, 0, 1)->setEase(Ease::Linear);
    tweens().fill(*image, 0, 1)->setEase(Ease::Linear).from(); // from 0 up to the current 1
    tweens().anchorMove(*rect, {50, 20}, 1)->setEase(Ease::Linear);
    // Keeps the default ease, so its colour is checked only at the end.
    tweens().colour(*image, {1, 0, 0, 1}, 1);
    run(5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().x, 25, 1e-3f);
    run(5);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(image->colour(), glm::vec4(1, 0, 0, 1));
    // The kill returns how many tweens it stopped, so zero shows that none is left on the image.
    EXPECT_EQ(tweens().kill(image), 0) << "all finished";
}

TEST_F(TweenTest, DelayedCallsRunOnceAndCallbacksMayKillOtherTweens) {
    int calls = 0;
    // Lasts far longer than the test runs, so only the kill can make it inactive.
    auto mover = tweens().localMove(t(), {10, 0, 0}, 5);
    tweens().delayedCall(0.5f, [&] {
        ++calls;
        // Runs from inside a tween's own callback, so the system must cope with tweens being
        // removed during an update. The mover is stopped where it is, short of 10.
        tweens().kill(object);
    });
    // Twice the delay, which leaves time for a wrongly repeated call to show up.
    run(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(mover->isActive());
    EXPECT_LT(t().localPosition().x, 10);
}

} // namespace
