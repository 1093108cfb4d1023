#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class MySound;

/// A creature's sound set: one sound per kind, each of which may be missing, and the flags its
/// controllers keep up to date.
class NPCSound final : public engine::Component {
public:
    engine::Ref<MySound> attack, stand, death, wings, step, findTarget, getDamage, eat, roar;
    float step_walk = 1.0f, step_run = 0.5f;
    bool isMove = false, isFly = false, isRun = false;

    void Attack() { playRandom(attack); }
    void Stand() { playRandom(stand); }
    void Death() { playRandom(death); }
    void Wings() { playRandom(wings); }
    void FindTarget() { playRandom(findTarget); }
    /// The damage sound, or the attack sound without one.
    void GetDamage();
    /// The roar, or the attack sound without one.
    void Roar();
    void Chew() { playRandom(eat); }
    /// A footstep, unless flying.
    void Step(int index);
    bool AttackPlaying() const;

    void SetFly(bool v) { isFly = v; }
    void SetMove(bool v) { isMove = v; }
    void SetRun(bool v) { isRun = v; }
    void SetRunMove(bool run, bool move) {
        isRun = run;
        isMove = move;
    }

private:
    static void playRandom(const engine::Ref<MySound>& s);
};
