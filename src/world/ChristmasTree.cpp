/*
 * Gives the player health and food on a timer between entering and leaving the volume. Entry
 * starts an endless routine that waits before it pays, so a visit shorter than one wait restores
 * nothing.
 */
#include "world/ChristmasTree.h"

#include "core/WorldEvents.h"
#include "player/MyPlayer.h"
#include "base/PlayerPets.h"
#include "base/PlayerSkill.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"

void ChristmasTreeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) startRoutine(restoreRoutine());
}

void ChristmasTreeTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) stopAllRoutines();
}

engine::Routine ChristmasTreeTrigger::restoreRoutine() {
    for (;;) {
        const ChristmasTree* t = tree.get();
        co_await engine::waitSeconds(t ? t->TIME : 2.f);
        // Looked up again because the tree can go away during the wait; the routine then ends.
        t = tree.get();
        if (!t) co_return;
        WorldEvents::UseSkill(SkillsEnum::Heal);
        MyPlayer& player = MyPlayer::instance();
        player.AddHP(t->restore, PlayerDeathReason::no);
        player.AddFood(t->restore);
        PlayerPets& pets = PlayerPets::Current();
        if (pets.IsInit()) pets.AddHP(t->restore);
    }
}
