// Every island screen a player can open, opened the way a player opens it in a game booted from
// the first scene, and held to the layout check (engine/ui/UiLayoutCheck.h) at 1280x720,
// 1024x768 and 1920x1080: no label overflows its box, no two controls share space, nothing hides
// a control or a label unless a window lies over it (and then it takes no taps), every picture is
// found, and a window that must be on top is.
#include "economy/DailyReward.h"
#include "economy/DailyRewardWindow.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInventory.h"
#include "hud/PanelNewItem.h"
#include "hud/PanelNewItemSlotTemplate.h"
#include "hud/PanelOption.h"
#include "player/MyPlayer.h"
#include "player/PanelDie.h"
#include "world/PanelBuilding.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "engine/time/DateTime.h"

#include "base/LoadSaveHelper.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/LocalizationPackage.h"
#include "core/WorldEvents.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "flow/GameRunState.h"
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include <string>

namespace {

constexpr const char* kMenu = "SceneOption/PanelOption";

class IslandScreenLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        skipTutorial(ui);
        h.runRealSeconds(1);
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        game_run_state::leave();
    }
    void click(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError(); }
    void tab(const char* name) {
        ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/" + name)) << name << ": " << ui.lastError();
        h.frames(2);
    }
    /// The screen as it stands, checked at every size.
    void expectClean(const std::string& screen, const engine::UiLayoutCheckOptions& options = {}) {
        const std::string faults = test_support::layoutFaults(h, screen, options);
        EXPECT_TRUE(faults.empty()) << faults;
    }

    /// The HUD with every button it can show, then swimming, then riding.
    void hudWithEverything() {
        const std::string hud = "SceneController/Controls/";
        for (const char* path : {"ShopButton", "EggButton", "ChestButton", "Bars/Pet", "PetControls/Saddle",
                                 "PetControls/Stance", "PetControls/Heal", "PetControls/Pat", "SliderMenu/Items"})
            ASSERT_NE(ui.find(hud + path), nullptr) << path;
        for (const char* path : {"ShopButton", "EggButton", "ChestButton", "Bars/Pet", "PetControls/Saddle",
                                 "PetControls/Stance", "PetControls/Heal", "PetControls/Pat", "SliderMenu/Items"})
            ui.find(hud + path)->setActive(true);
        ASSERT_NE(ui.find("SceneOffer/OfferButton/Button"), nullptr);
        ui.find("SceneOffer/OfferButton/Button")->setActive(true);
        expectClean("HUD with its buttons");

        // In the water the swimming buttons take the place of jump and run.
        for (const char* path : {"Buttons/Jump", "Buttons/Run"})
            ui.find(hud + path)->setActive(false);
        for (const char* path : {"SwimUp", "SwimDown"})
            ui.find(hud + path)->setActive(true);
        expectClean("HUD swimming");

        // On a pet's back the riding controls take the place of the action button and the buttons.
        for (const char* path : {"SwimUp", "SwimDown", "Action/Button", "Buttons"})
            ui.find(hud + path)->setActive(false);
        ui.find(hud + "Ride")->setActive(true);
        expectClean("HUD riding");
    }
    /// The game menu on every tab, the crafting page on every category, the shop on every tab.
    void everyMenuTab() {
        click("SceneController/Controls/MenuButton");
        h.frames(2);
        ASSERT_TRUE(ui.active(kMenu));
        const std::string menu = kMenu;
        for (const char* name : {"Player", "Bag", "Craft", "Map", "Settings", "Pet", "Catalog"}) {
            ASSERT_NO_FATAL_FAILURE(tab(name));
            expectClean(std::string("menu ") + name);
        }
        // Every crafting category.
        ASSERT_NO_FATAL_FAILURE(tab("Craft"));
        for (int i = 0; i < 5; ++i) {
            const std::string t = menu + "/Craft/Panel/Tabs/Tab" + std::to_string(i);
            ASSERT_TRUE(ui.toggle(t)) << t << ": " << ui.lastError();
            h.frames(2);
            expectClean("craft tab " + std::to_string(i));
        }
        // The shop and each of its tabs that stays in the shop.
        ASSERT_NO_FATAL_FAILURE(tab("Shop"));
        for (const char* name : {"ItemsTab", "GoldTab", "EggsTab"}) {
            click(menu + "/Shop/Panel/" + name);
            h.frames(2);
            expectClean(std::string("shop ") + name);
        }
        // The gacha tab leaves the shop for the egg window.
        click(menu + "/Shop/Panel/GachaTab");
        h.frames(2);
        ASSERT_TRUE(ui.active("SceneOffer/Roulette/Panel"));
        expectClean("gacha");
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(IslandScreenLayouts, TheHud) {
    ASSERT_TRUE(ui.active("SceneController/Controls/Bars/HP"));
    expectClean("HUD");
}

// What the HUD shows in play besides its first look: the offer, shop, egg and gift buttons, a
// pet's bar and buttons, the swimming buttons in the water and the riding controls on a pet.
TEST_F(IslandScreenLayouts, TheHudWithEverythingItCanShow) {
    hudWithEverything();
}

TEST_F(IslandScreenLayouts, TheHudsDialogsTakeEveryTap) {
    MyPlayer::instance().AddHP(-60, PlayerDeathReason::Wound); // the refill button shows under half
    h.frames(2);
    click("SceneController/Controls/Bars/HP/Add");
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneController/Refill"));
    engine::UiLayoutCheckOptions o;
    o.modal = {"SceneController/Refill"};
    expectClean("refill", o);
    click("SceneController/Refill/Box/Close");
    ASSERT_FALSE(ui.active("SceneController/Refill"));

    // The bed's save dialog, as a bed's tap opens it.
    ui.find("SceneController/SavePosition")->setActive(true);
    o.modal = {"SceneController/SavePosition"};
    expectClean("bed dialog", o);
    ui.find("SceneController/SavePosition")->setActive(false);

    // The big message box the shared overlays show.
    WorldEvents::BigSystemMsg("A long message for the player, on two lines of the big message box.");
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneOther/BigMessage"));
    o.modal = {"SceneOther/BigMessage"};
    expectClean("big message", o);
}

// Nine items gained at once would make nine rows: the feed keeps to the rows its box holds,
// clear of the quick-slot bar, and with the game menu open it lies under the menu's window.
TEST_F(IslandScreenLayouts, AFullItemFeedStaysInItsBox) {
    for (const char* item : {"Wood", "Stick", "Leaf", "Rock", "Stone", "Fiber", "Clay", "Rope", "Leather"})
        MyPlayer::instance().AddItem(item, 1, true);
    h.runRealSeconds(1.5); // every row has had its turn to appear
    int rows = 0;
    engine::Transform& list = ui.find("SceneController/ItemFeed/Feed/List")->transform();
    for (int i = 0; i < list.childCount(); ++i) {
        engine::GameObject& o = list.child(i)->gameObject();
        if (o.activeSelf() && o.getComponent<PanelNewItemSlotTemplate>()) ++rows;
    }
    EXPECT_EQ(rows, PanelNewItem::kMaxRows) << "the oldest rows make way";
    expectClean("item feed");
    click("SceneController/Controls/MenuButton");
    h.frames(2);
    expectClean("item feed under the menu");
}

// A first find's banners come at the top of the screen, where the quest and news buttons and
// the bar of what was hit stand: they must lie clear of them.
TEST_F(IslandScreenLayouts, TheItemFeedsBannersLieClearOfTheHudsTopRow) {
    for (const char* path : {"Controls/NewsButton", "Controls/TargetHP/Panel"}) {
        engine::GameObject* shown = ui.find(std::string("SceneController/") + path);
        ASSERT_NE(shown, nullptr) << path;
        shown->setActive(true);
    }
    ASSERT_TRUE(ui.active("SceneController/Controls/QuestOverlay/QuestButton"));
    const ItemTemplate* leaf = ParseObjects::instance().items()->GetTemplate("Leaf");
    ASSERT_NE(leaf, nullptr);
    WorldEvents::RiseEvent(EventItemUnlocked(leaf, nullptr));
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneController/ItemFeed/NewItem"));
    expectClean("new item banner");
    for (const char* banner : {"NewRecipes", "LevelUp"}) {
        engine::GameObject* shown = ui.find(std::string("SceneController/ItemFeed/") + banner);
        ASSERT_NE(shown, nullptr) << banner;
        shown->setActive(true);
    }
    expectClean("every banner of the item feed");
}

TEST_F(IslandScreenLayouts, TheDailyRewardWindowIsOnTopOfTheHud) {
    DailyRewardManager* daily = DailyRewardManager::Instance();
    ASSERT_NE(daily, nullptr);
    std::int64_t at = 0;
    daily->UseCycle(std::make_unique<DailyRewardCycle>(
        [&at] { return std::optional(engine::DateTime::fromParts(2026, 6, 1).addSeconds(double(at))); }));
    daily->Show(); // the first check starts the cycle
    at = 3600;
    daily->Show();
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneOther/DailyReward/Panel/Content"));
    engine::UiLayoutCheckOptions o;
    o.modal = {"SceneOther/DailyReward/Panel"};
    expectClean("daily reward", o);
}

TEST_F(IslandScreenLayouts, EveryTabOfTheGameMenuAndEveryShopTab) {
    everyMenuTab();
}

TEST_F(IslandScreenLayouts, TheBagWithAnItemChosenAndItsWindows) {
    for (const char* item : {"Wood", "Stone", "StoneAxe"})
        MyPlayer::instance().AddItem(item, 3, true);
    click("SceneController/Controls/BagButton");
    h.frames(2);
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    PlayerItemsTemplate* wood = nullptr;
    for (const auto& stack : MyPlayer::instance().items.Items)
        if (stack->itemInfo && stack->itemInfo->itemName == "Wood") wood = stack.get();
    ASSERT_NE(wood, nullptr);
    bag->SelectItem(wood);
    h.frames(2);
    const std::string page = std::string(kMenu) + "/Inventory/Panel";
    ASSERT_TRUE(ui.active(page + "/Info"));
    expectClean("bag with an item");
    // The trash button waits for the tutorial's first steps; the window it opens is asked for.
    bag->ClickBtnTrash();
    h.frames(2);
    ASSERT_TRUE(ui.active(page + "/DeleteItem"));
    // The page's windows cover the page (the tab row above still switches pages).
    engine::UiLayoutCheckOptions o;
    o.onTop = {page + "/DeleteItem"};
    expectClean("bag delete window", o);
    click(page + "/DeleteItem/Cancel");
    h.frames(2);
    if (ui.active(page + "/Grid/AddNew")) {
        click(page + "/Grid/AddNew");
        h.frames(2);
        ASSERT_TRUE(ui.active(page + "/BuyCell"));
        o.onTop = {page + "/BuyCell"};
        expectClean("bag cell purchase", o);
    }
}

TEST_F(IslandScreenLayouts, TheCharacterPageWithItsSlotListAndItsLookWindow) {
    MyPlayer::instance().AddItem("StoneAxe", 1, true);
    click("SceneController/Controls/MenuButton");
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(tab("Player"));
    const std::string page = std::string(kMenu) + "/Player/Panel";
    click(page + "/Slots/RightArm");
    h.frames(2);
    ASSERT_TRUE(ui.active(page + "/Swap"));
    expectClean("character slot list");
    click(page + "/Swap/Close");
    h.frames(2);
    click(page + "/Info/Look");
    h.frames(2);
    ASSERT_TRUE(ui.active(page + "/Style"));
    expectClean("character look");
}

TEST_F(IslandScreenLayouts, TheBuildingPanel) {
    ASSERT_NE(PanelBuilding::instance(), nullptr);
    PanelBuilding::instance()->Open(); // the B key
    h.frames(3);
    ASSERT_TRUE(PanelBuilding::instance()->IsOpen());
    expectClean("building");
}

TEST_F(IslandScreenLayouts, TheDeathScreenIsOnTopOfEverythingEvenAHintToast) {
    MyPlayer::instance().AddHP(-1000, PlayerDeathReason::Wound);
    ASSERT_TRUE(h.runUntil([&] { return ui.active("SceneController/Die/Panel/Lower"); }, 600));
    WorldEvents::SystemMsg("A hint that comes while the player is dead", "");
    h.frames(2);
    engine::UiLayoutCheckOptions o;
    o.modal = {"SceneController/Die/Panel"};
    expectClean("death", o);
}

// The screens with the most labels once more in Russian, whose words run longest.
class IslandScreenLayoutsInRussian : public IslandScreenLayouts {
protected:
    void SetUp() override {
        IslandScreenLayouts::SetUp();
        Localization::instance().SetLanguage("RU", false);
        LocalizationPackage::instance().SetCurrentLanguage("Russian");
        h.frames(2);
        ASSERT_EQ(ui.text("SceneController/Controls/MenuButton/Label"), Localization::GetText("#HudMenu"));
        ASSERT_NE(ui.text("SceneController/Controls/MenuButton/Label"), "Menu") << "the labels read Russian";
    }
    void TearDown() override {
        Localization::instance().SetLanguage("EN", false);
        LocalizationPackage::instance().SetCurrentLanguage("English");
        IslandScreenLayouts::TearDown();
    }
};

TEST_F(IslandScreenLayoutsInRussian, TheHudWithEverythingItCanShow) {
    hudWithEverything();
}

TEST_F(IslandScreenLayoutsInRussian, EveryTabOfTheGameMenuAndEveryShopTab) {
    everyMenuTab();
}

} // namespace
