#include "creatures/CreatureBites.h"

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
