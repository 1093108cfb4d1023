/*
 * Clears the listeners from the shared event bus on Awake.
 */
#include "core/CleanupEvents.h"

#include "core/Events.h"

void CleanupEvents::Awake() {
    Events::instance().ClearAllListeners();
}
