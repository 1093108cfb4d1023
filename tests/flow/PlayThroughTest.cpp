// A newcomer's first session, played in a real window with the game's own controls: a new game
// from the menu, gathering by hand with the action key, the rope and the stone axe made on the
// craft page, the first tree felled, the wooden sword made and a first hunt won with it, a
// foundation placed with the building keys, then saved from the game menu and continued.
// Getting from one place to the next is a teleport beside the target, facing it; everything done
// there goes through the keys and the interface. Needs a display (CTest runs it under xvfb-run).
#include "creatures/AnimalLedger.h"
#include "creatures/AnimalObject.h"
#include "creatures/NPCTemplate.h"
#include "flow/SaveController.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftPage.h"
#include "hud/PanelCraftRecipe.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelInventory.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/TutorialManager.h"
#include "world/PanelBuilding.h"
#include "world/ResourceObject.h"
#include "world/SceneIsland.h"
#include "world/SpawnBuildingController.h"

#include "base/ItemTemplate.h"
#include "base/LoadSaveHelper.h"
#include "base/PlayerItemsTemplate.h"
#include "base/ResourcesTemplate.h"
#include "core/ParseObjects.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr const char* kMenu = "SceneOption/PanelOption";
constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";

class PlayThrough : public test_support::GameWindow {
protected:
    PlayThrough() : GameWindow(kWidth, kHeight) {}

    static int count(const std::string& item) { return MyPlayer::instance().items.GetItemCountByTemplateId(item); }

    void click(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError(); }
    void tap(engine::Key k) {
        key(k, true);
        h.step();
        key(k, false);
        h.step();
    }
    void shot(const char* name) {
        const auto file = std::filesystem::temp_directory_path() / (std::string("tessarine-play-") + name + ".png");
        EXPECT_TRUE(engine::Screenshot::writePng(screen(), file));
        std::printf("play-through screenshot: %s\n", file.string().c_str());
    }

    /// Stands the character `distance` off the point, on the side it came from, facing it.
    void standBy(const glm::vec3& target, float distance) {
        const glm::vec3 at = SceneIsland::instance()->position();
        glm::vec3 off = at - target;
        off.y = 0;
        off = glm::length(off) > 0.1f ? glm::normalize(off) * distance : glm::vec3(0, 0, -distance);
        const float yaw = std::atan2(-off.x, -off.z);
        SceneIsland::instance()->Teleport(target + off + glm::vec3(0, 1, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        h.runUntil([] { return ThirdPersonCharacter::instance()->isGrounded; }, 300);
    }

    /// One press of the action key, waited out.
    void act() {
        PanelInteraction* action = PanelInteraction::Instance();
        key(engine::Key::E, true);
        h.runUntil([&] { return action->isBusy; }, 60);
        key(engine::Key::E, false);
        h.runUntil([&] { return !action->isBusy; }, 300);
    }

    /// The nearest live resource of a kind the test accepts, from where the character stands.
    ResourceObject* nearestResource(const std::function<bool(const ResourcesTemplate&)>& wanted) {
        auto table = ParseObjects::instance().resources();
        const glm::vec3 at = SceneIsland::instance()->position();
        ResourceObject* best = nullptr;
        float bestDistance = 0;
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>()) {
            const ResourcesTemplate* kind = table ? table->GetResource(r->typeId) : nullptr;
            if (!kind || !wanted(*kind) || !r->gameObject().activeInHierarchy()) continue;
            const float d = glm::length(r->gameObject().transform().position() - at);
            if (!best || d < bestDistance) best = r, bestDistance = d;
        }
        return best;
    }

    /// Hits the resource with the action key until it is used up or `enough` holds.
    void gather(ResourceObject* r, const std::function<bool()>& enough, int maxHits) {
        const engine::Ref<engine::GameObject> object(&r->gameObject());
        standBy(r->gameObject().transform().position(), 2.f);
        for (int i = 0; i < maxHits && object.get() && object.get()->activeInHierarchy() && !enough(); ++i) act();
    }

    void openMenu() {
        if (!ui.active(kMenu)) click("SceneController/Controls/BagButton");
        h.step();
    }
    void closeMenu() {
        if (ui.active(kMenu)) click(std::string(kMenu) + "/Tabs/Close");
        h.step();
    }

    /// Makes the recipe on the craft page: its tab, its cell, the craft button.
    void craft(const std::string& recipeName) {
        openMenu();
        if (!ui.isOn(std::string(kMenu) + "/Tabs/Craft")) {
            ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Craft")) << ui.lastError();
        }
        h.step();
        auto* page = h->findObjectOfType<PanelCraft>(true);
        ASSERT_TRUE(page && page->craftIngredients);
        const RecipeTemplate* recipe = nullptr;
        for (const auto& r : ParseObjects::instance().recipes()->Recipes)
            if (r.recipe_name == recipeName) recipe = &r;
        ASSERT_NE(recipe, nullptr) << recipeName;
        int tab = -1;
        static const char* kTabs[] = {"Resources", "Weapon", "Buildings", "Clothes", "Other"};
        for (int t = 0; t < 5; ++t)
            if (recipe->type == kTabs[t]) tab = t;
        ASSERT_GE(tab, 0) << recipe->type;
        const std::string tabPath = std::string(kMenu) + "/Craft/Panel/Tabs/Tab" + std::to_string(tab);
        if (!ui.isOn(tabPath)) {
            ASSERT_TRUE(ui.toggle(tabPath)) << ui.lastError();
        }
        h.step();
        // Its cell on the tab's first page: the page lists what the player has unlocked.
        ASSERT_TRUE(page->craftRecipe && page->craftRecipe->currentPage);
        const auto& listed = page->craftRecipe->currentPage->selectItems;
        const auto found = std::find(listed.begin(), listed.end(), recipe);
        ASSERT_NE(found, listed.end()) << recipeName << " is unlocked";
        const int cell = int(found - listed.begin());
        const std::string grid = std::string(kMenu) + "/Craft/Panel/Grid/" + recipe->type + "0/Slot" +
                                 std::to_string(cell);
        if (page->craftIngredients->selectRecipe != recipe) {
            // A cell that is already on takes no click: another cell of the page first.
            if (ui.isOn(grid)) {
                const std::string other = std::string(kMenu) + "/Craft/Panel/Grid/" + recipe->type + "0/Slot" +
                                          std::to_string(cell == 0 ? 1 : 0);
                ASSERT_TRUE(ui.toggle(other)) << ui.lastError();
                h.step();
            }
            ASSERT_TRUE(ui.toggle(grid)) << ui.lastError();
        }
        h.step();
        ASSERT_EQ(page->craftIngredients->selectRecipe, recipe)
            << grid << " pages " << h->findObjectsOfType<PanelCraft>(true).size() << " on " << ui.isOn(grid)
            << " active " << ui.active(grid) << " tab " << ui.isOn(tabPath) << " craft " << ui.active(std::string(kMenu) + "/Craft");
        const int before = count(recipeName);
        click(std::string(kMenu) + "/Craft/Panel/View/Ingredients/Craft");
        h.step();
        EXPECT_EQ(count(recipeName), before + recipe->product_item_count) << recipeName << " made";
    }

    /// Takes the item in hand from the bag page.
    void equip(const std::string& itemName) {
        openMenu();
        if (!ui.isOn(std::string(kMenu) + "/Tabs/Bag")) {
            ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Bag")) << ui.lastError();
        }
        h.step();
        auto* bag = h->findObjectOfType<PanelInventory>(true);
        ASSERT_NE(bag, nullptr);
        PlayerItemsTemplate* stack = MyPlayer::instance().items.GetItemWithName(itemName);
        ASSERT_NE(stack, nullptr) << itemName;
        bag->SelectItem(stack);
        if (!stack->isEquipped) click(std::string(kMenu) + "/Inventory/Panel/Use");
        EXPECT_TRUE(stack->isEquipped) << itemName;
        closeMenu();
    }

    engine::UiDriver ui{h.engine()};
};

} // namespace

TEST_F(PlayThrough, ANewcomerGathersCraftsFellsHuntsBuildsSavesAndContinues) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    // The eating quest's tutorial holds the HUD until an apple is eaten; this newcomer eats on
    // their own time, so it is taken as done (its own run is the tutorial tests').
    MyPlayer::instance().tutorial.EnergyQuestTutorialStep = TutorialManager::EnergyEnd;
    h.frames(10);
    const glm::vec3 landing = SceneIsland::instance()->position();
    shot("arrival");

    // Bare hands on stones and bushes until there is enough for two ropes, the axe's rocks and
    // its stick.
    std::map<std::string, int> need{{"Leaf", 10}, {"Rock", 2}, {"Stick", 1}};
    auto missing = [&](const std::string& item) { return count(item) < need[item]; };
    auto enough = [&] { return !missing("Leaf") && !missing("Rock") && !missing("Stick"); };
    for (int visits = 0; visits < 40 && !enough(); ++visits) {
        ResourceObject* r = nearestResource([&](const ResourcesTemplate& kind) {
            if (kind.type != WeaponType::Hand) return false;
            for (const auto& [item, n] : need)
                if (missing(item) && kind.FindItem(item)) return true;
            return false;
        });
        ASSERT_NE(r, nullptr) << "a hand resource with what is missing";
        gather(r, enough, 8);
    }
    ASSERT_TRUE(enough()) << "Leaf " << count("Leaf") << ", Rock " << count("Rock") << ", Stick "
                          << count("Stick");
    shot("gathered");

    // The rope twice, then the stone axe, on the craft page; the axe in hand.
    ASSERT_NO_FATAL_FAILURE(craft("Rope"));
    ASSERT_NO_FATAL_FAILURE(craft("Rope"));
    ASSERT_NO_FATAL_FAILURE(craft("StoneAxe"));
    ASSERT_NO_FATAL_FAILURE(equip("StoneAxe"));

    // The nearest tree falls to the first axe and gives the wood for a sword and a foundation.
    const auto tree = [](const ResourcesTemplate& kind) { return kind.type == WeaponType::Axe && kind.minDamage <= 10; };
    for (int trees = 0; trees < 4 && count("Wood") < 15; ++trees) {
        ResourceObject* r = nearestResource(tree);
        ASSERT_NE(r, nullptr) << "a tree the stone axe can fell";
        const engine::Ref<engine::GameObject> object(&r->gameObject());
        gather(r, [&] { return false; }, 40);
        EXPECT_FALSE(object.get() && object.get()->activeInHierarchy()) << "the tree is felled";
    }
    ASSERT_GE(count("Wood"), 15);
    shot("felled");

    // The wooden sword, and a first hunt won with it: the nearest creature that can reach the
    // start, followed and struck until it falls.
    ASSERT_NO_FATAL_FAILURE(craft("WoodSword"));
    ASSERT_NO_FATAL_FAILURE(equip("WoodSword"));
    AnimalObject* prey = nullptr;
    {
        const glm::vec3 at = SceneIsland::instance()->position();
        for (AnimalObject* a : h->findObjectsOfType<AnimalObject>()) {
            if (!a->template_ || !a->gameObject().activeInHierarchy()) continue;
            const std::string& name = a->template_->name;
            if (name != "Litopterna" && name != "Compsognathus") continue;
            if (!prey || glm::length(a->transform().position() - at) < glm::length(prey->transform().position() - at))
                prey = a;
        }
    }
    ASSERT_NE(prey, nullptr) << "a creature of the start area";
    const int preyId = prey->uniqueId, preyType = prey->typeId;
    const int meat = count("RawMeat");
    for (int strikes = 0; strikes < 30 && AnimalLedger::Instance().isNotDespawned(preyId); ++strikes) {
        standBy(prey->transform().position(), 2.5f);
        act();
    }
    EXPECT_FALSE(AnimalLedger::Instance().isNotDespawned(preyId)) << "the first hunt is won";
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(preyId, preyType), nullptr);
    EXPECT_GT(count("RawMeat"), meat) << "its meat is in the bag";
    EXPECT_FALSE(MyPlayer::instance().isDead);
    shot("hunted");

    // A wooden foundation on the meadow by the landing place, placed with the building keys.
    ASSERT_NO_FATAL_FAILURE(craft("WoodFoundation"));
    closeMenu();
    // Back at the landing place, looking west over its meadow (north, a tree stands in the way).
    SceneIsland::instance()->Teleport(landing, glm::angleAxis(glm::radians(270.f), glm::vec3(0, 1, 0)));
    ThirdPersonCameraController::Instance()->rotationAngle = {270, 0};
    h.frames(30);
    const std::size_t built = SpawnBuildingController::instance()->buildings.size();
    tap(engine::Key::B);
    ASSERT_TRUE(PanelBuilding::instance() && PanelBuilding::instance()->IsOpen());
    PanelBuilding* panel = PanelBuilding::instance();
    int piece = -1;
    for (std::size_t i = 0; i < panel->selectItems.size(); ++i)
        if (panel->selectItems[i].itemInfo && panel->selectItems[i].itemInfo->itemName == "WoodFoundation")
            piece = int(i);
    ASSERT_GE(piece, 0) << "the foundation is among the pieces to place";
    ASSERT_LT(piece, 9);
    tap(engine::Key(int(engine::Key::Alpha1) + piece));
    h.runRealSeconds(0.5);
    shot("ghost");
    tap(engine::Key::F);
    h.runRealSeconds(0.5);
    EXPECT_EQ(SpawnBuildingController::instance()->buildings.size(), built + 1) << "the foundation stands";
    tap(engine::Key::B);
    shot("built");

    // Saved from the game menu and continued from the main menu: the bag and the build are back.
    const int wood = count("Wood");
    click("SceneController/Controls/MenuButton");
    h.step();
    click(std::string(kMenu) + "/Settings/SaveAndExit");
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.runRealSeconds(3); // the menu's staged appearance
    ASSERT_TRUE(ui.active(std::string(kButtons) + "/Continue"));
    SaveController::WaitForWrites();
    Verdane::LoadSaveHelper::WaitForWrites();
    click(std::string(kButtons) + "/Continue");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.frames(10);
    EXPECT_EQ(count("Wood"), wood);
    EXPECT_EQ(count("WoodSword"), 1);
    EXPECT_EQ(SpawnBuildingController::instance()->buildings.size(), built + 1);
    shot("continued");
}
