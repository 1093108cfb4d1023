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
#include "economy/GachaWindows.h"
#include "economy/NewShopWindow.h"
#include "economy/ShopCollection.h"
#include "flow/FlowUiComponents.h"
#include "game/GameAds.h"
#include "game/GamePayoutSession.h"
#include "game/MenuWindowTab.h"
#include "game/QuestsComponents.h"
#include "hud/QuestUiComponents.h"
#include "hud/HudUiComponents.h"
#include "hud/ItemsUiComponents.h"
#include "hud/PanelInventory.h"
#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "hud/SlidersController.h"
#include "items/ItemScreenActions.h"
#include "player/PlayerUiComponents.h"
#include "tutorial/TutorialUiComponents.h"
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
    RegisterQuestUiComponents();
    RegisterPlayerUiComponents();
    RegisterCreaturesUiComponents();
    RegisterTutorialUiComponents();
    RegisterWorldUiComponents();
    RegisterAdminUiComponents();
    RegisterPetScreenComponents();
    RegisterQuestsComponents();
    RegisterGameAds();
    RegisterMenuWindowTabs();
    RegisterActivatorsComponents();
    // The HUD's shop button opens the packs window at the tab it last showed.
    SceneController::shopWindow = [] {
        if (NewShopWindow* packs = NewShopWindow::Instance())
            packs->Open();
        else if (PanelShop* shop = PanelShop::Instance())
            shop->ShowItems();
    };
    // The HUD's egg button opens the egg gacha.
    SceneController::rouletteWindow = [] {
        if (PanelRoulette* gacha = PanelRoulette::Instance()) gacha->Show();
    };
    // Short of gold for the bed, the settings screen sends the player to the coins.
    SceneController::coinShopWindow = [] {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
    };
    // The HUD's pet bar shows the active pet's health, and its refill heals the pet.
    SlidersController::petHealth = [] {
        const PlayerPet& pet = PetKeeper::Instance().pet;
        return pet.IsInit() ? glm::vec2(pet.HP, pet.MAX_HP()) : glm::vec2(0);
    };
    SlidersController::addPetHP = [](float hp) { PetKeeper::Instance().pet.AddHP(hp); };
    // Short of gold for a refill, the player goes to the coins of the packs window.
    SlidersController::openCoinShop = [] {
        if (NewShopWindow* packs = NewShopWindow::Instance())
            packs->OpenAt(NewShopTabEnum::COINS);
        else if (PanelShop* shop = PanelShop::Instance())
            shop->ShowGold();
    };
    // The bag sends the player to the shop's entry of an item it sells.
    PanelInventory::shopSells = [](const ItemTemplate& item) {
        return PanelShop::Instance() && ShopCollection::Shared()->HasItem(item.itemName);
    };
    PanelInventory::openShopOn = [](const ItemTemplate& item) {
        if (PanelShop* shop = PanelShop::Instance()) shop->SelectItem(item);
    };
    // The packs window leaves out the creatures the player owns already.
    NewShopWindow::isTame = [](const std::string& creature) {
        return PetKeeper::Instance().petCollection.isTame(creature);
    };
    PanelShop::ownsPetColour = [](const std::string& creature, NPCColorEnum colour) {
        return PetKeeper::Instance().petCollection.isBuyColor(creature, colour);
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
