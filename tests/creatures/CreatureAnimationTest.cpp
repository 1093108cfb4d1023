#include "creatures/AnimalAnimator.h"
#include "creatures/NPCSound.h"

#include "core/MySound.h"

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

struct AnimatedCreature {
    AnimatedCreature() {
        engine::GameObject* o = h->createObject("Creature");
        animator = o->addComponent<engine::Animator>();
        loaded = animator->loadController("data/animators/Creature");
        body = o->addComponent<AnimalAnimator>();
    }
    /// A clip of the creature's reaching a named moment.
    void event(const char* function, int parameter = 0) {
        engine::AnimationEventData data;
        data.function = function;
        data.intParameter = parameter;
        body->OnAnimationEvent(engine::AnimationEvent{&data, 0});
    }
    engine::testing::Harness h;
    engine::Animator* animator = nullptr;
    AnimalAnimator* body = nullptr;
    bool loaded = false;
};

// What the controller asks is what the creature's animator is told: the body state, the attack
// variant, the roar's variant, flight.
TEST(CreatureAnimation, TheBodyStatesReachTheAnimatorsParameters) {
    AnimatedCreature c;
    ASSERT_TRUE(c.loaded);
    const struct {
        void (AnimalAnimator::*set)();
        AnimState state;
    } cases[] = {{&AnimalAnimator::SetSleep, AnimState::SLEEP},
                 {&AnimalAnimator::SetWalk, AnimState::WALK},
                 {&AnimalAnimator::SetFindTarget, AnimState::FIND_TARGET},
                 {&AnimalAnimator::SetEat, AnimState::EAT},
                 {&AnimalAnimator::SetIdle, AnimState::IDLE}};
    for (const auto& k : cases) {
        (c.body->*k.set)();
        EXPECT_EQ(c.animator->getInteger("State"), int(k.state));
        EXPECT_EQ(c.body->eating, k.state == AnimState::EAT);
    }
    std::set<float> variants;
    for (int i = 0; i < 40; ++i) {
        c.body->SetAttack();
        EXPECT_EQ(c.animator->getInteger("State"), int(AnimState::ATTACK));
        variants.insert(c.animator->getFloat("AttackType"));
    }
    EXPECT_EQ(variants, (std::set<float>{0, 1})) << "one of two attack clips";

    EXPECT_FALSE(c.body->CanRoar());
    c.body->roarAnimation = 3;
    EXPECT_TRUE(c.body->CanRoar());
    c.body->SetRoar();
    EXPECT_EQ(c.animator->getFloat("AttackType"), 3);
    EXPECT_EQ(c.animator->getInteger("State"), int(AnimState::IDLE));
    c.body->SetFly(true);
    EXPECT_TRUE(c.animator->getBool("Fly"));
    c.body->SetFly(false);
    EXPECT_FALSE(c.animator->getBool("Fly"));
}

// The clips' end events pick the next variant: an idle end one of three idles (or back to eating
// while eating), an eating end one of two chews or, one time in ten, the idle.
TEST(CreatureAnimation, TheClipsEndEventsPickTheNextVariant) {
    AnimatedCreature c;
    ASSERT_TRUE(c.loaded);
    std::set<float> idles;
    for (int i = 0; i < 200; ++i) {
        c.event("IdleEnd");
        idles.insert(c.animator->getFloat("AttackType"));
    }
    EXPECT_EQ(idles, (std::set<float>{0, 1, 2}));

    c.body->SetEat();
    c.animator->setInteger("State", int(AnimState::IDLE)); // the animation left eating
    c.event("IdleEnd");
    EXPECT_EQ(c.animator->getInteger("State"), int(AnimState::EAT)) << "back to eating";

    std::set<float> chews;
    int leftEating = 0;
    for (int i = 0; i < 300; ++i) {
        c.animator->setInteger("State", int(AnimState::EAT));
        c.event("EatEnd");
        if (c.animator->getInteger("State") == int(AnimState::IDLE))
            ++leftEating;
        else
            chews.insert(c.animator->getFloat("AttackType"));
    }
    EXPECT_EQ(chews, (std::set<float>{0, 1}));
    EXPECT_GT(leftEating, 10);
    EXPECT_LT(leftEating, 60) << "about one time in ten";
    EXPECT_EQ(c.body->animState, AnimState::EAT) << "the controller's state stays until its time runs out";
}

} // namespace

namespace {

// A creature's sound set: a missing damage or roar sound falls back on the attack, a flying
// creature takes no steps, and the step event sounds only while the body walks.
TEST(CreatureSounds, MissingSoundsFallBackOnTheAttackAndFlyersTakeNoSteps) {
    AnimatedCreature c;
    ASSERT_TRUE(c.loaded);
    engine::GameObject* set = c.h->createObject("Sounds", &c.body->gameObject().transform());
    auto* sounds = set->addComponent<NPCSound>();
    auto sound = [&](const char* name) {
        engine::GameObject* o = c.h->createObject(name, &set->transform());
        o->addComponent<engine::AudioSource>();
        auto* s = o->addComponent<MySound>();
        s->multipleSounds = {std::make_shared<engine::AudioClip>(name, 1, 22050, std::vector<std::int16_t>(22050, 1000))};
        return s;
    };
    MySound* attack = sound("Attack");
    MySound* step = sound("Step");
    sounds->attack = attack;
    sounds->step = step;
    c.h.step();

    // Without an audio device here a sound is known to have played by the clip put on its source.
    auto played = [](MySound* s) {
        const bool was = s->audioSource()->clip() != nullptr;
        s->audioSource()->setClip(nullptr);
        return was;
    };
    sounds->GetDamage();
    EXPECT_TRUE(played(attack)) << "no damage sound: the attack's";
    c.event("Roar");
    EXPECT_TRUE(played(attack)) << "no roar sound: the attack's";

    c.body->SetIdle();
    c.event("Step", 1);
    EXPECT_FALSE(played(step)) << "no steps while standing";
    c.body->SetWalk();
    sounds->SetFly(true);
    c.event("Step", 1);
    EXPECT_FALSE(played(step)) << "a flyer takes no steps";
    sounds->SetFly(false);
    c.event("Step", 1);
    EXPECT_TRUE(played(step));
    EXPECT_FALSE(played(attack));
}

} // namespace
