#include "base/CurrentSlot.h"

namespace {
// A plain pointer, set before main by the slot files' own static initialiser: constant
// initialisation keeps it safe from the order in which the two files start.
int (*g_reader)() = nullptr;
} // namespace

int CurrentSlot::Get() {
    return g_reader ? g_reader() : -1;
}

void CurrentSlot::Install(int (*reader)()) {
    g_reader = reader;
}
