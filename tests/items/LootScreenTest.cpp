/*
 * Drives the loot panel through its real layout and the shared player state. Each test puts a
 * dropped bag in the world, opens it through the world event and steps the engine once, then works
 * the panel by clicks and toggles on object paths. Results are read back from three sides: the
 * panel's widgets, the player's inventory and bags, and the number of close events heard. The cell
 * estimate that decides what may be selected is also checked by itself, without an engine.
 */
#include "ItemsFixture.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "base/DropBox.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/LootItemIconTemplate.h"
#include "hud/PanelLoot.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPanel = "Loot/Panel";

// Pause state, event listeners and the player are shared by the whole process, so whatever SetUp
// changes there must be put back in TearDown or it leaks into later tests.
class LootScreen : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/loot"), nullptr);
        loot = ui.find(kPanel)->getComponent<PanelLoot>();
        ASSERT_NE(loot, nullptr);
        loot->Init();
        // The listener holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        Events::instance().AddListener(this, &LootScreen::closed);
    }
    void TearDown() override {
        Events::instance().RemoveListener(this, &LootScreen::closed);
        // A test may end with the panel still open, for instance after a failed assertion, so the
        // pause and menu flags are cleared here whatever the panel did.
        MApplication::pause(false);
        MApplication::fullMenu(false);
        MyPlayer::NewGame();
    }
    void closed(const EventLootClose&) { ++closes; }
    // The name must be in the item table, because the template is dereferenced without a check.
    int id(const char* name) { return ParseObjects::instance().items()->GetTemplate(name)->itemId; }
    /// A bag of these stacks in the world, opened as the action button does.
    DropBox* openBag(std::vector<std::pair<const char*, int>> stacks,
                     DropBox::DropType type = DropBox::DropType::manual) {
        std::vector<SavePlayerItems> items;
        for (auto [name, count] : stacks)
            items.emplace_back(id(name), 0, count, -1);
        MyPlayer::instance().dropBox.PlayerDropItem(items, {0, 0, 0}, type);
        // The bag is taken from the end of the container, so the new bag has to sort after those
        // already there. The pointer aims into the container and is of no use once the bag is
        // taken or deleted.
        DropBox* bag = &MyPlayer::instance().dropBox.boxes.rbegin()->second;
        WorldEvents::LootOpenBox(bag);
        env.h.step();
        return bag;
    }
    void fillInventory(int freeCells) {
        MyPlayer& p = MyPlayer::instance();
        // Each axe gets a new object id and so a cell of its own. The loop ends when size minus
        // used cells is no more than freeCells; a bag that is already fuller is left as it is.
        while (p.bag.size - int(p.items.Items.size()) > freeCells)
            p.items.AddItem(p.GetNewObjectId(), id("StoneAxe"), 1);
    }
    static std::string path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    std::string cellPath(int i) {
        auto* content = ui.find(path("Scroll/Content"));
        // Goes through the child's own name, so the tests don't depend on how the panel names its
        // cells.
        return path("Scroll/Content/") + content->transform().child(i)->gameObject().name();
    }
    std::string freeText() { return ui.text(path("FreeSlots")); }
    /// The cell of the bag's stack of that item.
    std::string cellOf(const char* name) {
        // Items and icons are parallel lists: index i in one is the same stack as index i in the
        // other and as child i of the scroll content.
        for (std::size_t i = 0; i < loot->CurrentLootItems.size(); ++i)
            if (loot->CurrentLootItems[i].itemTemplateId == id(name)) return cellPath(int(i));
        return {};
    }
    LootItemIconTemplate* iconOf(const char* name) {
        for (std::size_t i = 0; i < loot->CurrentLootItems.size(); ++i)
            if (loot->CurrentLootItems[i].itemTemplateId == id(name)) return loot->CurrentLootIcons[i];
        return nullptr;
    }

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    PanelLoot* loot = nullptr;
    int closes = 0;
};

} // namespace

TEST(LootEstimate, CellsABagStackNeedsBeyondToppingUpHeldStacks) {
    struct Case {
        int count, held, max, cells;
    };
    // Exactly filling the room already counts as a cell: 5 onto 15 of 20 gives 1, while 3 onto 15
    // gives 0. For 45 onto 25, the part-filled stack of 5 takes 15 and the other 30 need 2 cells.
    // With nothing held, one stack's room is still granted, so 60 leaves 40 and gives 2.
    for (Case c :
         {Case{20, 0, 20, 1}, Case{5, 0, 20, 0}, Case{5, 15, 20, 1}, Case{3, 15, 20, 0}, Case{3, 25, 20, 0},
          // More than the part-filled held stack can take, and a bag stack above a whole stack.
          Case{16, 25, 20, 1}, Case{45, 25, 20, 2}, Case{60, 0, 20, 2}, Case{1, 40, 20, 1}}) {
        SavePlayerItems s(1, 0, c.count, 0);
        EXPECT_EQ(PanelLoot::CellsNeeded(s, c.held, c.max), c.cells)
            << c.count << " onto " << c.held << " of max " << c.max;
    }
}

TEST_F(LootScreen, OpeningShowsTheStacksFreeCellsAndTimeAndPauses) {
    fillInventory(2);
    DropBox* bag = openBag({{"Wood", 30}, {"StoneAxe", 1}, {"Rock", 4}});
    // Changed after openBag has run its one step, and no step follows, so the time text checked
    // below is still the one from opening.
    bag->lifeTime = 125;
    ASSERT_TRUE(loot->isOpen);
    EXPECT_TRUE(MApplication::pause());
    EXPECT_EQ(loot->CurrentLootIcons.size(), 3u);
    EXPECT_EQ(ui.spriteName(cellOf("StoneAxe") + "/Icon"), "StoneAxe");
    EXPECT_EQ(ui.text(cellOf("Wood") + "/Count"), "30");
    EXPECT_FALSE(ui.active(cellOf("StoneAxe") + "/Count")) << "a single tool shows no count";
    EXPECT_TRUE(freeText().ends_with("2")) << freeText();
    EXPECT_FALSE(ui.interactable(path("TakeAll"))) << "three stacks, two cells";
    EXPECT_EQ(ui.text(path("TimeLeft")), "") << "the countdown had not started when it opened";

    // A second bag while this one is open is ignored.
    WorldEvents::LootOpenBox(bag);
    EXPECT_EQ(loot->CurrentLootIcons.size(), 3u);
    ASSERT_TRUE(ui.click(path("Close")));
    EXPECT_FALSE(loot->isOpen);
    EXPECT_FALSE(MApplication::pause());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(MyPlayer::instance().dropBox.boxes.size(), 1u) << "closing leaves the bag";
}

TEST_F(LootScreen, SelectingCountsCellsRefusesWhenFullAndTakesTheSelection) {
    fillInventory(1);
    // Whole stacks need a cell each; two leaves top up nothing but fit the estimate's room.
    openBag({{"Stick", 50}, {"Rock", 50}, {"Leaf", 2}});
    ASSERT_TRUE(ui.toggle(cellOf("Stick"))) << ui.lastError();
    EXPECT_TRUE(iconOf("Stick")->IsOn);
    // The 50 sticks use up the one free cell, so the label drops from 1 to 0 on selection, before
    // anything is taken.
    EXPECT_TRUE(freeText().ends_with("0")) << freeText();
    ASSERT_TRUE(ui.toggle(cellOf("Rock")));
    EXPECT_FALSE(iconOf("Rock")->IsOn) << "no cell left";
    EXPECT_FALSE(ui.active(cellOf("Rock") + "/Selected"));
    // A refused selection recolours the free-cell label; the time label serves as the reference,
    // which keeps a literal colour out of the test.
    EXPECT_EQ(ui.find(path("FreeSlots"))->getComponent<engine::Text>()->colour(),
              ui.find(path("TimeLeft"))->getComponent<engine::Text>()->colour());
    // Two leaves cost no cell in the estimate, so they can be selected even with 0 cells left.
    ASSERT_TRUE(ui.toggle(cellOf("Leaf")));
    EXPECT_TRUE(iconOf("Leaf")->IsOn);

    // Deselecting gives the cell back.
    ASSERT_TRUE(ui.toggle(cellOf("Stick")));
    EXPECT_TRUE(freeText().ends_with("1"));
    ASSERT_TRUE(ui.toggle(cellOf("Rock")));
    EXPECT_TRUE(ui.interactable(path("TakeSelected")));
    ASSERT_TRUE(ui.click(path("TakeSelected")));
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Leaf"), 2);
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Stick"), 0) << "not selected";
    EXPECT_FALSE(loot->isOpen);
    EXPECT_EQ(closes, 1);
}

TEST_F(LootScreen, TakeAllAndDeleteAllRemoveTheBag) {
    struct Case {
        const char* button;
        int woodAfter;
    };
    for (Case c : {Case{"TakeAll", 30}, Case{"DeleteAll", 0}}) {
        SCOPED_TRACE(c.button);
        // Empties the inventory and the dropped bags between cases, while the panel itself is
        // reused; the second case therefore also shows that it can be opened again.
        MyPlayer::NewGame();
        openBag({{"Wood", 30}, {"Rock", 4}});
        ASSERT_TRUE(ui.click(path(c.button))) << ui.lastError();
        EXPECT_TRUE(MyPlayer::instance().dropBox.boxes.empty());
        EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Wood"), c.woodAfter);
        EXPECT_FALSE(loot->isOpen);
        EXPECT_FALSE(ui.active(kPanel));
    }
    // The counter isn't reset between the cases, so 2 means one close event for each button.
    EXPECT_EQ(closes, 2);
}
