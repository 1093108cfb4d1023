/*
 * Hands out the installed progress object through a pointer that is never null, falling back to
 * g_default.
 */
#include "player/GamesServiceProgress.h"

namespace {

GamesServiceProgress g_default;
GamesServiceProgress* g_current = &g_default;

} // namespace

GamesServiceProgress& GamesServiceProgress::Current() {
    return *g_current;
}

void GamesServiceProgress::Install(GamesServiceProgress* progress) {
    g_current = progress ? progress : &g_default;
}
