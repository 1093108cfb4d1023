/*
 * Keeps the current markers pointer non-null, with s_none's empty methods as the fallback.
 */
#include "base/WorldMarkers.h"

namespace {
WorldMarkers s_none;
WorldMarkers* s_current = &s_none;
} // namespace

WorldMarkers& WorldMarkers::Current() {
    return *s_current;
}

void WorldMarkers::Install(WorldMarkers* markers) {
    s_current = markers ? markers : &s_none;
}
