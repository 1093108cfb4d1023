#include "game/GameComponents.h"

#include "admin/AdminUiComponents.h"
#include "core/CoreUiComponents.h"
#include "economy/EconomyServices.h"
#include "flow/FlowUiComponents.h"
#include "hud/HudUiComponents.h"
#include "items/ItemsUiComponents.h"
#include "player/PlayerUiComponents.h"
#include "world/WorldComponents.h"
#include "world/WorldUiComponents.h"

namespace {

// The one list of registrations; a new subsystem adds its own line here.
void registerAll() {
    RegisterCoreUiComponents();
    RegisterItemsUiComponents();
    RegisterEconomyComponents();
    RegisterFlowUiComponents();
    RegisterHudUiComponents();
    RegisterPlayerUiComponents();
    RegisterWorldComponents();
    RegisterWorldUiComponents();
    RegisterAdminUiComponents();
}

} // namespace

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerAll();
}
