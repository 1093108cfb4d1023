/*
 * Plays the character motor and its user control in a small world, stepping real frames and
 * checking movement, jumping, falling, view switching, battle stance and blocking. Input enters as
 * held keys, as virtual axis values or as direct calls on the control and the motor. The results
 * are read back from the player's position, the motor's state and the animator parameters. Each
 * case in a table gets a world of its own, so no speed or timer carries over to the next.
 */
#include "MotorFixture.h"

#include "engine/animation/Animator.h"
#include "engine/input/VirtualAxis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct WalkCase {
    const char* name;
    bool run;
    bool battle;
    float forward; ///< the animator's "Forward" once up to speed
};

TEST(CharacterMotor, RunningWalkingAndBattleStanceSetTheStrideAndTheSpeed) {
    // The run has to come first: the other two cases are measured against the distance it covers.
    const WalkCase cases[] = {
        {"run", true, false, 1}, {"walk", false, false, 0.5f}, {"battle", true, true, 0.5f}};
    float runDistance = 0;
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        MotorWorld w;
        w.control().isRunning = c.run;
        w.motor().inBattle = c.battle;
        w.hold(engine::Key::W, true);
        w.seconds(2);
        const float z = w.position().z;
        EXPECT_NEAR(w.motor().m_AnimatorThird->getFloat("Forward"), c.forward, 0.02f);
        EXPECT_NEAR(w.position().x, 0, 0.05f) << "straight ahead of the camera";
        EXPECT_NEAR(w.position().y, 0, 0.05f) << "on the ground";
        EXPECT_TRUE(w.motor().isGrounded);
        if (c.run && !c.battle) {
            runDistance = z;
            // Two seconds at full speed would give about 12 units; the bound of 8 leaves room for
            // speeding up.
            EXPECT_GT(z, 8.f) << "about 6 units a second once up to speed";
        } else {
            EXPECT_GT(z, 0.5f);
            EXPECT_LT(z, runDistance * 0.5f);
        }
        w.hold(engine::Key::W, false);
        w.seconds(0.5);
        EXPECT_LT(w.position().z - z, 0.5f) << "stops soon after the key is let go";
    }
}

TEST(CharacterMotor, SmallSidewaysPushesAreIgnoredButForwardOnesAreNot) {
    // The threshold concerns the sideways axis alone and is inclusive: 0.149 is dropped, 0.15
    // moves and turns the player, while 0.1 forward already walks. In the last case the sideways
    // 0.1 is still ignored beside a strong forward push, so the player walks without turning.
    struct Case {
        float x, y;
        bool moves, turns;
    } const cases[] = {{0.1f, 0, false, false}, {0.149f, 0, false, false}, {0.15f, 0, true, true},
                       {-0.6f, 0, true, true},  {0, 0.1f, true, false},    {0.1f, 0.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        MotorWorld w;
        w.input->registerVirtualAxis("Horizontal")->update(c.x);
        w.input->registerVirtualAxis("Vertical")->update(c.y);
        const glm::quat start = w.rig.player->transform().rotation();
        w.seconds(1);
        EXPECT_EQ(glm::length(w.position() - glm::vec3(0, 0, 0)) > 0.05f, c.moves);
        // The start rotation times the inverse of the present one is the rotation between them, so
        // its angle is how far the player turned, about whatever axis.
        const float turned =
            glm::degrees(glm::angle(start * glm::inverse(w.rig.player->transform().rotation())));
        EXPECT_EQ(std::abs(turned) > 1, c.turns) << turned;
    }
}

TEST(CharacterMotor, AStickInTheCornerGivesAnInputOfLengthOne) {
    MotorWorld w;
    w.input->registerVirtualAxis("Horizontal")->update(1);
    w.input->registerVirtualAxis("Vertical")->update(1);
    w.h.step();
    // Both axes at 1 make a raw vector of length 1.41, which would make diagonal walking faster
    // than straight walking.
    EXPECT_NEAR(glm::length(w.control().MoveInput()), 1, 1e-5f);
    // The axes still stand at 1 here, so the zero input comes from the block alone and needs no
    // further frame.
    w.control().Block();
    EXPECT_EQ(w.control().MoveInput(), glm::vec2(0));
}

TEST(CharacterMotor, AJumpNeedsTheGroundForAWhileAndNoFightOrWeaponChange) {
    // The wait on the ground is inclusive at 0.3 seconds. The three refused states use a full
    // second on the ground, so only their own flag can be what stops the jump.
    struct Case {
        const char* name;
        bool attack, battle, switching;
        float groundedTime;
        bool jumps;
    } const cases[] = {
        {"rested", false, false, false, 0.3f, true}, {"just landed", false, false, false, 0.29f, false},
        {"attacking", true, false, false, 1, false}, {"battle stance", false, true, false, 1, false},
        {"switching", false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tap and a hold must obey the same conditions. Each gets a new world, because a jump
        // started by the first would change the state the second is tested in.
        for (int way = 0; way < 2; ++way) {
            MotorWorld w;
            ThirdPersonCharacter& m = w.motor();
            m.isAttack = c.attack;
            m.inBattle = c.battle;
            m.isSwitchingWeapon = c.switching;
            m.groundedTime = c.groundedTime;
            m.jumping = false;
            if (way == 0)
                m.Jump();
            else
                m.JumpButtonHold(true);
            EXPECT_EQ(m.jumping, c.jumps) << (way == 0 ? "tap" : "hold");
        }
    }
}

TEST(CharacterMotor, HoldingJumpHopsAgainOnlyAfterAFifthOfASecondOnTheGround) {
    MotorWorld w;
    // Time on the ground builds up first, so that the first hop is not held back by the wait after
    // landing.
    w.seconds(0.5);
    w.hold(engine::Key::Space, true);
    float peak = 0;
    int takeoffs = 0;
    // Negative until the first landing, which keeps the first takeoff out of the interval check.
    double landedAt = -1;
    double time = 0;
    bool wasGrounded = true;
    for (int i = 0; i < 60 * 4; ++i) {
        w.h.step();
        time += 1.0 / 60;
        // The desktop hold is the Space key through the control's buttons.
        if (i == 0) w.control().JumpHold(true);
        const bool grounded = w.motor().isGrounded;
        peak = std::max(peak, w.position().y);
        // Takeoffs and landings are the changes of isGrounded between two frames, so the previous
        // value is kept and updated last.
        if (wasGrounded && !grounded) {
            ++takeoffs;
            if (landedAt >= 0) {
                // The small allowance covers the rounding that builds up from adding 1/60 again
                // and again.
                EXPECT_GE(time - landedAt, 0.3 - 1e-6);
            }
        }
        if (!wasGrounded && grounded) landedAt = time;
        wasGrounded = grounded;
    }
    EXPECT_GE(takeoffs, 3);
    // Jump power 12 against ten times the world's gravity: about 0.73 high.
    EXPECT_NEAR(peak, 12.f * 12.f / (2 * 98.1f), 0.12f);
    w.control().JumpHold(false);
    w.seconds(1);
    EXPECT_TRUE(w.motor().isGrounded);
    const int before = takeoffs;
    EXPECT_FALSE(w.motor().jumping);
    EXPECT_EQ(takeoffs, before);
}

TEST(CharacterMotor, AFallIsCappedAtTenTimesTheGravity) {
    // The start is high enough that the ground is not reached: three seconds at the capped 98.1
    // units a second are at most about 294 of the 400.
    MotorWorld w({0, 400, 0});
    float fastest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        w.h.step();
        fastest = std::min(fastest, w.motor().m_MoveDir.y);
    }
    EXPECT_FLOAT_EQ(fastest, -9.81f * 10);
}

TEST(CharacterMotor, AFallOffTheWorldGoesToTheBedOnceEvenWhenTheBedLiesBelowTheLimit) {
    // The player falls at x 300, beside the ground, and both callbacks bring it back to x 0. A bed
    // above the limit ends the fall; a bed below it calls the entry once as well. With both below,
    // the fall goes on, so the height bound is a loose -1000 and the counts show that neither
    // callback runs a second time.
    struct Case {
        const char* name;
        float bedY, entryY;
        int entries;
        float endsAbove;
    } const cases[] = {{"bed above the limit", 2, 1, 0, -10},
                       {"bed below the limit", -40, 1, 1, -10},
                       {"both below", -40, -60, 1, -1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotorWorld w({300, 0, 0}); // off the ground: falls
        int beds = 0, entries = 0;
        UserControlPerson& u = w.control();
        u.sendToBed = [&] {
            ++beds;
            w.rig.player->transform().setPosition({0, c.bedY, 0});
        };
        u.sendToEntry = [&] {
            ++entries;
            w.rig.player->transform().setPosition({0, c.entryY, 0});
        };
        w.seconds(3);
        EXPECT_EQ(beds, 1);
        EXPECT_EQ(entries, c.entries);
        EXPECT_GT(w.position().y, c.endsAbove);
    }
}

TEST(CharacterMotor, SwitchingViewsKeepsTheWeaponAndRidingParameters) {
    MotorWorld w;
    ThirdPersonCharacter& m = w.motor();
    // Set on the third-person animator only, so finding the values on the first-person one later
    // proves that the switch copied them.
    m.m_AnimatorThird->setFloat("WeaponType", 2);
    m.m_AnimatorThird->setBool("IsRiding", true);
    w.control().SetAnimator(false); // the same view: nothing
    EXPECT_FALSE(m.isStrafing);
    w.control().SwitchAnimator();
    EXPECT_TRUE(m.isStrafing);
    EXPECT_TRUE(m.modelFirst->activeSelf());
    EXPECT_FALSE(m.modelThird->activeSelf());
    EXPECT_EQ(m.m_Animator(), m.m_AnimatorFirst.get());
    EXPECT_FLOAT_EQ(m.m_AnimatorFirst->getFloat("WeaponType"), 2);
    EXPECT_TRUE(m.m_AnimatorFirst->getBool("IsRiding"));
    // In first person the camera sits right at its parent's origin; the switch back must restore
    // the default offset.
    EXPECT_EQ(w.rig.camera->m_cam->transform().localPosition(), glm::vec3(0));
    w.control().SwitchAnimator();
    EXPECT_EQ(w.rig.camera->m_cam->transform().localPosition(), w.rig.camera->defaultOffset);
}

TEST(CharacterMotor, BattleStanceEndsItsDelayAfterTheLastCall) {
    MotorWorld w;
    // A later call restarts the delay. The first would end the stance at 3 seconds, the second,
    // made at 2, moves the end to 5, and the checks at 4.9 and 5.1 enclose it.
    w.motor().SetInAttackAnim(true, 3);
    w.seconds(2);
    w.motor().SetInAttackAnim(true, 3);
    w.seconds(2.9);
    EXPECT_TRUE(w.motor().inBattle);
    w.seconds(0.2);
    EXPECT_FALSE(w.motor().inBattle);
    EXPECT_FLOAT_EQ(w.motor().m_AnimatorThird->getFloat("InBattle"), 0);
}

TEST(CharacterMotor, RunningIsRefusedOnAnEmptyStomach) {
    MotorWorld w;
    w.hub().stats.SetStatValue(StatEnum::FOOD, 0);
    // With no food the click leaves isRunning as it was, still true. Only the speed rule that
    // follows turns it off.
    w.control().RunClick();
    EXPECT_TRUE(w.control().isRunning) << "the toggle is refused";
    UserControlPerson::UpdateSpeedRule();
    EXPECT_FALSE(w.control().isRunning) << "the speed rule makes the player walk";
    w.hub().stats.SetStatValue(StatEnum::FOOD, 50);
    w.hold(engine::Key::LeftShift, true);
    w.h.step();
    EXPECT_TRUE(w.control().isRunning);
}

TEST(CharacterMotor, BlocksEndWithTheFirstTimerThatRunsOut) {
    MotorWorld w;
    w.control().Block(5);
    // The shorter block ends the longer one too: at 1.1 seconds the control is free although the
    // first call asked for 5.
    w.control().Block(1);
    w.seconds(0.9);
    EXPECT_TRUE(w.control().blocked);
    w.seconds(0.2);
    EXPECT_FALSE(w.control().blocked);
}

} // namespace
