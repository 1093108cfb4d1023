#include "ItemsFixture.h"

#include "game/GameComponents.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "hud/PanelInventory.h"
#include "hud/PanelInventoryFast.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPanel = "Inventory/Panel";

class InventoryScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types have to be known before open loads layouts that contain them.
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        ItemScreenActions::Install(&screens);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture dies.
        ItemScreenActions::Install(nullptr);
        MyPlayer::NewGame();
    }
    /// Opens the screen over whatever the player holds now.
    void open() {
        hudRoot = engine::UiLayout::load(env.h.engine(), "ui/hud_quick_slots");
        root = engine::UiLayout::load(env.h.engine(), "ui/inventory", {}, nullptr);
        ASSERT_TRUE(root && hudRoot);
        screen = ui.find(kPanel)->getComponent<PanelInventory>();
        ASSERT_NE(screen, nullptr);
        // The quick slot bar lives in the other layout, so the link is made by hand, before reopen
        // shows the panel again with it in place.
        screen->panelInventoryFast = ui.find("HudQuickSlots/Bar")->getComponent<PanelInventoryFast>();
        reopen();
    }
    // Switching the panel off and on runs its opening again, and one frame lets the result settle.
    // The widgets stay loaded, so page and filter show what the screen itself keeps or resets.
    void reopen() {
        ui.find(kPanel)->setActive(false);
        ui.find(kPanel)->setActive(true);
        env.h.step();
    }
    MyPlayer& player() { return MyPlayer::instance(); }
    // Returns the last stack that was touched, which can be an existing one that took the units,
    // or null when nothing was added.
    PlayerItemsTemplate* add(const char* name, int count = 1) {
        auto touched = player().AddItem(name, count, true);
        return touched.empty() ? nullptr : touched.back();
    }
    static std::string path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    // Maps a running index to row and column in rows of five: cell 7 is Item_1_2, and 0 to 14
    // cover one page.
    static std::string cell(int i) {
        return path("Grid/Item_" + std::to_string(i / 5) + "_" + std::to_string(i % 5));
    }

    struct PageView {
        int cells = 0; ///< active stack cells
        int shown = 0; ///< of them, those with an icon
        bool addNew = false;
        bool ancillary = false;
        bool operator==(const PageView&) const = default;
    };
    PageView page() {
        PageView v;
        for (int i = 0; i < 15; ++i) {
            if (!ui.active(cell(i))) continue;
            ++v.cells;
            // An active cell without an icon is a free place in the bag, so cells minus shown
            // gives the free ones.
            if (ui.active(cell(i) + "/Icon")) ++v.shown;
        }
        v.addNew = ui.active(path("Grid/AddNew"));
        v.ancillary = ui.active(path("Grid/Ancillary"));
        return v;
    }
    // Icons carry the item's name as their sprite name, so this lists the items of the current
    // page in reading order.
    std::vector<std::string> shownNames() {
        std::vector<std::string> names;
        for (int i = 0; i < 15; ++i)
            if (ui.active(cell(i) + "/Icon")) names.push_back(ui.spriteName(cell(i) + "/Icon"));
        return names;
    }

    // Records the calls in one list, so a test can check their order as well as that they were
    // made.
    struct Screens : ItemScreenActions {
        std::vector<std::string> opened;
        void OpenBuildMode(PlayerItemsTemplate& s) override {
            opened.push_back("build " + s.itemInfo->itemName);
        }
        void CloseGameMenu() override { opened.push_back("close"); }
        void OpenCoinShop() override { opened.push_back("coins"); }
    } screens;
    ItemsHarness env;
    // Built from the engine inside env, so it must be declared after env.
    engine::UiDriver ui{env.h.engine()};
    engine::GameObject* root = nullptr;
    engine::GameObject* hudRoot = nullptr;
    PanelInventory* screen = nullptr;
};

} // namespace

// The list is the stacks passing the filter, then the bag's free cells, then the purchase tile, 15
// places to a page. With 25 cells and 10 stacks, 2 of them weapons, the Weapon filter shows 2 + 15
// = 17 cells, split 15 and 2. A full bag of 30 pushes the tile alone onto a third page. An
// ancillary amount takes one place on the first page, leaving 14, but only under All.
TEST_F(InventoryScreen, PagesListStacksThenFreeCellsThenThePurchaseTile) {
    struct Case {
        int bag, stacks, weapons;
        float ancillary;
        const char* filter;
        std::vector<PageView> pages;
    };
    const std::vector<Case> cases = {
        {25, 10, 0, 0, "All", {{15, 10, false, false}, {10, 0, true, false}}},
        {30, 30, 0, 0, "All", {{15, 15, false, false}, {15, 15, false, false}, {0, 0, true, false}}},
        {25, 10, 2, 0, "Weapon", {{15, 2, false, false}, {2, 0, true, false}}},
        {25, 20, 0, 3, "All", {{14, 14, false, true}, {11, 6, true, false}}},
        {25, 20, 0, 3, "Weapon", {{5, 0, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stacks) + " stacks under " + c.filter);
        MyPlayer::NewGame();
        player().bag.size = c.bag;
        Balance::ancillary(c.ancillary);
        for (int i = 0; i < c.weapons; ++i)
            add("WoodSword");
        const char* fill[] = {"Wood", "Stick", "Leaf", "Rock", "Stone", "Fiber", "Clay", "Sand"};
        // Goes straight to the item collection with a fresh id each time, so that repeated names
        // make separate stacks instead of merging.
        for (int i = c.weapons; i < c.stacks; ++i)
            player().items.AddItem(player().GetNewObjectId(),
                                   ParseObjects::instance().items()->GetTemplate(fill[i % 8])->itemId, 1);
        if (!root)
            open();
        else
            reopen(); // back on All, on the page it was left at
        // Reopening keeps the page, so the walk below first has to go back to the first one.
        while (ui.interactable(path("Prev")))
            ASSERT_TRUE(ui.click(path("Prev")));
        if (std::string(c.filter) != "All") {
            ASSERT_TRUE(ui.toggle(path(std::string("Filters/") + c.filter)));
        }
        // maxPage is the index of the last page, counted from 0, while the page label counts from
        // 1.
        ASSERT_EQ(screen->maxPage + 1, int(c.pages.size()));
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            EXPECT_EQ(ui.text(path("Page")), std::to_string(p + 1));
            const PageView got = page();
            EXPECT_EQ(got.cells, c.pages[p].cells) << "page " << p;
            EXPECT_EQ(got.shown, c.pages[p].shown) << "page " << p;
            EXPECT_EQ(got.addNew, c.pages[p].addNew) << "page " << p;
            EXPECT_EQ(got.ancillary, c.pages[p].ancillary) << "page " << p;
            EXPECT_EQ(ui.interactable(path("Next")), p + 1 < c.pages.size());
            EXPECT_EQ(ui.interactable(path("Prev")), p > 0);
            if (p + 1 < c.pages.size()) {
                ASSERT_TRUE(ui.click(path("Next"))) << ui.lastError();
            }
        }
        Balance::ancillary(0);
    }
}

TEST_F(InventoryScreen, FiltersListTheirKindsAndReopeningComesBackOnAll) {
    add("Wood", 5);
    add("WoodSword");
    add("WoodFoundation", 3);
    add("StegosaurusEgg");
    open();
    EXPECT_EQ(shownNames(),
              (std::vector<std::string>{"Wood", "WoodSword", "WoodFoundation", "StegosaurusEgg"}));
    struct Case {
        const char* toggle;
        std::vector<std::string> names;
    };
    // Other takes what the named kinds leave over, here wood and the egg. Armor comes last and
    // matches nothing, so the screen is reopened from an empty list.
    for (const Case& c : {Case{"Weapon", {"WoodSword"}}, Case{"Building", {"WoodFoundation"}},
                          Case{"Other", {"Wood", "StegosaurusEgg"}}, Case{"Armor", {}}}) {
        ASSERT_TRUE(ui.toggle(path(std::string("Filters/") + c.toggle))) << ui.lastError();
        EXPECT_EQ(shownNames(), c.names) << c.toggle;
    }
    reopen();
    EXPECT_TRUE(ui.isOn(path("Filters/All")));
    EXPECT_FALSE(ui.isOn(path("Filters/Armor")));
    EXPECT_EQ(shownNames().size(), 4u);
}

TEST_F(InventoryScreen, SelectingShowsTheTextsAndTheButtonsFollowTheStack) {
    PlayerItemsTemplate* sword = add("WoodSword");
    add("Wood", 5);
    player().EquipItem(sword, true);
    open();
    EXPECT_FALSE(ui.interactable(path("Use")));
    ASSERT_TRUE(ui.toggle(cell(0))) << ui.lastError();
    EXPECT_TRUE(ui.active(path("Info")));
    EXPECT_EQ(ui.text(path("Info/Name")), sword->itemInfo->GetNameLocalization());
    EXPECT_TRUE(ui.active(cell(0) + "/Equipped"));
    EXPECT_TRUE(ui.interactable(path("Use")));
    EXPECT_FALSE(ui.interactable(path("Drop"))) << "worn";
    EXPECT_FALSE(ui.interactable(path("Trash")));

    // Use on a worn item takes it off, and the mark in the cell goes without reopening.
    ASSERT_TRUE(ui.click(path("Use")));
    EXPECT_FALSE(sword->isEquipped);
    EXPECT_FALSE(ui.active(cell(0) + "/Equipped"));

    // Wood is not usable; selecting it moves the selection.
    ASSERT_TRUE(ui.toggle(cell(1)));
    EXPECT_EQ(screen->selectItem->itemInfo->itemName, "Wood");
    EXPECT_FALSE(ui.interactable(path("Use")));
    // The wood joins the stack of 5, and the count in the open screen follows by itself.
    add("Wood", 3);
    EXPECT_EQ(ui.text(cell(1) + "/Count"), "8");

    // During the opening tutorial nothing can be dropped or deleted.
    player().tutorial.tutorialQuest = false;
    // The sword is no longer worn by now, so it is the tutorial alone that holds these two buttons
    // back.
    ASSERT_TRUE(ui.toggle(cell(0)));
    EXPECT_FALSE(ui.interactable(path("Drop")));
    EXPECT_FALSE(ui.interactable(path("Trash")));
}

TEST_F(InventoryScreen, DropDeleteAndUseOfABuildingPiece) {
    add("Wood", 5);
    add("Stick", 7);
    add("WoodFoundation", 2);
    open();
    ASSERT_TRUE(ui.toggle(cell(0)));
    ASSERT_TRUE(ui.click(path("Drop"))) << ui.lastError();
    EXPECT_EQ(player().items.GetItemCountByTemplateId("Wood"), 0);
    // Dropping happens at once, without a question, and the remaining stacks move up, so cell 0
    // now holds the sticks.
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Stick", "WoodFoundation"}));
    EXPECT_EQ(screen->selectItem, nullptr);

    ASSERT_TRUE(ui.toggle(cell(0)));
    ASSERT_TRUE(ui.click(path("Trash")));
    ASSERT_TRUE(ui.active(path("DeleteItem")));
    EXPECT_EQ(ui.text(path("DeleteItem/Count")), "7");
    ASSERT_TRUE(ui.click(path("DeleteItem/Cancel")));
    EXPECT_EQ(player().items.GetItemCountByTemplateId("Stick"), 7);
    // Cancelling kept the selection, so the question can be raised again without picking the cell
    // anew.
    ASSERT_TRUE(ui.click(path("Trash")));
    ASSERT_TRUE(ui.click(path("DeleteItem/Confirm")));
    EXPECT_EQ(player().items.GetItemCountByTemplateId("Stick"), 0);
    EXPECT_FALSE(ui.active(path("DeleteItem")));
    EXPECT_FALSE(ui.active(path("Info")));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"WoodFoundation"}));

    ASSERT_TRUE(ui.toggle(cell(0)));
    ASSERT_TRUE(ui.click(path("Use")));
    // Build mode is asked for first and the menu closed after it.
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"build WoodFoundation", "close"}));
}

TEST_F(InventoryScreen, ConfirmingTheDeleteOfAStackThatWentMeanwhileDeletesNothing) {
    PlayerItemsTemplate* sticks = add("Stick", 7);
    ASSERT_NE(sticks, nullptr);
    // Copied now, because the stack is deleted further down and must not be read after that.
    const int id = sticks->itemObjectId;
    open();
    ASSERT_TRUE(ui.toggle(cell(0)));
    ASSERT_TRUE(ui.click(path("Trash")));
    ASSERT_TRUE(ui.active(path("DeleteItem")));
    // The stack goes while the question is open (eaten from the quick bar, say) and a new
    // stack of another item takes its id.
    player().DeleteItem(sticks);
    PlayerItemsTemplate* wood = add("Wood", 3);
    ASSERT_NE(wood, nullptr);
    // Makes sure the case really arises: the wood has the very id the question was opened for, so
    // an id match alone cannot tell the two apart.
    EXPECT_EQ(wood->itemObjectId, id);
    ASSERT_TRUE(ui.click(path("DeleteItem/Confirm")));
    EXPECT_FALSE(ui.active(path("DeleteItem")));
    EXPECT_EQ(player().items.GetItemCountByTemplateId("Wood"), 3);
}

// An empty bag of 25 fills page one with 15 free cells and leaves 10 and the purchase tile on page
// two. At 49 gold the price of 50 is one short, so Buy is off.
TEST_F(InventoryScreen, BuyingABagCellNeedsThePriceAndGrowsTheLastPage) {
    Balance::golds(49);
    open();
    EXPECT_FALSE(ui.active(path("Grid/AddNew"))) << "only on the last page";
    ASSERT_TRUE(ui.click(path("Next")));
    ASSERT_TRUE(ui.click(path("Grid/AddNew"))) << ui.lastError();
    ASSERT_TRUE(ui.active(path("BuyCell")));
    EXPECT_EQ(ui.text(path("BuyCell/Cost")), "50");
    EXPECT_FALSE(ui.interactable(path("BuyCell/Buy")));

    Balance::golds(50);
    // The dialog is closed and opened again so that it takes up the new balance.
    ASSERT_TRUE(ui.click(path("BuyCell/Close")));
    ASSERT_TRUE(ui.click(path("Grid/AddNew")));
    ASSERT_TRUE(ui.click(path("BuyCell/Buy"))) << ui.lastError();
    EXPECT_EQ(Balance::golds(), 0);
    EXPECT_EQ(player().bag.size, 26);
    // The next cell costs 100 and the balance is 0, so Buy is off again while the dialog stays
    // open.
    EXPECT_EQ(ui.text(path("BuyCell/Cost")), "100");
    EXPECT_FALSE(ui.interactable(path("BuyCell/Buy")));
    // 26 cells minus the 15 on the first page.
    EXPECT_EQ(page().cells, 11) << "the free cells of the second page grew by one";
    ASSERT_TRUE(ui.click(path("BuyCell/Coins")));
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"coins"}));
}

TEST_F(InventoryScreen, DraggingACellOntoTheRowPutsItOnAQuickSlot) {
    PlayerItemsTemplate* axe = add("StoneAxe");
    PlayerItemsTemplate* wood = add("Wood", 4);
    open();
    ASSERT_TRUE(ui.dragTo(cell(0), path("FastRow/Slot2"))) << ui.lastError();
    // Quick slots hold stack ids, with 0 for an empty slot.
    EXPECT_EQ(player().fastItems, (FastItems{0, 0, axe->itemObjectId, 0, 0, 0}));
    EXPECT_FALSE(screen->isDraggingItem);
    EXPECT_FALSE(ui.active("Inventory/FakeItem"));
    EXPECT_EQ(ui.spriteName("HudQuickSlots/Bar/Slot2/Icon"), "StoneAxe");

    // The opening tutorial lets only its own item be carried.
    player().tutorial.tutorialQuest = false;
    // The tutorial names its item by template id, unlike the quick slots, which go by stack id.
    player().tutorial.SelectItemId = axe->itemInfo->itemId;
    player().tutorial.TutorialStep = TutorialManager::AxeToFastSlot;
    // The drag itself succeeds as a gesture even though the wood is refused; only the slot shows
    // the refusal.
    ASSERT_TRUE(ui.dragTo(cell(1), path("FastRow/Slot0")));
    EXPECT_EQ(player().fastItems[0], 0);
    ASSERT_TRUE(ui.dragTo(cell(0), path("FastRow/Slot0")));
    // The axe moved from slot 2 to slot 0 and left 0 behind, so a stack sits in one slot at a
    // time.
    EXPECT_EQ(player().fastItems, (FastItems{axe->itemObjectId, 0, 0, 0, 0, 0}));
    (void)wood;
}
