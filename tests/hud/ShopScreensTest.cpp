// The shop's windows as a player reaches them in a game booted from the first scene: the packs
// window from the game menu's shop page and from a refill the gold does not cover, each of its
// tabs held to the layout check over the island's screens.
#include "economy/EconomyWindows.h"
#include "economy/NewShopWindow.h"
#include "hud/PanelInventory.h"
#include "items/ItemUnlockManager.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelOption.h"
#include "hud/PanelQuest.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "world/PanelBuilding.h"

#include "base/ItemCollection.h"
#include "base/LoadSaveHelper.h"
#include "base/PlayerItemsTemplate.h"
#include "core/ParseObjects.h"
#include "economy/ShopTemplate.h"
#include "base/MApplication.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "flow/GameRunState.h"
#include "support/LayoutCheck.h"
#include "support/TutorialSkip.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kMenu = "SceneOption/PanelOption";
const std::string kPacks = "SceneOffer/NewShop/Panel";

class ShopScreens : public ::testing::Test {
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
        h.runRealSeconds(1);
        skipTutorial(ui);
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        game_run_state::leave();
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    static std::string pathOf(const engine::GameObject& o) {
        std::string path = o.name();
        for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(ShopScreens, ThePacksWindowOpensFromTheMenusShopOnEveryTabOverTheMenu) {
    click("SceneController/Controls/MenuButton");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Shop")) << ui.lastError();
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click(std::string(kMenu) + "/Shop/Panel/Packs"));
    ASSERT_TRUE(ui.active(kPacks));
    engine::UiLayoutCheckOptions modal;
    modal.modal = {kPacks};
    for (const char* tab : {"FEATURED", "COINS", "CRYSTAL_EGGS", "DINOSAURS", "RESOURCES", "EQUIPMENT"}) {
        ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Tabs/" + tab));
        EXPECT_TRUE(ui.active(kPacks + "/Packs/Pack0")) << tab;
        const std::string faults = test_support::layoutFaults(h, std::string("packs ") + tab, modal);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    // Closed, it leaves the game menu open and the game paused under it.
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
    EXPECT_FALSE(ui.active(kPacks));
    EXPECT_TRUE(ui.active(kMenu));
    EXPECT_TRUE(MApplication::pause());
}

// The eggs' tab opens the gacha in the menu's place; the offers' tab says so when no offer is
// presented; the settings page reaches the games service's boards.
TEST_F(ShopScreens, TheMenusEggsAndOffersTabsAndTheGamesServiceButtons) {
    click("SceneController/Controls/MenuButton");
    const std::string menu = kMenu;
    ASSERT_TRUE(ui.active(menu + "/Tabs/Eggs"));
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Offers")) << ui.lastError();
    h.frames(3);
    ASSERT_TRUE(ui.active(menu + "/Offers/Label")) << "no offer without the network's time";
    const std::string faults = test_support::layoutFaults(h, "menu offers");
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Settings")) << ui.lastError();
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click(menu + "/Settings/Achievements"));
    ASSERT_NO_FATAL_FAILURE(click(menu + "/Settings/Leaderboards"));
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Eggs")) << ui.lastError();
    h.frames(3);
    EXPECT_FALSE(ui.active(menu)) << "the menu makes way";
    EXPECT_TRUE(ui.active("SceneOffer/Roulette/Panel"));
    EXPECT_TRUE(MApplication::pause());
}

// The building mode's comfort line opens the comfort window: the sets, the bonus of the level
// now and what the next level adds.
TEST_F(ShopScreens, TheComfortLineOpensTheComfortWindow) {
    ASSERT_NE(PanelBuilding::instance(), nullptr);
    PanelBuilding::instance()->Open(); // the B key
    h.frames(3);
    ASSERT_NO_FATAL_FAILURE(click("Building/Panel/Comfort"));
    const std::string window = "Building/Comfort/Panel";
    ASSERT_TRUE(ui.active(window));
    EXPECT_FALSE(ui.text(window + "/Box/CurrentTitle").empty());
    EXPECT_FALSE(ui.text(window + "/Box/Next").empty()) << "the first level's bonus is ahead";
    engine::UiLayoutCheckOptions modal;
    modal.modal = {window};
    const std::string faults = test_support::layoutFaults(h, "comfort", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_NO_FATAL_FAILURE(click(window + "/Box/Close"));
    EXPECT_FALSE(ui.active(window));
}

// The HUD's shop button opens the packs window at the tab it showed last, the featured packs
// the first time; only the featured package carries the limited-time mark.
TEST_F(ShopScreens, TheHudShopButtonOpensThePacksAtTheirLastTab) {
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/ShopButton"));
    ASSERT_TRUE(ui.active(kPacks));
    EXPECT_FALSE(ui.active(kMenu)) << "not the game menu";
    EXPECT_TRUE(MApplication::pause());
    EXPECT_EQ(NewShopWindow::Instance()->lastOpenedTab, NewShopTabEnum::FEATURED);
    EXPECT_TRUE(ui.active(kPacks + "/Packs/Pack0/Time")) << "the featured package is for a limited time";
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Tabs/RESOURCES"));
    EXPECT_FALSE(ui.active(kPacks + "/Packs/Pack0/Time"));
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
    EXPECT_FALSE(ui.active(kPacks));
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/ShopButton"));
    EXPECT_EQ(NewShopWindow::Instance()->lastOpenedTab, NewShopTabEnum::RESOURCES);
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
}

// An item's box on a package opens the item's hint: its name, what it does and its icon; the
// boxes of money have none.
TEST_F(ShopScreens, APackagesItemBoxOpensTheItemsHint) {
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/ShopButton"));
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Tabs/RESOURCES"));
    const std::string boxes = kPacks + "/Packs/Pack0/ItemsContainer/";
    const std::string hint = kPacks + "/Hint";
    EXPECT_FALSE(ui.active(hint));
    EXPECT_FALSE(ui.interactable(boxes + "ItemBox2")) << "the pack's gold";
    EXPECT_FALSE(ui.active(boxes + "ItemBox2/ButtonInfo"));
    ASSERT_TRUE(ui.active(boxes + "ItemBox0/ButtonInfo"));
    ASSERT_NO_FATAL_FAILURE(click(boxes + "ItemBox0"));
    ASSERT_TRUE(ui.active(hint));
    h.runRealSeconds(0.05);
    EXPECT_FLOAT_EQ(ui.find(hint)->getComponent<engine::CanvasGroup>()->alpha(), 1) << "opaque once laid out";
    const ItemTemplate* wood = ParseObjects::instance().items()->GetTemplate("Wood");
    EXPECT_EQ(ui.text(hint + "/ItemName"), wood->GetNameLocalization());
    EXPECT_EQ(ui.text(hint + "/Description"), wood->GetDescriptionLocalization());
    engine::UiLayoutCheckOptions modal;
    modal.modal = {kPacks};
    modal.onTop = {hint};
    const std::string faults = test_support::layoutFaults(h, "package item hint", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_NO_FATAL_FAILURE(click(hint + "/Close"));
    EXPECT_FALSE(ui.active(hint));
    // A sword's hint carries its fighting lines.
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Tabs/EQUIPMENT"));
    ASSERT_NO_FATAL_FAILURE(click(boxes + "ItemBox0"));
    EXPECT_FALSE(ui.text(hint + "/Stats").empty());
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
    EXPECT_FALSE(ui.active(hint)) << "closing the window puts the hint away";
}

// The HUD's shortcuts fold out under the quest button, each opening the game menu on its page,
// and fold back.
TEST_F(ShopScreens, TheHudShortcutsOpenTheGameMenuOnTheirPages) {
    const std::string slider = "SceneController/Controls/SliderMenu/";
    EXPECT_FALSE(ui.active(slider + "Items")) << "folded at first";
    ASSERT_NO_FATAL_FAILURE(click(slider + "Button"));
    ASSERT_TRUE(ui.active(slider + "Items"));
    const struct {
        const char* shortcut;
        OptionTabs tab;
    } cases[] = {{"Character", OptionTabs::Player}, {"Inventory", OptionTabs::Bag}, {"Craft", OptionTabs::Craft},
                 {"Pet", OptionTabs::Pet},          {"Map", OptionTabs::Map},       {"Shop", OptionTabs::Shop},
                 {"Settings", OptionTabs::Settings}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(click(slider + "Items/" + c.shortcut));
        ASSERT_TRUE(ui.active(kMenu)) << c.shortcut;
        EXPECT_EQ(PanelOption::Instance()->SelectedTab(), int(c.tab)) << c.shortcut;
        EXPECT_TRUE(MApplication::pause());
        ASSERT_NO_FATAL_FAILURE(click(std::string(kMenu) + "/Tabs/Close"));
        EXPECT_FALSE(ui.active(kMenu)) << c.shortcut;
    }
    // Building mode keeps its own controls there: the shortcuts step aside while it is open.
    PanelBuilding::instance()->Open();
    h.frames(2);
    EXPECT_FALSE(ui.active(slider + "Items"));
    EXPECT_FALSE(ui.active(slider + "Button"));
    const std::string faults = test_support::layoutFaults(h, "building mode beside the shortcuts");
    EXPECT_TRUE(faults.empty()) << faults;
    PanelBuilding::instance()->Close();
    h.frames(2);
    ASSERT_TRUE(ui.active(slider + "Items")) << "still folded out";
    ASSERT_NO_FATAL_FAILURE(click(slider + "Button"));
    EXPECT_FALSE(ui.active(slider + "Items"));
}

// The bag's box of a stack the shop sells leads to that entry on the shop's item page; for an
// item the shop does not sell there is no such way.
TEST_F(ShopScreens, TheBagLeadsToTheShopsEntryOfAStack) {
    const ItemTemplate* wood = ParseObjects::instance().items()->GetTemplate("Wood");
    ItemUnlockManager::Instance().Obtain(wood->itemId, 1000);
    MyPlayer::instance().AddItem("Wood", 3, true);
    MyPlayer::instance().AddItem("Apple", 2, true);
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/BagButton"));
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    const std::string link = std::string(kMenu) + "/Inventory/Panel/Info/Shop";
    bag->SelectItem(MyPlayer::instance().items.GetItemWithName("Apple"));
    h.frames(2);
    EXPECT_FALSE(ui.active(link)) << "the shop sells no apples";
    bag->SelectItem(MyPlayer::instance().items.GetItemWithName("Wood"));
    h.frames(2);
    ASSERT_TRUE(ui.active(link));
    // The bag page over the HUD; what the HUD shows under the menu is not this test's concern.
    engine::UiLayoutCheckOptions bagOnly;
    bagOnly.skip = {"SceneController"};
    const std::string faults = test_support::layoutFaults(h, "bag with the shop link", bagOnly);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_NO_FATAL_FAILURE(click(link));
    EXPECT_EQ(PanelOption::Instance()->SelectedTab(), int(OptionTabs::Shop));
    ASSERT_NE(PanelShop::Instance(), nullptr);
    const ShopTemplate* entry = PanelShop::Instance()->SelectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->items.front().name, "Wood");
    EXPECT_EQ(PanelShop::Instance()->Category(), ShopCategory::Resources);
}

TEST_F(ShopScreens, ARefillTheGoldDoesNotCoverOpensTheCoins) {
    Balance::golds(0);
    MyPlayer::instance().AddHP(-60, PlayerDeathReason::Wound); // the refill button shows under half
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/Bars/HP/Add"));
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Refill/Box/Buy"));
    ASSERT_TRUE(ui.active(kPacks));
    ASSERT_NE(NewShopWindow::Instance(), nullptr);
    EXPECT_EQ(NewShopWindow::Instance()->lastOpenedTab, NewShopTabEnum::COINS);
    EXPECT_TRUE(ui.active(kPacks + "/Packs/Pack0"));
}

} // namespace

// However the quest screens were closed, the packs window opened from the HUD afterwards lets
// the game go on when it closes.
TEST_F(ShopScreens, ThePacksWindowAfterTheQuestScreensResumesTheGame) {
    const std::string questButton = "SceneController/Controls/QuestOverlay/QuestButton";
    auto* journal = h->findObjectOfType<PanelQuest>(true);
    ASSERT_NE(journal, nullptr);
    auto openJournal = [&] {
        click(questButton);
        h.frames(6);
        ASSERT_TRUE(journal->IsOpen());
    };
    auto openFirstQuest = [&] {
        const std::vector<QuestBox*> boxes = journal->Boxes();
        ASSERT_FALSE(boxes.empty());
        ASSERT_TRUE(ui.click(pathOf(boxes.front()->gameObject()))) << ui.lastError();
        h.frames(8); // the window's lines come a few frames later
        ASSERT_TRUE(ui.active("QuestJournal/Info"));
    };
    auto packsResume = [&](const char* how) {
        h.runRealSeconds(0.6); // the journal's shrink
        EXPECT_FALSE(journal->IsOpen()) << how;
        EXPECT_FALSE(MApplication::pause()) << how;
        EXPECT_FALSE(MApplication::fullMenu()) << how;
        ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/ShopButton"));
        ASSERT_TRUE(ui.active(kPacks)) << how;
        ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
        EXPECT_FALSE(MApplication::pause()) << "after the packs, " << how;
    };
    ASSERT_NO_FATAL_FAILURE(openJournal());
    click("QuestJournal/Journal/Close");
    ASSERT_NO_FATAL_FAILURE(packsResume("the journal closed"));

    ASSERT_NO_FATAL_FAILURE(openJournal());
    ASSERT_NO_FATAL_FAILURE(openFirstQuest());
    click("QuestJournal/Info/Close");
    click("QuestJournal/Journal/Close");
    ASSERT_NO_FATAL_FAILURE(packsResume("the quest window and then the journal closed"));

    ASSERT_NO_FATAL_FAILURE(openJournal());
    ASSERT_NO_FATAL_FAILURE(openFirstQuest());
    click("QuestJournal/Journal/Close");
    ASSERT_NO_FATAL_FAILURE(packsResume("the journal closed over its quest window"));
}
