#include "game/GameComponents.h"

#include "activators/ActivatorsUiComponents.h"
#include "admin/AdminUiComponents.h"
#include "core/CoreUiComponents.h"
#include "creatures/CreaturesUiComponents.h"
#include "creatures/NPCCollection.h"
#include "creatures/PanelPet.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetScreenComponents.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "flow/FlowUiComponents.h"
#include "game/GamePayoutSession.h"
#include "game/QuestsComponents.h"
#include "hud/HudUiComponents.h"
#include "hud/ItemsUiComponents.h"
#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "hud/SlidersController.h"
#include "items/ItemScreenActions.h"
#include "player/PlayerUiComponents.h"
#include "world/WorldUiComponents.h"

#include "core/ParseObjects.h"

namespace {

// The one list of registrations; a new subsystem adds its own line here.
void registerAll() {
    RegisterCoreUiComponents();
    RegisterItemsUiComponents();
    RegisterEconomyComponents();
    // Goods bought or won reach the live game: the inventory, the pets and the slot save.
    static GamePayoutSession payoutSession;
    PayoutSession::Install(&payoutSession);
    RegisterFlowUiComponents();
    RegisterHudUiComponents();
    RegisterPlayerUiComponents();
    RegisterCreaturesUiComponents();
    RegisterWorldUiComponents();
    RegisterAdminUiComponents();
    RegisterPetScreenComponents();
    RegisterQuestsComponents();
    RegisterActivatorsComponents();
    // The HUD's shop button and the refill panel's way to the coins open the shop window.
    SceneController::shopWindow = [] {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowItems();
    };
    // The HUD's pet bar shows the active pet's health, and its refill heals the pet.
    SlidersController::petHealth = [] {
        const PlayerPet& pet = PetKeeper::Instance().pet;
        return pet.IsInit() ? glm::vec2(pet.HP, pet.MAX_HP()) : glm::vec2(0);
    };
    SlidersController::addPetHP = [](float hp) { PetKeeper::Instance().pet.AddHP(hp); };
    SlidersController::openCoinShop = [] {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
    };
    // Using an egg opens the game menu's pet page on the creature it hatches.
    ItemScreenActions::SetPetOfEgg([](std::string_view egg) {
        PanelOption* menu = PanelOption::Instance();
        if (!menu) return;
        if (!menu->IsOpen()) menu->Show();
        menu->ShowGroup(int(OptionTabs::Pet));
        const auto table = ParseObjects::instance().npcs();
        if (const NPCTemplate* creature = table ? table->GetTemplateByEgg(egg) : nullptr)
            if (PanelPet* pets = PanelPet::Instance()) pets->SelectMob(creature->npc_id);
    });
}

} // namespace

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerAll();
}
