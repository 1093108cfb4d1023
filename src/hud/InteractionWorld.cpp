/*
 * Keeps the one process-wide slot that Install fills and Current reads.
 */
#include "hud/InteractionWorld.h"

#include "core/Installed.h"

namespace {
Installed<InteractionWorld> g_world;
}

InteractionWorld& InteractionWorld::Current() {
    return g_world.get();
}
void InteractionWorld::Install(InteractionWorld* world) {
    g_world.set(world);
}
