/*
 * Keeps the installed sound set that Install replaces and Current hands out.
 */
#include "player/PlayerSounds.h"

#include "core/Installed.h"

namespace {
Installed<PlayerSounds> g_sounds;
}

PlayerSounds& PlayerSounds::Current() {
    return g_sounds.get();
}
void PlayerSounds::Install(PlayerSounds* p) {
    g_sounds.set(p);
}
