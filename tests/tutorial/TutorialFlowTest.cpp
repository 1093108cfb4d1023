// A first game with the tutorial, from the menu's New game: played from the first camera turn
// to its last message through the keys, the mouse and the interface, or skipped at once; either
// way the game that follows has its needs and its quick slots.
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialSteps.h"

#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelInventory.h"
#include "hud/PanelOption.h"
#include "base/PlayerItemsTemplate.h"
#include "base/ItemTemplate.h"
#include "base/ResourcesTemplate.h"
#include "core/ParseObjects.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "world/ResourceObject.h"
#include "world/SceneIsland.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "flow/GameRunState.h"
#include "support/FakeServices.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Verdane::Interface::Game::Tutorial::SceneTutorial;
using Verdane::Interface::Game::Tutorial::TutorialSteps;
using Director = Verdane::Interface::Game::Tutorial::TutorialController;

constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
const std::string kMenu = "SceneOption/PanelOption";
const std::string kOverlay = "SceneTutorial/Tutorial";

class TutorialFlow : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        auto input = std::make_unique<engine::Input>();
        in = input.get();
        h->addSystem(std::move(input));
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), in);
    }
    void TearDown() override { game_run_state::leave(); }

    void click(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError(); }
    void toggle(const std::string& path) { ASSERT_TRUE(ui.toggle(path)) << path << ": " << ui.lastError(); }
    /// The first game of an install: New game goes straight to the island, with the tutorial.
    void firstGame() {
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        click(std::string(kButtons) + "/NewGame");
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
        SaveController::WaitForWrites();
        h.frames(5);
    }
    static Director* director() {
        SceneTutorial* scene = SceneTutorial::instance();
        return scene ? scene->tutorialController.get() : nullptr;
    }
    static int step() { return MyPlayer::instance().tutorial.TutorialStep; }
    /// Runs until the tutorial stands at the step (a few seconds at most).
    bool reaches(TutorialSteps s) {
        return h.runUntil([&] { return step() == int(s); }, 600);
    }
    static std::string pathOf(const engine::GameObject& o) {
        std::string path = o.name();
        for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    static float food() { return MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD); }

    /// After the tutorial: the needs drain over twenty seconds of play, and an item put into a
    /// quick slot from the bag is taken in hand from the HUD's slot.
    void theGameGoesOn(const std::string& itemName) {
        const float before = food();
        ASSERT_TRUE(h.runScaledSeconds(20));
        EXPECT_LT(food(), before) << "the needs drain once the tutorial is over";

        PlayerItemsTemplate* stack = MyPlayer::instance().items.GetItemWithName(itemName);
        ASSERT_NE(stack, nullptr) << itemName;
        if (stack->isEquipped) return; // the tutorial's own quick slot already took it in hand
        click("SceneController/Controls/BagButton");
        h.step();
        auto* bag = h->findObjectOfType<PanelInventory>(true);
        ASSERT_NE(bag, nullptr);
        bag->SelectItem(stack);
        click(kMenu + "/Inventory/Panel/FastRow/Slot1");
        click(kMenu + "/Tabs/Close");
        h.step();
        EXPECT_FALSE(ui.active(kMenu)) << "the menu closes";
        click("SceneController/Controls/HudQuickSlots/Bar/Slot1");
        h.step();
        EXPECT_TRUE(stack->isEquipped) << "the quick slot takes the " << itemName << " in hand";
    }

    engine::testing::Harness h;
    engine::Input* in = nullptr;
    engine::UiDriver ui{h.engine()};
    FakeAnalytics analytics;
};

TEST_F(TutorialFlow, AFirstGameWhoseTutorialIsSkippedDrainsItsNeedsAndUsesItsQuickSlots) {
    ASSERT_NO_FATAL_FAILURE(firstGame());
    ASSERT_NE(director(), nullptr) << "the tutorial's scene is among the island's";
    EXPECT_FALSE(MyPlayer::instance().tutorial.tutorialQuest);
    EXPECT_EQ(step(), int(TutorialSteps::CameraMovement));
    EXPECT_FALSE(ui.active("SceneController/Controls/BagButton")) << "the tutorial holds the HUD back";
    EXPECT_TRUE(ui.active(kOverlay + "/Hand")) << "the hand points at the camera's side";

    click(kOverlay + "/Skip");
    EXPECT_TRUE(MyPlayer::instance().tutorial.tutorialQuest);
    EXPECT_FALSE(MyPlayer::instance().tutorial.isEnable);
    EXPECT_TRUE(ui.active("SceneController/Controls/BagButton")) << "the whole HUD is back";
    EXPECT_FALSE(ui.active(kOverlay + "/Hand"));
    EXPECT_FALSE(ui.active(kOverlay + "/Back"));

    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    ASSERT_NO_FATAL_FAILURE(theGameGoesOn("StoneAxe"));
}

TEST_F(TutorialFlow, ANewGameWithTheTutorialIsPlayedFromTheFirstCameraTurnToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(firstGame());
    ASSERT_EQ(step(), int(TutorialSteps::CameraMovement));
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "Tutorial/Step_0/Start"),
              analytics.calls.end());

    // 0: a drag on the view turns the camera, once the new game's camera move has swung in
    // behind the castaway: a drag during the move is no turn.
    ThirdPersonCameraController* camera = ThirdPersonCameraController::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IntroRunning()) << "a new game opens on the camera's move";
    in->next().mousePosition = {900, 400};
    in->next().mouse(engine::MouseButton::Left).press();
    h.step();
    in->next().mousePosition = {980, 400};
    h.frames(5);
    in->next().mouse(engine::MouseButton::Left).release();
    h.runScaledSeconds(0.5);
    EXPECT_EQ(step(), int(TutorialSteps::CameraMovement)) << "the drag met the move";
    ASSERT_TRUE(h.runUntil([&] { return !camera->IntroRunning(); }, 600));
    in->next().mousePosition = {900, 400};
    in->next().mouse(engine::MouseButton::Left).press();
    h.step();
    in->next().mousePosition = {980, 400};
    h.frames(5);
    in->next().mouse(engine::MouseButton::Left).release();
    ASSERT_TRUE(reaches(TutorialSteps::PlayerMovement)) << step();
    EXPECT_TRUE(ui.active("SceneController/Controls/Stick")) << "the stick is shown for the walk";

    // 1: a walk.
    in->next().key(engine::Key::W).press();
    ASSERT_TRUE(reaches(TutorialSteps::OpenInventory1)) << step();
    in->next().key(engine::Key::W).release();
    h.frames(3);

    // 2..4: the bag, the crafting tab, the weapons.
    ASSERT_TRUE(ui.active("SceneController/Controls/BagButton"));
    click("SceneController/Controls/BagButton");
    EXPECT_EQ(step(), int(TutorialSteps::OpenCraft));
    EXPECT_GE(director()->glowCount(), 1u) << "the crafting tab glows";
    EXPECT_FALSE(ui.interactable(kMenu + "/Tabs/Bag")) << "only the crafting tab can be chosen";
    h.frames(2);
    toggle(kMenu + "/Tabs/Craft");
    EXPECT_EQ(step(), int(TutorialSteps::SwitchToWeaponCategiry));
    h.frames(2);
    toggle(kMenu + "/Craft/Panel/Tabs/Tab1");
    EXPECT_EQ(step(), int(TutorialSteps::ResourcesForAxe));
    h.frames(20);
    EXPECT_FALSE(ui.interactable(kMenu + "/Craft/Panel/Tabs/Tab0")) << "the crafting page is locked";

    // 5..7: the message, the stone axe, the message.
    click(kOverlay + "/SmallMessage/Ok");
    EXPECT_EQ(step(), int(TutorialSteps::CraftAxe));
    h.frames(5);
    EXPECT_TRUE(ui.interactable(kMenu + "/Craft/Panel/View/Ingredients/Craft"));
    click(kMenu + "/Craft/Panel/View/Ingredients/Craft");
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("StoneAxe"), 1);
    EXPECT_EQ(step(), int(TutorialSteps::CraftInfo));
    h.frames(50);
    click(kOverlay + "/Message/Ok");
    EXPECT_EQ(step(), int(TutorialSteps::GoToInventory));
    EXPECT_TRUE(ui.interactable(kMenu + "/Craft/Panel/Tabs/Tab0")) << "the lock is released";

    // 8..10: the bag, the axe into the first quick slot, the menu closed.
    h.frames(2);
    toggle(kMenu + "/Tabs/Bag");
    EXPECT_EQ(step(), int(TutorialSteps::AxeToFastSlot));
    h.frames(5);
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    engine::UiImage* axe = bag->GetSelectedTutorialImage();
    ASSERT_NE(axe, nullptr) << "the bag shows the axe";
    ASSERT_NE(axe->gameObject().transform().parent(), nullptr);
    click(pathOf(axe->gameObject().transform().parent()->gameObject())); // the axe's cell
    click(kMenu + "/Inventory/Panel/FastRow/Slot0");
    EXPECT_EQ(step(), int(TutorialSteps::CloseInventory1));
    h.frames(5);
    click(kMenu + "/Tabs/Close");
    EXPECT_FALSE(ui.active(kMenu)) << "step 10 lets the menu close";
    EXPECT_EQ(step(), int(TutorialSteps::UseAxeFromFastSlot));

    // 11: the axe in hand from the HUD's quick slot.
    h.frames(5);
    click("SceneController/Controls/HudQuickSlots/Bar/Slot0");
    EXPECT_EQ(step(), int(TutorialSteps::FindTree));
    PlayerItemsTemplate* stoneAxe = MyPlayer::instance().items.GetItemWithName("StoneAxe");
    ASSERT_NE(stoneAxe, nullptr);
    EXPECT_TRUE(stoneAxe->isEquipped);

    // 12: the marker leads to a tree: the player goes to the tree it marks (put there, facing
    // it) until the action button takes that tree as its target.
    ASSERT_NE(director()->targetUI.get(), nullptr);
    for (int visits = 0; visits < 6 && step() == int(TutorialSteps::FindTree); ++visits) {
        ASSERT_TRUE(h.runScaledSeconds(1.2));
        const glm::vec3 marked = director()->targetPosition;
        ASSERT_NE(marked, glm::vec3(0)) << "a tree with sticks is marked";
        if (visits == 0) {
            EXPECT_TRUE(director()->targetUI->shown()) << "the marker leads there";
        }
        ResourceObject* tree = nullptr;
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>())
            if (r->typeId == 7 && r->gameObject().activeInHierarchy() &&
                (!tree || glm::length(r->gameObject().transform().position() - marked) <
                              glm::length(tree->gameObject().transform().position() - marked)))
                tree = r;
        ASSERT_NE(tree, nullptr);
        const glm::vec3 at = tree->gameObject().transform().position();
        glm::vec3 off = SceneIsland::instance()->position() - at;
        off.y = 0;
        off = glm::length(off) > 0.1f ? glm::normalize(off) * 2.0f : glm::vec3(0, 0, -2.0f);
        SceneIsland::instance()->Teleport(at + off + glm::vec3(0, 1, 0),
                                          glm::angleAxis(std::atan2(-off.x, -off.z), glm::vec3(0, 1, 0)));
        h.runUntil([&] { return step() != int(TutorialSteps::FindTree); }, 120);
    }
    ASSERT_EQ(step(), int(TutorialSteps::CutTree)) << "the marked tree is found";
    EXPECT_TRUE(ui.active(kOverlay + "/Goal"));
    EXPECT_EQ(ui.text(kOverlay + "/Goal/Text"), "0 / 3");

    // 13: three sticks from the tree, one a hit.
    const int sticks = MyPlayer::instance().items.GetItemCountByTemplateId("Stick");
    PanelInteraction* action = PanelInteraction::Instance();
    ASSERT_NE(action, nullptr);
    for (int hits = 0; hits < 40 && step() == int(TutorialSteps::CutTree); ++hits) {
        h.runUntil([&] { return !action->isBusy; }, 300);
        click("SceneController/Controls/Action/Button");
        h.frames(10);
    }
    ASSERT_TRUE(reaches(TutorialSteps::ResourcesInfo)) << step();
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Stick"), sticks + 3);

    // 14: the last message ends the tutorial.
    h.frames(50);
    click(kOverlay + "/Message/Ok");
    EXPECT_TRUE(MyPlayer::instance().tutorial.tutorialQuest) << "the tutorial is over";
    EXPECT_EQ(step(), int(TutorialSteps::BuilderMode));
    for (const char* shown : {"Bars", "Action/Button", "MenuButton", "BagButton", "HudQuickSlots", "Stick"})
        EXPECT_TRUE(ui.active(std::string("SceneController/Controls/") + shown)) << shown;
    EXPECT_FALSE(ui.active(kOverlay + "/Back"));
    for (int s = 0; s <= 14; ++s)
        EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "Tutorial/Step_" + std::to_string(s) + "/Start"),
                  analytics.calls.end())
            << s;
    ASSERT_NO_FATAL_FAILURE(theGameGoesOn("StoneAxe"));
}

} // namespace
