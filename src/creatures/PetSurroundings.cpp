/*
 * Keeps the one installed PetSurroundings, which Install replaces and Current hands out.
 */
#include "creatures/PetSurroundings.h"

#include "core/Installed.h"

namespace {
Installed<PetSurroundings> g_surroundings;
}

PetSurroundings& PetSurroundings::Current() {
    return g_surroundings.get();
}
void PetSurroundings::Install(PetSurroundings* s) {
    g_surroundings.set(s);
}
