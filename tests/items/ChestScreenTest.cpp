/*
 * Checks moving stacks between the player's bag and a chest by clicking cells in the real chest
 * layout. The fixture loads the screen, creates a chest object and listens for the close message;
 * open() then raises the open event, as the screen is not called directly. A click on the left
 * list puts a stack away and a click on the right one takes it out, and the tests compare the bag,
 * the chest's saved stacks, the title and the action log. A move happens whole or not at all.
 */
#include "ItemsFixture.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "base/DropBox.h"
#include "hud/PanelPlayerChest.h"
#include "items/PlayerChest.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "base/PlayerActionLog.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPanel = "Chest/Panel";

// Keeps the logged actions for inspection. It is installed by address, so TearDown uninstalls it
// while the fixture still exists.
struct Log : PlayerActionLog {
    std::vector<PlayerAction> actions;
    void AddAction(const PlayerAction& a) override { actions.push_back(a); }
};

class ChestScreen : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        PlayerActionLog::Install(&log);
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/chest"), nullptr);
        screen = ui.find(kPanel)->getComponent<PanelPlayerChest>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
        chest = env.h->createObject("ChestSmallInterior")->addComponent<PlayerChest>();
        // The same id 7 is used by open() and stored(); all three must agree for the screen to
        // show the stacks that the tests read.
        chest->uniqueId = 7;
        Events::instance().AddListener(this, &ChestScreen::closed);
    }
    void TearDown() override {
        Events::instance().RemoveListener(this, &ChestScreen::closed);
        PlayerActionLog::Install(nullptr);
        // A test may end with the screen still open, so the full-menu flag is cleared here for the
        // tests that follow.
        MApplication::fullMenu(false);
        MyPlayer::NewGame();
    }
    void closed(const EventLootClose&) { ++closes; }
    void open() {
        Events::instance().Raise(EventPlayerChestOpen{7, chest});
        env.h.step();
    }
    // Returns the live saved stacks by reference, so a test can fill the chest before opening it
    // as well as read it afterwards.
    std::vector<SavePlayerItems>& stored() { return MyPlayer::instance().playerChest.Get(7).stacks(); }
    static std::string left(int i) { return std::string(kPanel) + "/Left/Viewport/Content/" + cellName(i); }
    static std::string right(int i) { return std::string(kPanel) + "/Right/Viewport/Content/" + cellName(i); }
    // Five cells a row in both lists: index 7 gives Item_1_2.
    static std::string cellName(int i) {
        return "Item_" + std::to_string(i / 5) + "_" + std::to_string(i % 5);
    }
    int held(const char* name) { return MyPlayer::instance().items.GetItemCountByTemplateId(name); }
    std::string title() { return ui.text(std::string(kPanel) + "/Title"); }

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    Log log;
    PanelPlayerChest* screen = nullptr;
    PlayerChest* chest = nullptr;
    int closes = 0;
};

} // namespace

TEST_F(ChestScreen, AStackGoesIntoTheChestAndBackWhole) {
    MyPlayer::instance().AddItem("Wood", 30, true);
    MyPlayer::instance().AddItem("Rock", 4, true);
    open();
    ASSERT_TRUE(ui.active(kPanel));
    EXPECT_TRUE(MApplication::fullMenu());
    EXPECT_FALSE(MApplication::pause()) << "the game runs on";
    // The numbers are used stacks and capacity. Just the end of the title is compared, so the
    // words before it may change.
    EXPECT_TRUE(title().ends_with(" (0/10)")) << title();
    EXPECT_EQ(ui.text(left(0) + "/Count"), "30");

    ASSERT_TRUE(ui.click(left(0))) << ui.lastError();
    EXPECT_EQ(held("Wood"), 0);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].itemCount, 30);
    EXPECT_TRUE(title().ends_with(" (1/10)"));
    EXPECT_EQ(ui.spriteName(left(0) + "/Icon"), "Rock") << "the list closes up";
    EXPECT_EQ(ui.spriteName(right(0) + "/Icon"), "Wood");
    EXPECT_TRUE(log.actions.empty()) << "putting away is not logged";

    ASSERT_TRUE(ui.click(right(0)));
    // Taking out restores the full 30 in one click and writes a single log entry for the whole
    // stack.
    EXPECT_EQ(held("Wood"), 30);
    EXPECT_TRUE(stored().empty());
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].what, "Wood");
    EXPECT_EQ(log.actions[0].amount, 30);
    EXPECT_EQ(log.actions[0].fromName, "Chest");
    EXPECT_FALSE(ui.interactable(right(0))) << "an empty chest cell";

    ASSERT_TRUE(ui.click(std::string(kPanel) + "/Close"));
    EXPECT_FALSE(ui.active(kPanel));
    EXPECT_FALSE(MApplication::fullMenu());
    EXPECT_EQ(closes, 1);
}

TEST_F(ChestScreen, MovesThatDoNotFitChangeNothing) {
    // A full chest takes only what tops up its stacks.
    for (int i = 0; i < 9; ++i)
        stored().emplace_back(4, 0, 50, -1); // full stacks of rock
    // The tenth stack fills the last slot, so the chest can take no new stack, just 10 more wood
    // on this one.
    stored().emplace_back(1, 0, 90, -1);     // 90 of 100 wood
    MyPlayer::instance().AddItem("Wood", 30, true);
    // Set after the wood was added, so that stack occupies the single cell.
    MyPlayer::instance().bag.size = 1;
    open();
    // Ten of the 30 wood would fit on the chest's stack. The move is refused rather than split, so
    // the bag keeps all 30.
    ASSERT_TRUE(ui.click(left(0)));
    EXPECT_EQ(held("Wood"), 30) << "only ten would fit";
    EXPECT_EQ(stored().size(), 10u);

    // With the one bag cell used, a chest stack that needs a new cell stays.
    ASSERT_TRUE(ui.click(right(0)));
    EXPECT_EQ(stored().size(), 10u);
    EXPECT_EQ(held("Rock"), 0);
}
