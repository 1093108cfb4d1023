// What a player meets on the island through the game's own controls: the bed and the crafting
// stations at the action button, the pet fed from the bag through its bar, the egg and view
// buttons, and the coin shop for what the player cannot pay in gold.
#include "creatures/AnimalObject.h"
#include "creatures/NPCCollection.h"
#include "creatures/PanelInteractionRide.h"
#include "creatures/PetController.h"
#include "creatures/PetKeeper.h"
#include "creatures/TameManager.h"
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelCraft.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "hud/SlidersController.h"
#include "player/MyPlayer.h"
#include "player/PanelDie.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "world/SceneIsland.h"

#include "base/ItemCollection.h"
#include "base/LoadSaveHelper.h"
#include "base/PlayerPets.h"
#include "base/MApplication.h"
#include "core/ParseObjects.h"
#include "items/Balance.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "flow/GameRunState.h"
#include "support/TutorialSkip.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
constexpr const char* kMenu = "SceneOption/PanelOption";
constexpr const char* kControls = "SceneController/Controls";

class PlayFlow : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        click(std::string(kButtons) + "/NewGame");
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        h.frames(5);
        skipTutorial(ui);
        ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
        ASSERT_TRUE(character && h.runUntil([&] { return character->isGrounded; }, 600));
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        game_run_state::leave();
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    static int itemId(const std::string& name) {
        const auto items = ParseObjects::instance().items();
        const ItemTemplate* t = items ? items->GetTemplate(name) : nullptr;
        return t ? t->itemId : 0;
    }
    /// Builds the piece two units in front of the player, facing it, and waits until the action
    /// button has it as its target.
    PanelInteraction* standBy(const std::string& piece, PanelInteraction::CheckResult kind) {
        PanelInteraction* action = PanelInteraction::Instance();
        SceneIsland* island = SceneIsland::instance();
        if (!action || !island) return nullptr;
        const glm::vec3 at = island->position();
        island->Teleport(at, glm::quat(1, 0, 0, 0)); // facing +z
        MyPlayer& hub = MyPlayer::instance();
        hub.AddItem(piece, 1, true);
        hub.BuildingSpawn(itemId(piece), -1, at + glm::vec3(0, -0.9f, 2.2f), 0);
        if (!h.runUntil([&] { return action->checkResult == kind; }, 600)) return nullptr;
        return action;
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(PlayFlow, TheBedAtTheActionButtonOpensTheBedDialog) {
    ASSERT_NE(standBy("BedSmallInterior", PanelInteraction::CheckResult::SavePoint), nullptr)
        << "the bed is the action button's target";
    EXPECT_EQ(PanelInteraction::Instance()->currentIcon(), PanelInteraction::Icon::SavePoint);
    click(std::string(kControls) + "/Action/Button");
    h.frames(3);
    EXPECT_TRUE(ui.active("SceneController/SavePosition")) << "sleep or set the respawn point here";
}

TEST_F(PlayFlow, ACampfireOpensTheCraftPageAtItsOwnRecipes) {
    ASSERT_NE(standBy("Firecamp", PanelInteraction::CheckResult::CraftPlace), nullptr);
    click(std::string(kControls) + "/Action/Button");
    h.frames(3);
    ASSERT_TRUE(ui.active(kMenu));
    EXPECT_EQ(PanelOption::Instance()->SelectedTab(), int(OptionTabs::Craft));
    PanelCraft* craft = h->findObjectOfType<PanelCraft>(true);
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->craft_place, "Firecamp") << "the craft page knows its station";
}

TEST_F(PlayFlow, ThePetsBarFeedsItFromTheBag) {
    PetKeeper& pets = PetKeeper::Instance();
    const NPCTemplate* steg = ParseObjects::instance().npcs()->GetTemplateByName("Stegosaurus");
    ASSERT_NE(steg, nullptr);
    pets.petCollection.BuyPet(*steg, NPCColorEnum::NORMAL);
    pets.petCollection.CallPet(*steg, NPCColorEnum::NORMAL);
    ASSERT_TRUE(pets.pet.IsInit());
    pets.pet.AddHP(-pets.pet.MAX_HP() * 0.8f);
    const float before = pets.pet.HP;
    MyPlayer& hub = MyPlayer::instance();
    hub.AddItem("CookedMeat", 2, true); // food 30 and health 10
    h.frames(3);
    const std::string add = std::string(kControls) + "/Bars/Pet/Add";
    ASSERT_TRUE(ui.active(add)) << "the pet's bar is low";
    click(add);
    EXPECT_FLOAT_EQ(pets.pet.HP, std::min(before + 40, pets.pet.MAX_HP())) << "both actions feed the pet";
    EXPECT_EQ(hub.items.GetItemCountByTemplateId("CookedMeat"), 1);
    EXPECT_FALSE(ui.active("SceneController/Refill")) << "no refill offer while the bag has food";
}

TEST_F(PlayFlow, TheEggAndViewButtonsDoWhatTheySay) {
    const std::string egg = std::string(kControls) + "/EggButton";
    ASSERT_TRUE(ui.active(egg)) << "the game has the egg gacha";
    click(egg);
    PanelRoulette* gacha = PanelRoulette::Instance();
    ASSERT_NE(gacha, nullptr);
    EXPECT_TRUE(gacha->IsShown());
    gacha->Hide();
    h.frames(2);

    UserControlPerson* control = UserControlPerson::instance();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isFirst);
    click(std::string(kControls) + "/Buttons/View");
    EXPECT_TRUE(control->isFirst) << "through the character's eyes";
    click(std::string(kControls) + "/Buttons/View");
    EXPECT_FALSE(control->isFirst);
}

// Short of gold, the paid resurrection opens the shop at its gold packs, and while the shop is
// open the resurrection's countdown stands still.
TEST_F(PlayFlow, ShortOfGoldTheResurrectionOpensTheCoinsAndWaits) {
    Balance::golds(10);
    PanelShop* shop = PanelShop::Instance();
    ASSERT_NE(shop, nullptr);
    MyPlayer& hub = MyPlayer::instance();
    hub.statistic.Deads = 3; // the fourth death has the paid options
    hub.AddHP(-1000, PlayerDeathReason::Wound);
    PanelDie* die = h->findObjectOfType<PanelDie>(true);
    ASSERT_NE(die, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return die->counting(); }, 600));
    h.runScaledSeconds(2);
    ASSERT_LT(die->countdown(), 1) << "the paid options run out";
    click("SceneController/Die/Panel/Lower/Gold");
    ASSERT_TRUE(shop->IsShown()) << "the coins, not a click into nothing";
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::GOLD);
    EXPECT_EQ(Balance::golds(), 10);
    h.frames(3);
    EXPECT_FLOAT_EQ(die->countdown(), 1) << "the countdown holds while the shop is open";
}

// A copy of the bars in the game menu: with food in the bag its "+" eats it there; with none it
// hands the refill to the HUD's copy and the menu closes for it.
TEST_F(PlayFlow, TheBarsOutsideTheHudForwardTheirRefillsToIt) {
    MyPlayer& hub = MyPlayer::instance();
    hub.AddHP(-hub.stats.GetStatValue(StatEnum::MAX_HP) * 0.7f, PlayerDeathReason::no);
    hub.AddFood(-hub.stats.GetStatValue(StatEnum::MAX_FOOD) * 0.5f); // hungry enough to eat
    engine::GameObject* bars = h->createObject("MenuBars");
    auto* copy = bars->addComponent<SlidersController>();
    copy->HPAddButton = h->createObject("Add", &bars->transform());
    h.frames(2);
    PanelOption* menu = PanelOption::Instance();
    ASSERT_NE(menu, nullptr);
    menu->Show();
    h.frames(2);

    hub.AddItem("CookedMeat", 1, true);
    const float hp = hub.stats.GetStatValue(StatEnum::HP);
    copy->AddHPButtonForwarder();
    EXPECT_GT(hub.stats.GetStatValue(StatEnum::HP), hp) << "eaten where it was asked";
    EXPECT_TRUE(menu->IsOpen());

    copy->AddHPButtonForwarder();
    h.frames(2);
    EXPECT_FALSE(menu->IsOpen()) << "the menu makes way";
    EXPECT_TRUE(ui.active("SceneController/Refill")) << "the HUD's copy offers the refill";
}

// On the pet's back a tap on the world is the riding controls': a tap on a creature within the
// pet's reach picks it (its sword lights), a second tap sets the pet at it, and the tap neither
// targets nor swings for the player on foot.
TEST_F(PlayFlow, OnThePetsBackATapOnACreaturePicksItAndASecondSetsThePetAtIt) {
    PetKeeper& pets = PetKeeper::Instance();
    const NPCTemplate* steg = ParseObjects::instance().npcs()->GetTemplateByName("Stegosaurus");
    ASSERT_NE(steg, nullptr);
    pets.petCollection.BuyPet(*steg, NPCColorEnum::NORMAL);
    pets.petCollection.CallPet(*steg, NPCColorEnum::NORMAL);
    TameManager* tame = TameManager::Instance();
    ASSERT_TRUE(tame && h.runUntil([&] { return tame->Pet.get() && tame->petController; }, 600));
    pets.Saddle();
    ASSERT_TRUE(h.runUntil(
        [&] {
            const PanelInteractionRide* r = PanelInteractionRide::Instance();
            return pets.isRiding() && r && r->isShow;
        },
        600));
    h.runScaledSeconds(0.5);
    PanelInteractionRide* ride = PanelInteractionRide::Instance();
    PetController* pet = tame->petController;
    ride->ClearSelectObject();

    AnimalObject* prey = nullptr;
    for (AnimalObject* a : h->findObjectsOfType<AnimalObject>())
        if (a->gameObject().tag() == "Animals") prey = a;
    ASSERT_NE(prey, nullptr) << "the island has wild creatures";
    // Ahead of the pet and to its side, inside its reach, where the camera sees it past the rider.
    const engine::Transform& at = tame->Pet->transform();
    const float reach = pet->stoppingDistanceToTarget() * 0.8f;
    const glm::vec3 place = at.position() + (at.forward() * 0.8f + at.right() * 0.6f) * reach;
    if (engine::NavMeshAgent* agent = prey->gameObject().getComponent<engine::NavMeshAgent>()) agent->warp(place);
    prey->transform().setPosition(place);
    // The camera looks down on the pet's reach, clear of the HUD's bottom row.
    ThirdPersonCameraController* camera = ThirdPersonCameraController::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->IntroRunning()) << "getting on the pet ends the new game's camera move";
    const glm::vec3 f = at.forward();
    camera->rotationAngle = {glm::degrees(std::atan2(f.x, f.z)), 45};
    h.frames(2);
    ASSERT_TRUE(ride->InRange(&prey->gameObject()));
    engine::GameObject* onFoot = PanelInteraction::Instance()->selectObject.get();

    engine::UiSystem& input = engine::UiSystem::of(h.engine());
    auto tapOnPrey = [&] {
        const glm::vec3 body = prey->transform().position() + glm::vec3(0, 0.6f, 0);
        const glm::vec3 screen = engine::Camera::main()->worldToScreenPoint(body);
        input.pointerDown(0, {screen.x, screen.y});
        input.pointerUp(0, {screen.x, screen.y});
        h.frames(1);
    };
    ASSERT_TRUE(PlayerPets::Current().isRiding());
    tapOnPrey();
    EXPECT_EQ(ride->selectObject.get(), &prey->gameObject()) << "the tap picked the creature";
    EXPECT_FALSE(pet->isBusy);
    tapOnPrey();
    EXPECT_TRUE(pet->isBusy) << "the second tap on the picked creature attacks it";
    EXPECT_EQ(PanelInteraction::Instance()->selectObject.get(), onFoot) << "nothing targeted on foot";
}

} // namespace
