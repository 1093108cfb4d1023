/*
 * Routes bites through one replaceable receiver, whose base methods forward the damage to the
 * player or to the keeper's pet; an installed receiver must outlive its use here.
 */
#include "creatures/CreatureBites.h"

#include "creatures/PetKeeper.h"

#include "player/MyPlayer.h"

#include "core/Installed.h"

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
    MyPlayer::instance().PlayerAttacked(from, damage);
}

void CreatureBites::BitePet(UniqueObject* from, float damage) {
    PetKeeper::Instance().pet.Attacked(from, damage);
}
