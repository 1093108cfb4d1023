/*
 * Keeps the current director's pointer from ever being null: g_none's empty methods stand in when
 * none is installed.
 */
#include "base/TutorialController.h"

namespace {

TutorialController g_none;
TutorialController* g_current = &g_none;

} // namespace

TutorialController& TutorialController::Current() {
    return *g_current;
}

void TutorialController::Install(TutorialController* controller) {
    g_current = controller ? controller : &g_none;
}
