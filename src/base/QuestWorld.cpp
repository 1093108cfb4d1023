/*
 * g_current starts at g_default and returns there on null, so it always points somewhere.
 */
#include "base/QuestWorld.h"

namespace {
QuestWorld g_default;
QuestWorld* g_current = &g_default;
} // namespace

QuestWorld& QuestWorld::Current() {
    return *g_current;
}

void QuestWorld::Install(QuestWorld* world) {
    g_current = world ? world : &g_default;
}
