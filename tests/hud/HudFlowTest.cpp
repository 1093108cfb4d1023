// The HUD in the game a player starts: booted from the first scene, a new game started from the
// menu, the action button, the bars and the tabbed game menu driven through the interface, then
// saved, left and continued, with the action log read back in order.
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "base/ItemTemplate.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelInventory.h"
#include "base/PlayerItemsTemplate.h"
#include "base/ItemCollection.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeTemplate.h"
#include "quests/AtomicActionChecker.h"
#include "quests/Incendent.h"
#include "hud/PanelMap.h"
#include "world/IslandLinks.h"
#include "world/ResourceObject.h"
#include "base/ResourcesTemplate.h"
#include "world/SceneIsland.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"

#include "base/LoadSaveHelper.h"
#include "base/MApplication.h"
#include "player/Fireboll.h"
#include "player/MyPlayer.h"
#include "player/PanelPlayerPaperDollPreview.h"
#include "player/PanelPlayerPaperDollPreviewIsland.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include "flow/GameRunState.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Verdane::Incendent::AtomicActionChecker;

constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
constexpr const char* kMenu = "SceneOption/PanelOption";
constexpr const char* kDeath = "SceneController/Die/Panel";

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
        skipTutorial(ui);
        countEveryKind();
    }
    /// The log keeps what some quest can count: a quest that counts every get, use and spend,
    /// and never starts, lets these tests see all the records the game reports.
    static void countEveryKind() {
        const char* xml = R"(<incindent_collections xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
            <incindent_lists name="all"><incendent name="all"><start>
              <action xsi:type="get" amount="1e9" accumulate="true" /><action xsi:type="use" amount="1e9" />
              <action xsi:type="spend" amount="1e9" /></start></incendent></incindent_lists></incindent_collections>)";
        auto table = Verdane::Incendent::IncendentConfigCollection::LoadFromText(xml, "all");
        ASSERT_TRUE(table);
        Verdane::Incendent::IncendentConfigCollection::SetShared(
            std::make_shared<const Verdane::Incendent::IncendentConfigCollection>(std::move(*table)));
    }
    /// Puts the character by the nearest resource gathered by hand, facing it, until the
    /// action button has it as its target; the button, idle.
    PanelInteraction* standByAHandResource() {
        ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
        PanelInteraction* action = PanelInteraction::Instance();
        auto table = ParseObjects::instance().resources();
        if (!character || !action || !table) return nullptr;
        ResourceObject* bush = nullptr;
        const glm::vec3 at = SceneIsland::instance()->position();
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>()) {
            const ResourcesTemplate* kind = table->GetResource(r->typeId);
            if (!kind || kind->type != WeaponType::Hand || !r->gameObject().activeInHierarchy()) continue;
            if (!bush || glm::length(r->gameObject().transform().position() - at) <
                             glm::length(bush->gameObject().transform().position() - at))
                bush = r;
        }
        if (!bush) return nullptr;
        // Two units off, facing it.
        const glm::vec3 target = bush->gameObject().transform().position();
        glm::vec3 off = at - target;
        off.y = 0;
        off = glm::length(off) > 0 ? glm::normalize(off) * 2.f : glm::vec3(0, 0, -2);
        const glm::vec3 stand = target + off + glm::vec3(0, 1, 0);
        const float yaw = std::atan2(-off.x, -off.z);
        SceneIsland::instance()->Teleport(stand, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        if (!h.runUntil([&] { return action->currentIcon() == PanelInteraction::Icon::Hand; }, 300))
            return nullptr;
        if (!h.runUntil([&] { return character->isGrounded && !action->isBusy; }, 600)) return nullptr;
        return action;
    }
    static int carried() {
        int total = 0;
        for (const auto& st : MyPlayer::instance().items.Items)
            total += st->itemCount;
        return total;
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

    // In order: each ingredient spent and the product got. No quest counts an arrival or an
    // exit, so the log does not keep them.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < recipe.ingredient.size(); ++i)
        expected.push_back("AtomicSpend");
    expected.push_back("Get " + std::to_string(recipe.product_item_count) + " " + product + " from " +
                       recipe.type);
    EXPECT_EQ(logged(), expected);
}

TEST_F(HudFlow, StandingByAResourceTheButtonShowsItsToolAndAPressGathersIt) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    ASSERT_TRUE(character && h.runUntil([&] { return character->isGrounded; }, 600));
    PanelInteraction* action = standByAHandResource();
    ASSERT_NE(action, nullptr) << "the auto-target finds a resource gathered by hand, showing the hand";
    EXPECT_EQ(action->checkResult, PanelInteraction::CheckResult::Resource);

    const std::size_t before = MyPlayer::instance().items.Items.size();
    const int total = carried();
    click("SceneController/Controls/Action/Button");
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::RESOURCE_TAKE);
    ASSERT_TRUE(h.runUntil([&] { return carried() > total; }, 600)) << "the hit frame gathers";
    EXPECT_GE(MyPlayer::instance().items.Items.size(), before);
    // The gathering's records come in a few frames later.
    h.frames(10);
    bool used = false;
    for (const auto& a : AtomicActionChecker::CurrentSlotActions())
        used = used || a->ToString().rfind("Use ", 0) == 0;
    EXPECT_TRUE(used) << "the hit is in the log";
}

TEST_F(HudFlow, TheMenuTabsOfferTheShopAndTheMapAndTheirHudButtonsOpenThem) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    const std::string menu = kMenu;

    // The map button opens the menu on its map page, the map key closes it again.
    click("SceneController/Controls/Map/MapButton");
    h.step();
    ASSERT_TRUE(ui.active(menu));
    EXPECT_TRUE(MApplication::pause());
    EXPECT_EQ(PanelOption::Instance()->SelectedTab(), int(OptionTabs::Map));
    EXPECT_TRUE(ui.active(menu + "/PanelMap/Island/Frame/Content/Picture/Player")) << "the player's arrow";
    // Its world tab turns the page to the world map: the island's picture with the player's
    // arrow on it, amid the sea; the island tab turns it back. The page keeps the view it shows.
    const std::string world = menu + "/PanelMap/World";
    EXPECT_FALSE(ui.active(world));
    click(menu + "/PanelMap/Views/World");
    ASSERT_TRUE(ui.active(world + "/Frame/Content/Picture/Player"));
    EXPECT_FALSE(ui.active(menu + "/PanelMap/Island"));
    EXPECT_EQ(ui.text(world + "/Title"), Localization::GetText("#WorldMapTitle"));
    const auto* picture = h->findObjectOfType<PanelGlobalMap>()->mainMapPanel.get();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(IslandLinks::Instance(), nullptr);
    EXPECT_EQ(picture->sprite(), IslandLinks::Instance()->minimap) << "the island's own picture";
    MapWindow::Toggle();
    h.step();
    MapWindow::Toggle();
    h.step();
    EXPECT_TRUE(ui.active(world)) << "reopened on the world map";
    click(menu + "/PanelMap/Views/Island");
    EXPECT_TRUE(ui.active(menu + "/PanelMap/Island/Frame/Content/Picture/Player"));
    EXPECT_FALSE(ui.active(world));
    MapWindow::Toggle();
    h.step();
    EXPECT_FALSE(ui.active(menu));
    EXPECT_FALSE(MApplication::pause());

    // The HUD's shortcut opens the menu on the shop, its entries listed: the wood the player
    // has gathered has opened its entry.
    ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetTemplate("Wood")->itemId, 1000);
    click("SceneController/Controls/SliderMenu/Button");
    h.step();
    click("SceneController/Controls/SliderMenu/Items/Shop");
    h.step();
    ASSERT_TRUE(ui.active(menu + "/Shop/Panel/Rows/Row0"));
    EXPECT_FALSE(ui.text(menu + "/Shop/Panel/Rows/Row0").empty());
    // Tab to tab: one page at a time, the shop still listed on its return.
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Map")) << ui.lastError();
    h.step();
    EXPECT_TRUE(ui.active(menu + "/PanelMap"));
    EXPECT_FALSE(ui.active(menu + "/Shop"));
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Shop")) << ui.lastError();
    h.step();
    EXPECT_FALSE(ui.active(menu + "/PanelMap"));
    click(menu + "/Shop/Panel/GoldTab");
    EXPECT_TRUE(ui.active(menu + "/Shop/Panel/Rows/Row0")) << "the gold packs";
    click(menu + "/Tabs/Close");
    h.step();
    EXPECT_FALSE(ui.active(menu));
    EXPECT_FALSE(MApplication::pause());
}

// A game played for a while: deaths and respawns at the bed, the menu opened and closed again
// and again, a save, an exit and a continue. Each time the character page shows, its picture is
// the island stage camera's picture of the character, never an empty (white) frame.
TEST_F(HudFlow, TheCharacterPictureStaysTheStagesPictureThroughDeathsReopenedMenusAndAContinue) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    const std::string menu = kMenu;
    const auto characterPage = [&](const char* when) {
        SCOPED_TRACE(when);
        click("SceneController/Controls/MenuButton");
        h.step();
        ASSERT_TRUE(ui.click(menu + "/Tabs/Player")) << ui.lastError();
        h.frames(3);
        ASSERT_TRUE(ui.active(menu + "/Player/Panel/Preview/Picture"));
        auto* picture = ui.find(menu + "/Player/Panel/Preview/Picture")->getComponent<engine::UiImage>();
        PanelPlayerPaperDollPreviewIsland* stage = PanelPlayerPaperDollPreviewIsland::Instance();
        ASSERT_NE(stage, nullptr) << "the island has its stage";
        engine::Camera* camera = stage->characterCamera.get();
        ASSERT_TRUE(camera && camera->targetTexture);
        EXPECT_TRUE(camera->isActiveAndEnabled()) << "the stage films while the page shows";
        ASSERT_TRUE(picture->sprite()) << "an empty picture draws white";
        EXPECT_EQ(picture->sprite()->texture.target, camera->targetTexture) << "the live stage's picture";
        EXPECT_EQ(PanelPlayerPaperDollPreview::Instance(),
                  ui.find(menu + "/Player/Panel/Preview")->getComponent<PanelPlayerPaperDollPreview>())
            << "equipping refreshes this page's preview";
        click(menu + "/Tabs/Close");
        h.step();
        EXPECT_FALSE(camera->isActiveAndEnabled()) << "and stops when it closes";
    };
    ASSERT_NO_FATAL_FAILURE(characterPage("fresh game"));
    for (int death = 0; death < 3; ++death) {
        MyPlayer::instance().AddHP(-1000, PlayerDeathReason::Wound);
        h.runRealSeconds(2.5);
        click(std::string(kDeath) + "/Lower/Bed");
        h.frames(3);
        ASSERT_FALSE(MyPlayer::instance().isDead);
        for (int open = 0; open < 3; ++open) {
            click("SceneController/Controls/BagButton");
            h.step();
            click(menu + "/Tabs/Close");
            h.step();
        }
        ASSERT_NO_FATAL_FAILURE(characterPage("after a respawn"));
    }
    click("SceneController/Controls/MenuButton");
    h.step();
    click(menu + "/Settings/SaveAndExit");
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/Continue");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    ASSERT_NO_FATAL_FAILURE(characterPage("after a continue"));
}

// The death screen's way back for a free respawn is a button that says what it does: tapped, the
// player comes back at the bed with every item kept.
TEST_F(HudFlow, AFreeRespawnIsTheButtonThatSaysComeBackWithoutLosingAnything) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    MyPlayer& hub = MyPlayer::instance();
    hub.AddItem("Stick", 3, true);
    const int sticks = hub.items.GetItemCountByTemplateId("Stick");
    hub.AddHP(-1000, PlayerDeathReason::Wound);
    h.runRealSeconds(2.5);
    ASSERT_TRUE(ui.active(kDeath));
    const std::string words = Localization::GetText("#DieResurrectNowDescription");
    // Every line on the death screen with those words: each must be a button's own caption.
    int found = 0;
    for (engine::Text* text : ui.find(kDeath)->getComponentsInChildren<engine::Text>(false)) {
        if (text->text() != words) continue;
        ++found;
        engine::Button* button = text->gameObject().getComponentInParent<engine::Button>(false);
        ASSERT_NE(button, nullptr) << "\"" << words << "\" is plain text";
        EXPECT_TRUE(button->interactable());
    }
    ASSERT_EQ(found, 1) << "said once, on the button";
    EXPECT_EQ(ui.text(std::string(kDeath) + "/Lower/Bed"), words);
    click(std::string(kDeath) + "/Lower/Bed");
    h.step();
    EXPECT_FALSE(hub.isDead);
    EXPECT_FALSE(ui.active(kDeath));
    EXPECT_EQ(hub.items.GetItemCountByTemplateId("Stick"), sticks) << "nothing lost";
}

// The touch controls drive the character as the keys do, and the action key presses the HUD's
// action button.
class HudControlsFlow : public HudFlow {
protected:
    void SetUp() override {
        auto input = std::make_unique<engine::Input>();
        in = input.get();
        h->addSystem(std::move(input));
        HudFlow::SetUp();
    }
    engine::Input* in = nullptr;
};

TEST_F(HudControlsFlow, TheStickWalksTheButtonsJumpAndRunAndTheActionKeyGathers) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    UserControlPerson* control = UserControlPerson::instance();
    ASSERT_TRUE(character && control && h.runUntil([&] { return character->isGrounded; }, 600));
    engine::UiSystem& screen = engine::UiSystem::of(h.engine());

    // A finger down on the stick area and pushed up walks the character forward.
    const glm::vec2 down = ui.position("SceneController/Controls/Stick");
    const glm::vec3 start = control->position();
    screen.pointerDown(7, down);
    screen.pointerMove(7, down + glm::vec2(0, 150));
    h.frames(60);
    glm::vec3 walked = control->position() - start;
    walked.y = 0;
    EXPECT_GT(glm::length(walked), 1.f) << "a second pushing the stick";
    EXPECT_TRUE(ui.active("SceneController/Controls/Stick/Base"));
    screen.pointerUp(7, down + glm::vec2(0, 150));
    h.frames(10);
    EXPECT_FALSE(ui.active("SceneController/Controls/Stick/Base"));
    EXPECT_EQ(in->getAxis("Vertical"), 0.f);

    // Run toggles walking, its mark following; jump leaves the ground.
    ASSERT_TRUE(control->isRunning);
    EXPECT_TRUE(ui.active("SceneController/Controls/Buttons/Run/On"));
    click("SceneController/Controls/Buttons/Run");
    EXPECT_FALSE(control->isRunning);
    EXPECT_FALSE(ui.active("SceneController/Controls/Buttons/Run/On"));
    click("SceneController/Controls/Buttons/Run");
    EXPECT_TRUE(control->isRunning);
    ASSERT_TRUE(h.runUntil([&] { return character->CanJump(); }, 600));
    click("SceneController/Controls/Buttons/Jump");
    EXPECT_TRUE(h.runUntil([&] { return !character->isGrounded; }, 120)) << "the jump lifts off";

    // E by a resource: the action button's press, its target gathered on the hit frame.
    PanelInteraction* action = standByAHandResource();
    ASSERT_NE(action, nullptr);
    const int total = carried();
    in->next().key(engine::Key::E).press();
    h.step();
    in->next().key(engine::Key::E).release();
    h.step();
    EXPECT_EQ(MyPlayer::instance().actionType, EnumInteractionAction::RESOURCE_TAKE);
    EXPECT_TRUE(h.runUntil([&] { return carried() > total; }, 600)) << "the hit frame gathers";
}

TEST_F(HudControlsFlow, TheBowShootsFromTheButtonAndTheKeyAndAnAltarsFireballGoesOffWithItsKey) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click(std::string(kButtons) + "/NewGame");
    ASSERT_NO_FATAL_FAILURE(islandUp());
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    auto tap = [&](engine::Key k) {
        in->next().key(k).press();
        h.frames(3);
        in->next().key(k).release();
        h.frames(3);
    };
    auto arrows = [] { return MyPlayer::instance().items.GetItemCountByTemplateId("StoneArrow"); };
    ASSERT_TRUE(character && h.runUntil([&] { return character->isGrounded; }, 600));
    PanelInteraction* action = PanelInteraction::Instance();
    ASSERT_NE(action, nullptr);

    // A bow and arrows in hand: with nothing near, the button shows the shot.
    MyPlayer& hub = MyPlayer::instance();
    for (const auto& [name, count] : {std::pair{"WoodBow", 1}, std::pair{"StoneArrow", 5}}) {
        const auto stacks = hub.AddItem(name, count, true);
        ASSERT_FALSE(stacks.empty()) << name;
        hub.EquipItem(stacks.front(), true);
    }
    ASSERT_TRUE(h.runUntil([&] { return !character->isSwitchingWeapon && !action->isBusy; }, 600));
    EXPECT_EQ(action->currentIcon(), PanelInteraction::Icon::BowShoot);
    click("SceneController/Controls/Action/Button");
    EXPECT_EQ(hub.actionType, EnumInteractionAction::SHOOT);
    ASSERT_TRUE(h.runUntil([&] { return arrows() == 4; }, 600)) << "the draw and loose spend an arrow";
    ASSERT_TRUE(h.runUntil([&] { return !action->isBusy; }, 600));
    tap(engine::Key::E);
    ASSERT_TRUE(h.runUntil([&] { return arrows() == 3; }, 600)) << "the action key shoots too";
    int spent = 0;
    for (const auto& a : AtomicActionChecker::CurrentSlotActions())
        spent += a->ToString().rfind("AtomicSpend", 0) == 0 ? 1 : 0;
    EXPECT_EQ(spent, 2) << "each arrow is logged";

    // The fireball's altar, reached and used through the button, unlocks the skill for its key.
    engine::GameObject* altar = h->find("AltarFireboll");
    ASSERT_NE(altar, nullptr);
    const glm::vec3 at = altar->transform().position();
    SceneIsland::instance()->Teleport(at + glm::vec3(0, 1, -2.5f), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(
        h.runUntil([&] { return action->checkResult == PanelInteraction::CheckResult::Activator; }, 300))
        << "the altar is in reach";
    ASSERT_TRUE(h.runUntil([&] { return character->isGrounded && !action->isBusy; }, 600));
    click("SceneController/Controls/Action/Button");
    EXPECT_TRUE(hub.skills.GetSkillActive(SkillsEnum::Fireboll));
    tap(engine::Key::Q);
    auto* fire = h->findObjectOfType<Fireboll>(true);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->gameObject().activeSelf()) << "the fireball flies";
}

} // namespace
