// A first game with the tutorial, from the menu's New game: played from the first camera turn
// to its last message through the keys, the mouse and the interface, or skipped at once; either
// way the game that follows has its needs and its quick slots.
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/YesNoDinoTutorial.h"

#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelInventory.h"
#include "hud/PanelOption.h"
#include "base/PlayerItemsTemplate.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "base/ResourcesTemplate.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "creatures/NPCCollection.h"
#include "creatures/PanelPet.h"
#include "creatures/PanelInteractionTame.h"
#include "creatures/PanelPetTame.h"
#include "creatures/PetKeeper.h"
#include "economy/RewardPanel.h"
#include "hud/MenuQuestContainer.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredientTemplate.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "hud/PanelInventoryFilterToggle.h"
#include "hud/PanelQuest.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeCollection.h"
#include "quests/Incendent.h"
#include "quests/IncendentChecker.h"
#include "world/PanelBuilding.h"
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

    static TutorialManager& record() { return MyPlayer::instance().tutorial; }
    bool calls(const std::string& event) const {
        return std::find(analytics.calls.begin(), analytics.calls.end(), event) != analytics.calls.end();
    }
    /// A first game past its opening tutorial, by its skip button.
    void afterTheOpening() {
        ASSERT_NO_FATAL_FAILURE(firstGame());
        click(kOverlay + "/Skip");
        h.frames(3);
    }
    /// The player stands by the resource of the type nearest the point, facing it, and hits it
    /// with the action button until the test holds (or forty hits).
    void gatherAt(int typeId, glm::vec3 near, const std::function<bool()>& done) {
        ResourceObject* found = nullptr;
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>())
            if (r->typeId == typeId && r->gameObject().activeInHierarchy() &&
                (!found || glm::length(r->gameObject().transform().position() - near) <
                               glm::length(found->gameObject().transform().position() - near)))
                found = r;
        ASSERT_NE(found, nullptr) << "a resource of type " << typeId;
        const glm::vec3 at = found->gameObject().transform().position();
        glm::vec3 off = SceneIsland::instance()->position() - at;
        off.y = 0;
        off = glm::length(off) > 0.1f ? glm::normalize(off) * 2.0f : glm::vec3(0, 0, -2.0f);
        SceneIsland::instance()->Teleport(at + off + glm::vec3(0, 1, 0),
                                          glm::angleAxis(std::atan2(-off.x, -off.z), glm::vec3(0, 1, 0)));
        h.frames(10);
        PanelInteraction* action = PanelInteraction::Instance();
        ASSERT_NE(action, nullptr);
        for (int hits = 0; hits < 40 && !done(); ++hits) {
            h.runUntil([&] { return !action->isBusy; }, 300);
            click("SceneController/Controls/Action/Button");
            h.frames(10);
        }
    }
    /// Opens the journal from the HUD's quest button and picks the box of the quest.
    void openQuest(const std::string& name) {
        click(kQuestButton);
        h.frames(6);
        auto* journal = h->findObjectOfType<PanelQuest>(true);
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(journal->IsOpen());
        for (QuestBox* box : journal->Boxes())
            if (box->quest && box->quest->Name == name) {
                click(pathOf(box->gameObject()));
                h.frames(3);
                return;
            }
        FAIL() << "the journal lists " << name;
    }
    void closeQuestScreens() {
        if (ui.active(kQuestWindow)) click(kQuestWindow + "/Close");
        click(kJournal + "/Journal/Close");
        h.runRealSeconds(0.6);
    }
    static const Incendent* questOf(const std::string& name) {
        for (const Verdane::Incendent::IncendentList& list : Verdane::Incendent::IncendentConfigCollection::Shared()->Incindents)
            for (const Incendent& q : list.Incindents)
                if (q.Name == name) return &q;
        return nullptr;
    }
    static std::string tutorText(const std::string& key) { return Localization::GetText(key); }
    /// The tutorial's glow stands behind the element, as a sibling of it.
    static bool glows(const engine::Transform* element) {
        const engine::Transform* parent = element ? element->parent() : nullptr;
        if (!parent) return false;
        for (int i = 0; i < parent->childCount(); ++i) {
            const engine::GameObject& o = parent->child(i)->gameObject();
            if (o.name() == "Glow-" + element->gameObject().name() && o.activeInHierarchy()) return true;
        }
        return false;
    }
    /// The tutorial's shake has the element grown within its first second.
    bool shakes(const engine::Transform* element) {
        h.runRealSeconds(0.7);
        return element && element->localScale().x > 1.05f;
    }
    const std::string kQuestButton = "SceneController/Controls/QuestOverlay/QuestButton";
    const std::string kJournal = "QuestJournal";
    const std::string kQuestWindow = "QuestJournal/Info";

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

TEST_F(TutorialFlow, TheQuestMenuAndEatingTutorialsLeadFromTheInvitationToAnEatenApple) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    TutorialManager& t = record();
    // The invitation: the text box asks for the quest menu, whose button shakes.
    ASSERT_EQ(t.AppleQuestTutorialStep, 0);
    EXPECT_TRUE(ui.active(kOverlay + "/TextBack"));
    EXPECT_EQ(ui.text(kOverlay + "/TextBack/Description"), tutorText("#AppleTutorStep0"));
    ASSERT_NE(MenuQuestContainer::Instance(), nullptr);

    // 0 -> 1: the quest button; 1 -> 2: the first quest in the journal; 2 -> 4: its next panel.
    ASSERT_NO_FATAL_FAILURE(openQuest("quest_001"));
    EXPECT_EQ(t.AppleQuestTutorialStep, 2);
    EXPECT_TRUE(ui.active(kOverlay + "/NextStep"));
    EXPECT_EQ(ui.text(kOverlay + "/NextStep/Description"), tutorText("#AppleTutorStep3"));
    h.runRealSeconds(1.2); // the frame comes after a second, also in the paused journal
    EXPECT_TRUE(ui.active(kOverlay + "/Back"));
    click(kOverlay + "/NextStep/Next");
    EXPECT_EQ(t.AppleQuestTutorialStep, 4) << "the reward step passes on at once";
    EXPECT_TRUE(calls("TutorialFindApple/Step_3/Start"));
    EXPECT_FALSE(ui.active(kOverlay + "/NextStep"));

    // 4 -> 5: the window closed; the text comes back when the journal is closed too.
    click(kQuestWindow + "/Close");
    EXPECT_EQ(t.AppleQuestTutorialStep, 5);
    EXPECT_FALSE(ui.active(kOverlay + "/TextBack"));
    click(kJournal + "/Journal/Close");
    h.runRealSeconds(0.6);
    EXPECT_TRUE(ui.active(kOverlay + "/TextBack")) << "the walk's text is back";

    // 5: the marker leads to an apple bush; its apple completes the quest: 6 jumps to 9.
    ASSERT_TRUE(h.runScaledSeconds(1.5));
    const glm::vec3 marked = director()->targetPosition;
    ASSERT_NE(marked, glm::vec3(0)) << "an apple bush is marked";
    ASSERT_NO_FATAL_FAILURE(gatherAt(2, marked, [&] { return t.AppleQuestTutorialStep != 5; }));
    ASSERT_TRUE(h.runUntil([&] { return t.AppleQuestTutorialStep == 9; }, 600)) << t.AppleQuestTutorialStep;
    EXPECT_FALSE(calls("TutorialFindApple/Step_7/Start")) << "the arrow step jumps past 7 and 8";

    // The quest's reward starts the eating quest, whose tutorial takes the next panel.
    ASSERT_TRUE(h.runUntil([&] { return t.EnergyQuestTutorialStep == 0; }, 600)) << t.EnergyQuestTutorialStep;
    EXPECT_TRUE(calls("TutorialEatApple/Step_0/Start"));
    EXPECT_EQ(ui.text(kOverlay + "/NextStep/Description"), tutorText("#EnergyTutorStep1"));
    click(kOverlay + "/NextStep/Next");
    ASSERT_EQ(t.EnergyQuestTutorialStep, 1);
    EXPECT_FALSE(ui.interactable("SceneController/Controls/BagButton")) << "only the quest button is left";
    EXPECT_TRUE(ui.interactable(kQuestButton));
    EXPECT_TRUE(MenuQuestContainer::Instance()->Shaking());

    // 1 -> 2: the eating quest's window; 2 -> 3 by the next panel that comes a second later.
    ASSERT_NO_FATAL_FAILURE(openQuest("quest_002"));
    ASSERT_EQ(t.EnergyQuestTutorialStep, 2);
    EXPECT_FALSE(ui.active(kOverlay + "/NextStep"));
    h.runRealSeconds(1.2);
    ASSERT_TRUE(ui.active(kOverlay + "/NextStep"));
    click(kOverlay + "/NextStep/Next");
    ASSERT_EQ(t.EnergyQuestTutorialStep, 3);
    EXPECT_EQ(t.SelectItemId, 28);
    EXPECT_GE(director()->glowCount(), 1u) << "the bag button glows";
    ASSERT_NO_FATAL_FAILURE(closeQuestScreens());
    EXPECT_TRUE(ui.interactable("SceneController/Controls/BagButton")) << "the lock is released";

    // 3: an apple eaten from the bag completes the quest: 4 passes on to the end.
    click("SceneController/Controls/BagButton");
    h.frames(3);
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    PlayerItemsTemplate* apple = MyPlayer::instance().items.GetItemWithName("Apple");
    ASSERT_NE(apple, nullptr);
    bag->SelectItem(apple);
    click(kMenu + "/Inventory/Panel/Use");
    ASSERT_TRUE(h.runUntil([&] { return t.EnergyQuestTutorialStep == 5; }, 600)) << t.EnergyQuestTutorialStep;
    EXPECT_TRUE(calls("TutorialEatApple/Step_4/Start"));
    EXPECT_TRUE(calls("TutorialEatApple/End/End"));

    // The menu's close then asks about the creature tutorial.
    click(kMenu + "/Tabs/Close");
    EXPECT_TRUE(ui.active(kOverlay + "/Gift"));
}

// While the apple waits to be eaten the menu leads to it: another tab makes the bag's tab glow,
// the bag glows behind the apple, another filter makes the all-items filter wobble, and the
// closed menu leaves the HUD's bag button glowing (not the crafting one).
TEST_F(TutorialFlow, TheEatingHintsLeadThroughTheMenuToTheApple) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    director()->SetEnergyStep(3);
    ASSERT_EQ(record().EnergyQuestTutorialStep, 3);
    click("SceneController/Controls/CraftButton");
    h.frames(3);
    EXPECT_TRUE(ui.active(kMenu + "/Tabs/Glow-Bag")) << "the bag's tab glows";

    toggle(kMenu + "/Tabs/Bag");
    h.frames(3);
    EXPECT_FALSE(ui.active(kMenu + "/Tabs/Glow-Bag")) << "on the bag its tab has done its work";
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    engine::UiImage* apple = bag->GetSelectedTutorialImage();
    ASSERT_NE(apple, nullptr) << "the apple has a cell";
    EXPECT_TRUE(glows(&apple->gameObject().transform())) << "the apple's cell glows";

    toggle(pathOf(bag->btnWeaponFilter->gameObject()));
    h.frames(2);
    EXPECT_FALSE(glows(&apple->gameObject().transform()));
    EXPECT_TRUE(shakes(&bag->btnAllFilter->gameObject().transform())) << "the all-items filter wobbles";

    click(kMenu + "/Tabs/Close");
    h.frames(2);
    EXPECT_TRUE(ui.active("SceneController/Controls/Glow-BagButton"));
    EXPECT_FALSE(ui.active("SceneController/Controls/Glow-CraftButton"));
}

// While the rope waits the menu leads to its recipe: the crafting tab glows on another tab, the
// rope's recipe glows on its category, the category wobbles from another one, a leaf line still
// short wobbles, and the closed menu leaves the HUD's bag and crafting buttons glowing.
TEST_F(TutorialFlow, TheRopesHintsLeadThroughTheMenuToItsRecipe) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    TutorialManager& t = record();
    // Leaves as gathered: found, they unlock the rope's recipe.
    MyPlayer::instance().AddItem("Leaf", 5, false);
    ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetIdByName("Leaf"), 5);
    const Incendent* quest = questOf("quest_003");
    ASSERT_NE(quest, nullptr);
    Verdane::Incendent::IncendentChecker::Instance()->StartIncendent(std::make_shared<Incendent>(*quest));
    ASSERT_EQ(t.RopeQuestTutorialStep, 1) << "five leaves pass the preparation at once";

    click("SceneController/Controls/BagButton");
    h.frames(3);
    EXPECT_TRUE(ui.active(kMenu + "/Tabs/Glow-Craft")) << "the crafting tab glows";
    toggle(kMenu + "/Tabs/Craft");
    h.frames(3);
    auto* craft = h->findObjectOfType<PanelCraft>(true);
    ASSERT_NE(craft, nullptr);
    PanelCraftSlotTemplate* rope = nullptr;
    for (PanelCraftSlotTemplate* slot : craft->gameObject().getComponentsInChildren<PanelCraftSlotTemplate>())
        if (slot->myItem && slot->myItem->recipe_name == "Rope" && slot->gameObject().activeInHierarchy()) rope = slot;
    ASSERT_NE(rope, nullptr) << "the resources list the rope";
    EXPECT_TRUE(glows(&rope->imgIcon->gameObject().transform())) << "the rope's recipe glows";

    toggle(pathOf(craft->toggleGroup[1]->gameObject()));
    h.frames(2);
    EXPECT_TRUE(shakes(craft->toggleGroup[0]->gameObject().transform().find("Label")))
        << "the resources' tab wobbles";

    // Back on the rope with a leaf too few: its line wobbles.
    toggle(pathOf(craft->toggleGroup[0]->gameObject()));
    MyPlayer::instance().DeleteItem("Leaf", 1);
    craft->SelectItem(ParseObjects::instance().recipes()->GetRecipe("Rope"));
    h.frames(2);
    PanelCraftIngredientTemplate* leaves = craft->craftIngredients->GetChild(0);
    ASSERT_NE(leaves, nullptr);
    EXPECT_TRUE(shakes(&leaves->imgIcon->gameObject().transform())) << "the short leaf line wobbles";

    click(kMenu + "/Tabs/Close");
    h.frames(2);
    EXPECT_TRUE(ui.active("SceneController/Controls/Glow-BagButton"));
    EXPECT_TRUE(ui.active("SceneController/Controls/Glow-CraftButton"));
}

TEST_F(TutorialFlow, TheGiftsYesLeadsFromThePetButtonToACalledPetAndADoubleTapGivesOnce) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    TutorialManager& t = record();
    t.EnergyQuestTutorialStep = 5; // the eating tutorial is over
    click("SceneController/Controls/MenuButton");
    click(kMenu + "/Tabs/Close");
    ASSERT_TRUE(ui.active(kOverlay + "/Gift"));
    RewardPanel* rewards = RewardPanel::Instance();
    ASSERT_NE(rewards, nullptr);
    const std::size_t pending = rewards->PendingCount();

    // A double tap: the second press finds the question answered.
    auto* gift = director()->GiftTutorial->getComponent<Verdane::Interface::Game::Tutorial::YesNoDinoTutorial>();
    ASSERT_NE(gift, nullptr);
    click(kOverlay + "/Gift/Yes");
    gift->YesTutorial();
    EXPECT_EQ(rewards->PendingCount(), pending + 1) << "one gift";
    EXPECT_EQ(t.DinoQuestTutorialStep, 0) << "one step";
    EXPECT_FALSE(ui.active(kOverlay + "/Gift"));
    h.runRealSeconds(1);
    click("SceneOffer/Reward/Panel/GetButton");
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("CompsognathusEgg"), 100);

    // 0: only the pet button is left on the HUD, and it glows.
    EXPECT_FALSE(ui.interactable("SceneController/Controls/BagButton"));
    EXPECT_TRUE(ui.interactable("SceneController/Controls/PetButton"));
    EXPECT_GE(director()->glowCount(), 1u);
    click("SceneController/Controls/PetButton");
    ASSERT_EQ(t.DinoQuestTutorialStep, 1);
    EXPECT_TRUE(ui.active(kMenu));
    h.frames(5);

    // 1 -> 2: the tutorial creature's row; 2 -> 3: tamed; 3 -> 4: called.
    PanelPet* pets = PanelPet::Instance();
    ASSERT_NE(pets, nullptr);
    engine::Transform* row = pets->GetDinoTransform("Compsognathus");
    ASSERT_NE(row, nullptr);
    click(pathOf(row->gameObject()));
    ASSERT_EQ(t.DinoQuestTutorialStep, 2);
    PanelPetTame* tame = pets->panelPetTame.get();
    ASSERT_NE(tame, nullptr);
    click(pathOf(tame->GetButtonTameTransform()->gameObject()));
    ASSERT_EQ(t.DinoQuestTutorialStep, 3);
    EXPECT_TRUE(PetKeeper::Instance().petCollection.isTame("Compsognathus"));
    h.frames(3);
    click(pathOf(tame->GetButtonCallTransform()->gameObject()));
    ASSERT_EQ(t.DinoQuestTutorialStep, 4);
    EXPECT_FALSE(ui.interactable(pathOf(tame->InfoButton->gameObject()))) << "the info stays shut";

    // 4: the close; 5 and 6 pass on to the pets' message, whose button ends the chain.
    click(kMenu + "/Tabs/Close");
    ASSERT_EQ(t.DinoQuestTutorialStep, 7);
    for (int s = 4; s <= 7; ++s) EXPECT_TRUE(calls("TutorialDino/Step_" + std::to_string(s) + "/Start")) << s;
    EXPECT_FALSE(ui.active(kOverlay + "/Gift")) << "the question is not asked again";
    h.runRealSeconds(1);
    EXPECT_TRUE(ui.active(kOverlay + "/Message"));
    click(kOverlay + "/Message/Ok");
    EXPECT_EQ(t.DinoQuestTutorialStep, 8);
    EXPECT_TRUE(calls("TutorialDino/End/End"));

    // The saddle button moves a chain that waits at its mount step on, and only then.
    ASSERT_NE(PanelInteractionTame::Instance(), nullptr);
    PanelInteractionTame::Instance()->BtnSaddleClick();
    EXPECT_EQ(t.DinoQuestTutorialStep, 8);
    t.DinoQuestTutorialStep = 6;
    PanelInteractionTame::Instance()->BtnSaddleClick();
    EXPECT_EQ(t.DinoQuestTutorialStep, 7);
}

TEST_F(TutorialFlow, TheGiftsNoPaysTheGiftAndTheQuestionIsNotAskedAgain) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    TutorialManager& t = record();
    t.EnergyQuestTutorialStep = 5;
    click("SceneController/Controls/MenuButton");
    click(kMenu + "/Tabs/Close");
    ASSERT_TRUE(ui.active(kOverlay + "/Gift"));
    const std::size_t pending = RewardPanel::Instance()->PendingCount();
    click(kOverlay + "/Gift/No");
    director()->GiftTutorial->getComponent<Verdane::Interface::Game::Tutorial::YesNoDinoTutorial>()->NoTutorial();
    EXPECT_EQ(RewardPanel::Instance()->PendingCount(), pending + 1);
    EXPECT_EQ(t.DinoQuestTutorialStep, 8);
    EXPECT_FALSE(calls("TutorialDino/Step_0/Start"));
    h.runRealSeconds(1); // the reward window's pop-in
    click("SceneOffer/Reward/Panel/GetButton");
    click("SceneController/Controls/MenuButton");
    click(kMenu + "/Tabs/Close");
    EXPECT_FALSE(ui.active(kOverlay + "/Gift"));
}

TEST_F(TutorialFlow, TheBonfireTutorialLeadsFromTheCraftedBonfireToBuildModeAndBack) {
    ASSERT_NO_FATAL_FAILURE(afterTheOpening());
    TutorialManager& t = record();
    const Incendent* quest = questOf("quest_007");
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(Verdane::Incendent::IncendentChecker::Instance(), nullptr);
    Verdane::Incendent::IncendentChecker::Instance()->StartIncendent(std::make_shared<Incendent>(*quest));
    ASSERT_EQ(t.BonfireQuestTutorialStep, 0);
    ASSERT_TRUE(t.neadItem.has_value());
    EXPECT_EQ(t.neadItem->name, "Firecamp");
    EXPECT_EQ(director()->glowCount(), 2u) << "the craft and bag buttons glow";

    // 0 -> 1: a bonfire made by hand on the crafting page.
    MyPlayer::instance().AddItem("Stick", 3, false);
    MyPlayer::instance().AddItem("Rock", 3, false);
    click("SceneController/Controls/CraftButton");
    h.frames(3);
    auto* craft = h->findObjectOfType<PanelCraft>(true);
    ASSERT_NE(craft, nullptr);
    EXPECT_TRUE(shakes(craft->toggleGroup[4]->gameObject().transform().find("Label")))
        << "the resources' page makes the other things' tab wobble";
    craft->SelectItem(ParseObjects::instance().recipes()->GetRecipe("Firecamp"));
    h.frames(2);
    click(kMenu + "/Craft/Panel/View/Ingredients/Craft");
    ASSERT_EQ(t.BonfireQuestTutorialStep, 1);
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Firecamp"), 1);
    click(kOverlay + "/NextStep/Next");
    ASSERT_EQ(t.BonfireQuestTutorialStep, 2);

    // 2 -> 3: the menu closed; 3 -> 4: build mode; 4 -> 5: its fourth page; 5 -> 6: the bonfire.
    click(kMenu + "/Tabs/Close");
    ASSERT_EQ(t.BonfireQuestTutorialStep, 3);
    EXPECT_FALSE(ui.interactable(kQuestButton)) << "the quest menu is locked";
    in->next().key(engine::Key::B).press();
    h.step();
    in->next().key(engine::Key::B).release();
    h.frames(2);
    ASSERT_EQ(t.BonfireQuestTutorialStep, 4);
    EXPECT_TRUE(ui.interactable(kQuestButton));
    EXPECT_FALSE(ui.interactable("SceneController/Controls/BagButton"));
    PanelBuilding* building = PanelBuilding::instance();
    ASSERT_NE(building, nullptr);
    toggle(pathOf(building->toggleGroup[3]->gameObject()));
    ASSERT_EQ(t.BonfireQuestTutorialStep, 5);
    h.frames(2);
    PanelBuildingSlotTemplate* slot = nullptr;
    for (const auto& c : building->childObject)
        if (PanelBuildingSlotTemplate* s = c.get(); s && s->gameObject().activeInHierarchy() && s->itemTemplateName == "Firecamp")
            slot = s;
    ASSERT_NE(slot, nullptr) << "the bonfire's slot";
    click(pathOf(slot->gameObject()));
    ASSERT_EQ(t.BonfireQuestTutorialStep, 6);
    EXPECT_FALSE(ui.interactable("SceneController/Controls/Action/Button")) << "only the place button is left";

    // 6 -> 7: the bonfire put down; 7 -> 8: build mode left; 8 -> 9: the last panel.
    h.frames(10);
    ASSERT_TRUE(ui.interactable(pathOf(building->btnAccept->gameObject()))) << "the ghost stands on free ground";
    click(pathOf(building->btnAccept->gameObject()));
    ASSERT_EQ(t.BonfireQuestTutorialStep, 7);
    in->next().key(engine::Key::B).press();
    h.step();
    in->next().key(engine::Key::B).release();
    h.frames(2);
    ASSERT_EQ(t.BonfireQuestTutorialStep, 8);
    EXPECT_TRUE(ui.active(kOverlay + "/NextStep"));
    click(kOverlay + "/NextStep/Next");
    EXPECT_EQ(t.BonfireQuestTutorialStep, 9);
    EXPECT_FALSE(ui.active(kOverlay + "/NextStep"));
    for (int s = 0; s <= 8; ++s) EXPECT_TRUE(calls("TutorialBonfire/Step_" + std::to_string(s) + "/Start")) << s;
    EXPECT_TRUE(calls("TutorialBonfire/End/End"));
}

TEST_F(TutorialFlow, ATutorialEndedOnAPetKeepsTheRidingControls) {
    ASSERT_NO_FATAL_FAILURE(firstGame());
    const auto table = ParseObjects::instance().npcs();
    const NPCTemplate* creature = table ? table->GetTemplateByName("Compsognathus") : nullptr;
    ASSERT_NE(creature, nullptr);
    PetKeeper& pets = PetKeeper::Instance();
    pets.petCollection.BuyPet(*creature, NPCColorEnum::NORMAL);
    pets.petCollection.CallPet(*creature, NPCColorEnum::NORMAL);
    h.frames(10);
    pets.Saddle();
    h.frames(10);
    ASSERT_TRUE(pets.pet.isRiding);
    ASSERT_TRUE(ui.active("SceneController/Controls/Ride"));

    // The end shows the walking HUD; the saddle run again puts its walking buttons away.
    click(kOverlay + "/Skip");
    h.frames(3);
    EXPECT_TRUE(pets.pet.isRiding);
    EXPECT_TRUE(ui.active("SceneController/Controls/Ride"));
    EXPECT_FALSE(ui.active("SceneController/Controls/Action/Button")) << "the rider attacks from the saddle";
    EXPECT_FALSE(ui.active("SceneController/Controls/Buttons"));
    EXPECT_TRUE(ui.active("SceneController/Controls/Bars"));
}

} // namespace
