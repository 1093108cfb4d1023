/*
 * Passes the station's item name on as a world event.
 */
#include "items/CraftPlace.h"

#include "core/WorldEvents.h"

void CraftPlace::Open() {
    WorldEvents::OpenCraftPlace(type);
}
