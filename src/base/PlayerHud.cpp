/*
 * Keeps the HUD in one holder shared by both functions.
 */
#include "base/PlayerHud.h"

#include "core/Installed.h"

namespace {
Installed<PlayerHud> g_hud;
}

PlayerHud& PlayerHud::Current() {
    return g_hud.get();
}
void PlayerHud::Install(PlayerHud* p) {
    g_hud.set(p);
}
