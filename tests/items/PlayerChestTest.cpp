/*
 * Opens a chest by a press and advances scaled game time to check its states: closed, opening,
 * then open about a second later with one event that carries its id. The loot screen's close event
 * returns it to closed, after which it can be opened again.
 */
#include "ItemsFixture.h"

#include "items/PlayerChest.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include <gtest/gtest.h>

namespace {

// Records the ids of opened chests. It registers its own address as listener, so copying is
// disabled: a copy's destructor would remove a listener it had not added.
struct ChestScreen {
    ChestScreen() { Events::instance().AddListener<EventPlayerChestOpen>(this, &ChestScreen::open); }
    ~ChestScreen() { Events::instance().RemoveListener<EventPlayerChestOpen>(this, &ChestScreen::open); }
    ChestScreen(const ChestScreen&) = delete;
    ChestScreen& operator=(const ChestScreen&) = delete;
    std::vector<int> opened;
    void open(const EventPlayerChestOpen& e) { opened.push_back(e.id); }
};

TEST(PlayerChestTest, OpensOnceASecondAfterThePressAndClosesWithTheLootScreen) {
    ItemsHarness env;
    ChestScreen screen;
    auto* chest = env.h->createObject("chest")->addComponent<PlayerChest>();
    chest->uniqueId = 42;
    chest->Open();
    EXPECT_EQ(chest->state, PlayerChest::State::opening);
    env.h.runScaledSeconds(0.5);
    // Had this press restarted the wait, 0.6 seconds more would not be enough; the event at 1.1
    // seconds in total shows that the first press still counts.
    chest->Open(); // pressed again while it opens
    EXPECT_TRUE(screen.opened.empty());
    env.h.runScaledSeconds(0.6);
    EXPECT_EQ(screen.opened, (std::vector<int>{42}));
    EXPECT_EQ(chest->state, PlayerChest::State::open);
    // Two more seconds show that an open chest doesn't send its event again.
    env.h.runScaledSeconds(2);
    EXPECT_EQ(screen.opened.size(), 1u);

    WorldEvents::LootClose();
    EXPECT_EQ(chest->state, PlayerChest::State::closed);
    WorldEvents::LootClose(); // a loot screen closing while no chest is open changes nothing
    EXPECT_EQ(chest->state, PlayerChest::State::closed);
    chest->Open();
    env.h.runScaledSeconds(1.1);
    EXPECT_EQ(screen.opened, (std::vector<int>{42, 42}));
}

} // namespace
