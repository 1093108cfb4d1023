#include "game/GameComponents.h"

#include "admin/AdminUiComponents.h"
#include "core/CoreUiComponents.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "flow/FlowUiComponents.h"
#include "hud/HudUiComponents.h"
#include "hud/SceneController.h"
#include "hud/SlidersController.h"
#include "items/ItemsUiComponents.h"
#include "player/PlayerUiComponents.h"
#include "world/WorldUiComponents.h"
#include "quests/QuestsComponents.h"

namespace {

// The one list of registrations; a new subsystem adds its own line here.
void registerAll() {
    RegisterCoreUiComponents();
    RegisterItemsUiComponents();
    RegisterEconomyComponents();
    RegisterFlowUiComponents();
    RegisterHudUiComponents();
    RegisterPlayerUiComponents();
    RegisterWorldUiComponents();
    RegisterAdminUiComponents();
    RegisterQuestsComponents();
    // The HUD's shop button and the refill panel's way to the coins open the shop window.
    SceneController::shopWindow = [] {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowItems();
    };
    SlidersController::openCoinShop = [] {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
    };
}

} // namespace

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerAll();
}
