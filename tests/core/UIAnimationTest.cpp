/*
 * Runs the UI animation components on bare elements and checks which clock they follow, where they
 * end and what they write to. A component is often added to an inactive element, configured, and
 * started by activating the element. Setting the time scale to zero separates the clocks: real
 * seconds then move what runs on real time and leave the rest standing. Expected values come from
 * the speeds or, for the styles tied to absolute time, from the engine's clock read after a step.
 */
#include "core/DisableUI.h"
#include "core/UIAnimationAlpha.h"
#include "core/UIAnimationColorLerp.h"
#include "core/UIAnimationRotate.h"
#include "core/UIAnimationScale.h"
#include "core/UIFadePanel.h"
#include "core/UIPreferedSizeScale.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using Alpha = UIAnimationAlpha::AnimationStyle;
using Scale = UIAnimationScale::AnimationStyle;

namespace {

class UIAnimation : public ::testing::Test {
protected:
    GameObject* element(const char* name = "Element") {
        GameObject* o = h->createObject(name);
        o->addComponent<engine::RectTransform>();
        return o;
    }
    // Call this after adding the group, image or text to be faded: the animation picks its target
    // from what is on the element, and the choice is already made when this returns.
    UIAnimationAlpha* alphaOn(GameObject* o, Alpha style, float from, float to, float speed,
                              float delay = 0) {
        // Configured before it wakes, as a layout does.
        GameObject* holder = o;
        holder->setActive(false);
        auto* a = holder->addComponent<UIAnimationAlpha>();
        a->Style = style;
        a->From = from;
        a->To = to;
        a->Speed = speed;
        a->Delay = delay;
        holder->setActive(true);
        return a;
    }
    void pause() { h->time().setTimeScale(0); }
    void resume() { h->time().setTimeScale(1); }

    engine::testing::Harness h;
};

} // namespace

TEST_F(UIAnimation, PingPongThreeTurnsOutAndBackThenStops) {
    GameObject* o = element();
    auto* image = o->addComponent<engine::UiImage>();
    o->setActive(false);
    auto* a = o->addComponent<UIAnimationAlpha>();
    a->Style = Alpha::PinPong3;
    a->Speed = 2;
    a->PingPongIterationMax = 1;
    o->setActive(true);
    pause(); // the moving styles run on real time
    // At speed 2 one leg takes about half a second, so after 0.45 s alpha is close to the bottom,
    // and by 0.95 s the way back is over as well.
    h.runRealSeconds(0.45);
    EXPECT_LT(image->colour().a, 0.2f);
    EXPECT_FALSE(a->IsCompleted);
    h.runRealSeconds(0.5);
    EXPECT_TRUE(a->IsCompleted);
    EXPECT_GT(image->colour().a, 0.9f);
    // The turn counter is back at zero once the animation completes. The further second below
    // shows that it has really stopped and has not begun another round.
    EXPECT_EQ(a->CurrentPingPongIterations, 0);
    const float held = image->colour().a;
    h.runRealSeconds(1);
    EXPECT_FLOAT_EQ(image->colour().a, held);
}

TEST_F(UIAnimation, AlphaTargetIsTheLastKindFoundOnTheElement) {
    struct Case {
        bool group, image, text;
        UIAnimationAlpha::TweenTargetType target;
    };
    using T = UIAnimationAlpha::TweenTargetType;
    // The cases with two kinds settle the order: an image wins over a group, and a text wins over
    // an image.
    for (Case c : {Case{true, false, false, T::CanvasGroup}, Case{true, true, false, T::Image},
                   Case{false, true, true, T::Text}}) {
        GameObject* o = element();
        // A kind that the case leaves out stays null. The branches below read only pointers that
        // their own case has filled.
        engine::CanvasGroup* g = c.group ? o->addComponent<engine::CanvasGroup>() : nullptr;
        engine::UiImage* i = c.image ? o->addComponent<engine::UiImage>() : nullptr;
        engine::Text* t = c.text ? o->addComponent<engine::Text>() : nullptr;
        if (t) t->setColour({1, 0, 0, 1});
        auto* a = alphaOn(o, Alpha::Once, 1, 0, 1);
        EXPECT_EQ(a->TweenTarget, c.target);
        // Assigning the value writes to the chosen target at once, without a step, and replaces
        // alpha alone.
        a->currentValue(0.25f);
        if (c.target == T::Text) {
            EXPECT_EQ(t->colour(), glm::vec4(1, 0, 0, 0.25f)) << "keeps the label's own colour";
            EXPECT_FLOAT_EQ(i->colour().a, 1.0f) << "the image is left alone";
        } else if (c.target == T::Image) {
            EXPECT_FLOAT_EQ(i->colour().a, 0.25f);
            EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(g->alpha(), 0.25f);
        }
    }
}

TEST_F(UIAnimation, StartDelayStandsStillWhilePaused) {
    GameObject* o = element();
    auto* image = o->addComponent<engine::UiImage>();
    // 0.7 is neither From nor To, so a write made before the delay is over would show.
    image->setColour({1, 1, 1, 0.7f});
    alphaOn(o, Alpha::Once, 1, 0, 1, 2);
    EXPECT_FLOAT_EQ(image->colour().a, 0.7f) << "a delayed animation keeps the look until its first step";
    pause();
    h.runRealSeconds(5);
    EXPECT_FLOAT_EQ(image->colour().a, 0.7f);
    resume();
    // The 2 s delay counts game time: the 5 paused seconds used none of it, and 1.9 s still falls
    // short.
    h.runScaledSeconds(1.9);
    EXPECT_FLOAT_EQ(image->colour().a, 0.7f);
    h.runScaledSeconds(0.3);
    EXPECT_LT(image->colour().a, 1.0f);
}

TEST_F(UIAnimation, ResetRestoresTheConfiguredDirection) {
    GameObject* o = element();
    o->addComponent<engine::UiImage>();
    auto* a = alphaOn(o, Alpha::PinPong, 1, 0, 2);
    h.runRealSeconds(0.7); // past the first turn, on the way back
    ASSERT_EQ(a->To, 1.0f);
    // A turn changes From and To in place, which is why To reads 1 by now. Reset has to bring back
    // the configured 1 and 0, so they must have been remembered before the first turn.
    a->Reset();
    EXPECT_EQ(a->From, 1.0f);
    EXPECT_EQ(a->To, 0.0f);
    EXPECT_FLOAT_EQ(a->currentValue(), 1.0f);
    EXPECT_EQ(a->CurrentPingPongIterations, 1) << "the turn count is kept";
}

TEST_F(UIAnimation, LoopStartsOverAndSinFollowsTheGameClock) {
    GameObject* o = element();
    auto* image = o->addComponent<engine::UiImage>();
    auto* a = alphaOn(o, Alpha::Loop, 1, 0, 1);
    h.runRealSeconds(0.9);
    EXPECT_NEAR(image->colour().a, 0.1f, 0.03f);
    // This completes the one-second run. Loop jumps to From there, whereas a ping-pong would turn
    // and still be near 0.
    h.runRealSeconds(0.1);
    EXPECT_GT(image->colour().a, 0.9f) << "back at From";

    a->Style = Alpha::Sin;
    a->Speed = 1;
    h.step();
    // The clock is read after the step because Sin is worked out from the absolute game time and
    // not summed up over frames. The value swings between 0.5 and 1.5.
    const float t = float(h->time().time());
    EXPECT_NEAR(a->currentValue(), 1 + 0.5f * std::sin(t), 1e-4f);
    pause();
    const float frozen = a->currentValue();
    h.runRealSeconds(1);
    EXPECT_FLOAT_EQ(a->currentValue(), frozen);
}

TEST_F(UIAnimation, ScaleLoopGrowsOnRealTimeAndRestartsAfterItsDelay) {
    GameObject* o = element();
    o->setActive(false);
    auto* s = o->addComponent<UIAnimationScale>();
    s->Style = Scale::Loop;
    s->Delay = 0.5f;
    o->setActive(true);
    h.runScaledSeconds(0.5); // the first delay
    pause();
    // The run from 1 to 1.2 takes about 0.2 s, so 0.19 s is just short of the top and the 0.03 s
    // that follow carry it over.
    h.runRealSeconds(0.19);
    EXPECT_GT(o->transform().localScale().x, 1.15f);
    h.runRealSeconds(0.03);
    EXPECT_FLOAT_EQ(s->curValue, 1.0f) << "restarted";
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.2f) << "applied at the next step";
    h.runRealSeconds(2);
    EXPECT_FLOAT_EQ(s->curValue, 1.0f) << "the new delay waits for game time";
    resume();
    // 0.6 s of game time outlasts the new 0.5 s delay and leaves a little for growing.
    h.runScaledSeconds(0.6);
    EXPECT_GT(s->curValue, 1.0f);
}

TEST_F(UIAnimation, ScaleOnceCompletesAndPinPongFollowsTheGameClock) {
    GameObject* o = element();
    o->setActive(false);
    auto* s = o->addComponent<UIAnimationScale>();
    s->Style = Scale::Once;
    o->setActive(true);
    h.runRealSeconds(0.3);
    EXPECT_TRUE(s->IsCompleted);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.2f);

    s->Style = Scale::PinPong;
    s->Reset(true);
    // Reset(true) writes the starting scale to the transform immediately; no step has run since
    // the call.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
    h.step();
    const float t = float(h->time().time());
    // PingPong is a triangle wave between 0 and the length, which the style stretches over 1 to
    // 1.2. With length 1, a time of 1.5 has passed the top and come down to 0.5, and 2.25 is on
    // the way up again at 0.25.
    EXPECT_NEAR(s->curValue, 1 + UIAnimationScale::PingPong(t, 1) * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(UIAnimationScale::PingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(UIAnimationScale::PingPong(2.25f, 1), 0.25f);
}

TEST_F(UIAnimation, PreferredSizeScalesTheLayoutElement) {
    GameObject* o = element();
    auto* e = o->addComponent<engine::LayoutElement>();
    e->preferredSize = {100, 40};
    o->setActive(false);
    auto* s = o->addComponent<UIPreferedSizeScale>();
    s->Style = Scale::Once;
    o->setActive(true);
    h.runRealSeconds(0.5);
    // Both sides end at 1.2 times their first size. Multiplying the current size anew at each step
    // would overshoot 120 by 48.
    EXPECT_FLOAT_EQ(e->preferredSize.x, 120);
    EXPECT_FLOAT_EQ(e->preferredSize.y, 48);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f) << "the scale itself is untouched";
}

TEST_F(UIAnimation, ColourBlendsOnTheGameClockAndResetsWhenDisabled) {
    GameObject* o = element();
    auto* image = o->addComponent<engine::UiImage>();
    auto* c = o->addComponent<UIAnimationColorLerp>();
    c->FromColor = {1, 0, 0, 1};
    c->ToColor = {0, 0, 1, 1};
    c->Speed = 1;
    h.runScaledSeconds(0.5);
    const float t = UIAnimationScale::PingPong(float(h->time().time()), 1);
    // Blue is 0 in FromColor and 1 in ToColor, so this channel equals the blend factor and can be
    // compared with the wave directly.
    EXPECT_NEAR(image->colour().b, t, 1e-5f);
    o->setActive(false);
    // Disabling writes the colour back by itself, with no further step.
    EXPECT_EQ(image->colour(), c->FromColor);
}

TEST_F(UIAnimation, RotationTurnsOnScaledTimeOncePerDelay) {
    struct Case {
        float delay;
        float seconds;
        float degrees;
    };
    const float frame = 1.0f / 60;
    // Without a delay the element turns 100 degrees in a second. With one, it moves a single
    // frame's share, 100 / 60 or about 1.67 degrees, after each wait; two waits of 0.5 s fit into
    // 1.01 s, which makes about 3.33.
    for (Case c : {Case{0, 1, 100}, Case{0.5f, 1.01f, 2 * 100 * frame}}) {
        GameObject* o = element();
        o->setActive(false);
        auto* r = o->addComponent<UIAnimationRotate>();
        r->Delay = c.delay;
        o->setActive(true);
        h.runScaledSeconds(c.seconds);
        // The turn lowers z, which may be reported as a negative angle or wrapped into 0 to 360.
        // Both -100 and 260 come out as 100 here.
        EXPECT_NEAR(-o->transform().eulerAngles().z + (o->transform().eulerAngles().z > 0 ? 360 : 0),
                    c.degrees, 0.5f)
            << c.delay;
        pause();
        const glm::vec3 before = o->transform().eulerAngles();
        h.runRealSeconds(1);
        EXPECT_EQ(o->transform().eulerAngles(), before) << "stands still while paused";
        resume();
        h->destroyImmediate(o);
    }
}

TEST_F(UIAnimation, FadePanelReachesExactlyOneOnRealTime) {
    GameObject* o = element();
    auto* g = o->addComponent<engine::CanvasGroup>();
    // Starting halfway leaves about half a second of fading, so the panel is unfinished at 0.45 s
    // and done at 0.55 s. The later fade-out covers the whole range and needs about a second.
    g->setAlpha(0.5f);
    auto* f = o->addComponent<UIFadePanel>();
    f->canvasGroup = g;
    pause();
    bool finished = false;
    // The wrapper sets finished after the awaited fade has run to its end. A coroutine lambda
    // reads its captures through the lambda object, so waiter has to stay alive while the routine
    // runs.
    auto waiter = [&]() -> engine::Routine {
        co_await f->FadePanelIn();
        finished = true;
    };
    f->startRoutine(waiter());
    h.runRealSeconds(0.45);
    EXPECT_FALSE(finished);
    EXPECT_LT(g->alpha(), 1.0f);
    h.runRealSeconds(0.1);
    EXPECT_TRUE(finished);
    // An exact comparison: the last step has to land on 1, and the fade-out on 0, without a
    // rounding remainder.
    EXPECT_EQ(g->alpha(), 1.0f);
    f->startRoutine(f->FadeOut());
    h.runRealSeconds(1.05);
    EXPECT_EQ(g->alpha(), 0.0f);
}

TEST_F(UIAnimation, DisableUISwitchesByWhatShows) {
    GameObject* parent = element("Parent");
    GameObject* child = h->createObject("Child", &parent->transform());
    auto* d = h->createObject("Switch")->addComponent<DisableUI>();
    d->TurnOff = child;
    d->SwitchState();
    EXPECT_FALSE(child->activeSelf());
    d->SwitchState();
    EXPECT_TRUE(child->activeSelf());
    // The child's own flag is already true, so simply inverting it would switch the child off.
    // SwitchState goes by whether the child shows in the hierarchy, finds it hidden and sets the
    // flag to true.
    parent->setActive(false);
    child->setActive(true);
    d->SwitchState(); // hidden only by its parent: switched on
    EXPECT_TRUE(child->activeSelf());
}
