#include "creatures/CreatureBites.h"

#include "player/MyPlayer.h"

#include "core/Installed.h"
#include "core/WorldEvents.h"

namespace {
Installed<CreatureBites> g_bites;
}

CreatureBites& CreatureBites::Current() {
    return g_bites.get();
}

void CreatureBites::Install(CreatureBites* bites) {
    g_bites.set(bites);
}

void CreatureBites::BitePlayer(UniqueObject* from, float damage) {
    MyPlayer& p = MyPlayer::instance();
    if (p.isDead) return;
    // Armour takes its share; a bite always hurts a little.
    const float defense = p.stats.GetStatValue(StatEnum::DEFENSE);
    float hurt = damage - defense / 100 * damage;
    if (hurt <= 0) hurt = 1;
    p.AddHP(-hurt, PlayerDeathReason::Wound);
    WorldEvents::PlayerAttacked(from);
}
