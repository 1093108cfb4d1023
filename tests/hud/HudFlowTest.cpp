// The HUD in the game a player starts: booted from the first scene, a new game started from the
// menu, the action button, the bars and the tabbed game menu driven through the interface, then
// saved, left and continued, with the action log read back in order.
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "items/ItemTemplate.h"
#include "items/PanelCraft.h"
#include "items/PanelCraftIngredients.h"
#include "items/PanelInventory.h"
#include "items/PlayerItemsTemplate.h"
#include "items/RecipeTemplate.h"
#include "quests/AtomicActionChecker.h"

#include "flow/LoadSaveHelper.h"
#include "flow/MApplication.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "flow/GameRunState.h"

#include <string>
#include <vector>

namespace {

using Verdane::Incendent::AtomicActionChecker;

constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
constexpr const char* kMenu = "SceneOption/PanelOption";

class HudFlow : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        AtomicActionChecker::ResetLog();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        AtomicActionChecker::ResetLog();
        game_run_state::leave();
    }
    void click(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError(); }
    void menuUp() {
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        ASSERT_TRUE(ui.active(std::string(kButtons) + "/NewGame"));
    }
    void islandUp() {
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        h.frames(5);
    }
    std::vector<std::string> logged() {
        std::vector<std::string> out;
        for (const auto& a : AtomicActionChecker::CurrentSlotActions())
            out.push_back(a->ToString());
        return out;
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(HudFlow, ANewGameShowsTheHudAndItsMenuAndTheLogKeepsTheGameAcrossAContinue) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());

    // The HUD: bars following the stats, the action button with the idle swing's icon.
    for (const char* path : {"SceneController/Controls/Bars/HP", "SceneController/Controls/Bars/Food",
                             "SceneController/Controls/Action/Button", "SceneController/Controls/BagButton"})
        EXPECT_TRUE(ui.active(path)) << path;
    EXPECT_FALSE(ui.active("SceneController/Controls/Bars/Pet")) << "no pet, no pet bar";
    PanelInteraction* action = PanelInteraction::Instance();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->currentIcon(), PanelInteraction::Icon::Sword);
    EXPECT_TRUE(action->isShow);

    // A press with nothing near swings at the air once the character stands on the ground; the
    // button sweeps and comes back.
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return character->isGrounded; }, 600));
    click("SceneController/Controls/Action/Button");
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::ATTACK_FREE);
    ASSERT_TRUE(h.runUntil([&] { return action->isBusy; }, 200)) << "the swing's clip starts the cooldown";
    ASSERT_TRUE(h.runUntil([&] { return !action->isBusy; }, 600));

    // The bag button opens the menu on the bag, paused; the tabs switch the pages.
    click("SceneController/Controls/BagButton");
    h.step();
    EXPECT_TRUE(ui.active(kMenu));
    EXPECT_TRUE(MApplication::pause());
    EXPECT_TRUE(ui.active(std::string(kMenu) + "/Inventory/Panel"));
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Craft")) << ui.lastError();
    h.step();
    EXPECT_TRUE(ui.active(std::string(kMenu) + "/Craft"));
    EXPECT_FALSE(ui.active(std::string(kMenu) + "/Inventory/Panel"));
    // Crafting the weapons page's first recipe (a tool), with its ingredients at hand.
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Craft/Panel/Tabs/Tab1")) << ui.lastError();
    h.step();
    auto* craft = h->findObjectOfType<PanelCraft>(true);
    ASSERT_TRUE(craft && craft->craftIngredients && craft->craftIngredients->selectRecipe);
    const RecipeTemplate& recipe = *craft->craftIngredients->selectRecipe;
    for (const Ingredients& i : recipe.ingredient)
        MyPlayer::instance().AddItem(i.item_name, i.item_count, true);
    craft->craftIngredients->UpdateValue();
    click(std::string(kMenu) + "/Craft/Panel/View/Ingredients/Craft");
    const std::string product = recipe.recipe_name;
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId(product), recipe.product_item_count);

    // Equipping it from the bag tab.
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Bag")) << ui.lastError();
    h.step();
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    PlayerItemsTemplate* tool = nullptr;
    for (const auto& stack : MyPlayer::instance().items.Items)
        if (stack->itemInfo && stack->itemInfo->itemName == product) tool = stack.get();
    ASSERT_NE(tool, nullptr) << product << " is in the bag";
    bag->SelectItem(tool);
    if (!tool->isEquipped) click(std::string(kMenu) + "/Inventory/Panel/Use");
    EXPECT_TRUE(tool->isEquipped);
    h.step();
    if (ui.active(kMenu)) click(std::string(kMenu) + "/Tabs/Close");
    h.step();
    EXPECT_FALSE(ui.active(kMenu));
    EXPECT_FALSE(MApplication::pause());

    // Save and exit from the settings page, then continue.
    click("SceneController/Controls/MenuButton");
    h.step();
    click(std::string(kMenu) + "/Settings/SaveAndExit");
    ASSERT_NO_FATAL_FAILURE(menuUp());
    SaveController::WaitForWrites();
    Verdane::LoadSaveHelper::WaitForWrites();
    AtomicActionChecker::ResetLog(); // read back from its file
    click(std::string(kButtons) + "/Continue");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId(product), recipe.product_item_count)
        << "the crafted item is where it was";

    // In order: the arrival, each ingredient spent and the product got, the exit, the return.
    std::vector<std::string> expected{"AtomicEnter"};
    for (std::size_t i = 0; i < recipe.ingredient.size(); ++i)
        expected.push_back("AtomicSpend");
    expected.push_back("Get " + std::to_string(recipe.product_item_count) + " " + product + " from " +
                       recipe.type);
    expected.push_back("AtomicExit");
    expected.push_back("AtomicEnter");
    EXPECT_EQ(logged(), expected);
}

} // namespace
