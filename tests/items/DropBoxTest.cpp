/*
 * Tests the bag and chest records themselves: merging stacks, sharing bags between near drops,
 * handing out ids, loading, and the binary form used in the slot file. The fixture owns its
 * DropBoxManager and calls it directly, so no dropper or shown object takes part. What the manager
 * announces is collected by BagEvents, a listener that lives as long as the test that declares it.
 * The island is a global read through an installed function, so a test moves to another island by
 * changing g_island before the next call.
 */
#include "ItemsFixture.h"

#include "base/ChestInteract.h"
#include "items/DropBoxManager.h"
#include "base/ItemCollection.h"
#include "items/PlayerChestManager.h"
#include "base/PlayerItemsTemplate.h"
#include "base/CurrentIsland.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

namespace {

// Two items with a limit of 20 give easy sums, and one with a limit of 0 exercises the lowest
// bound.
const char* kItems = R"(
  <item_template item_id="1" name="Grain" type="Resource" max_stack="20" />
  <item_template item_id="2" name="Stone" type="Resource" max_stack="20" />
  <item_template item_id="3" name="Odd" type="Resource" max_stack="0" />)";

// Kept outside the fixture because the hook is installed as a plain function, which cannot reach
// fixture members.
std::int16_t g_island = 0;
std::int16_t island() {
    return g_island;
}

/// Bags appearing in and leaving the world.
class BagEvents {
public:
    BagEvents() {
        Events::instance().AddListener<EventDropItem>(this, &BagEvents::shown);
        Events::instance().AddListener<EventDropItemDestroy>(this, &BagEvents::gone);
        Events::instance().AddListener<EventPlayerDropItem>(this, &BagEvents::asked);
    }
    // Listeners are registered with this object's address, so they must be removed before it dies;
    // for the same reason it cannot be copied.
    ~BagEvents() {
        Events::instance().RemoveListener<EventDropItem>(this, &BagEvents::shown);
        Events::instance().RemoveListener<EventDropItemDestroy>(this, &BagEvents::gone);
        Events::instance().RemoveListener<EventPlayerDropItem>(this, &BagEvents::asked);
    }
    BagEvents(const BagEvents&) = delete;
    BagEvents& operator=(const BagEvents&) = delete;
    std::vector<int> shownIds, goneIds;
    std::vector<std::vector<SavePlayerItems>> asks;

private:
    void shown(const EventDropItem& e) { shownIds.push_back(e.box->id); }
    void gone(const EventDropItemDestroy& e) { goneIds.push_back(e.id); }
    void asked(const EventPlayerDropItem& e) {
        EXPECT_EQ(e.dropType, DropBox::DropType::manual);
        // Copies the stacks, since the list belongs to whoever raised the event and may be gone
        // once the call returns.
        asks.push_back(*e.items);
    }
};

class DropBoxTest : public ::testing::Test {
protected:
    DropBoxTest() {
        env.provide("data/items", itemTable(kItems));
        CurrentIsland::Install(&island);
    }
    ~DropBoxTest() override {
        // The hook and the island number outlive the fixture, so both are put back for the next
        // test.
        CurrentIsland::Install(nullptr);
        g_island = 0;
    }
    // Unit counts in stack order. The bag must have an item list, as the optional is read without
    // a check.
    static std::vector<int> counts(const DropBox& b) {
        std::vector<int> out;
        for (const auto& s : *b.items)
            out.push_back(s.itemCount);
        return out;
    }
    void drop(int templateId, int count, glm::vec3 at, DropBox::DropType kind = DropBox::DropType::manual) {
        // The fields are template id, stack id, count, durability and worn flag. Stack id 7 is
        // there so that a test can see it being stripped.
        std::vector<SavePlayerItems> items{{templateId, 7, count, 0, false}};
        bags.PlayerDropItem(items, at, kind);
        EXPECT_EQ(items[0].itemCount, 0) << "the dropped stack is consumed";
    }

    ItemsHarness env;
    DropBoxManager bags;
};

// 30 units split at the limit of 20 into 20 and 10. The second drop is 10 units away, 100 squared,
// so its 30 top up the 10 and open one more stack.
TEST_F(DropBoxTest, NearDropsOfOneKindMergeIntoOneBag) {
    BagEvents events;
    drop(1, 30, {0, 0, 0});
    ASSERT_EQ(bags.boxes.size(), 1u);
    EXPECT_EQ(counts(bags.boxes.at(1)), (std::vector<int>{20, 10}));
    EXPECT_EQ(bags.boxes.at(1).items->at(0).itemObjectId, 0) << "bag stacks carry no stack id";
    drop(1, 30, {10, 0, 0});
    ASSERT_EQ(bags.boxes.size(), 1u);
    EXPECT_EQ(counts(bags.boxes.at(1)), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(events.shownIds, (std::vector<int>{1})) << "the bag is shown once";
}

// Two drops share a bag when the squared distance is below 500 and both kind and island agree. The
// offset (20, 0, 10) gives 400 + 100 = 500, which is already too far.
TEST_F(DropBoxTest, WhatCountsAsNear) {
    struct Case {
        glm::vec3 second;
        DropBox::DropType kind;
        std::int16_t islandAtSecond;
        std::size_t bags;
    };
    const float justInside = std::sqrt(499.9f);
    const std::vector<Case> cases = {
        {{justInside, 0, 0}, DropBox::DropType::manual, 0, 1},
        {{std::sqrt(500.f), 0, 0}, DropBox::DropType::manual, 0, 2}, // exactly 500 is not near
        {{20, 0, 10}, DropBox::DropType::manual, 0, 2},              // 500 squared
        {{0, 0, 0}, DropBox::DropType::death, 0, 2},                 // kinds never merge
        {{0, 0, 0}, DropBox::DropType::manual, 1, 2},                // another island
    };
    for (const Case& c : cases) {
        bags.Clear();
        // Back to island 0 before the first drop, since the previous row may have left another
        // island set.
        g_island = 0;
        drop(2, 5, {0, 0, 0});
        g_island = c.islandAtSecond;
        drop(2, 5, c.second, c.kind);
        EXPECT_EQ(bags.boxes.size(), c.bags) << c.second.x << "," << c.second.z;
    }
}

TEST_F(DropBoxTest, ABagKeepsItsCountdownRunningUntilMoreIsMergedIn) {
    drop(1, 5, {0, 0, 0});
    // The reference stays good through the later drops because merging changes the bag in its
    // place in the map.
    DropBox& bag = bags.boxes.at(1);
    drop(1, 5, {1, 0, 0});
    EXPECT_FALSE(bag.restartTimer()) << "a countdown not started yet needs no restart";
    // Stands for a countdown in progress; only a value above zero makes the next merge ask for a
    // restart.
    bag.lifeTime = 120;
    drop(1, 5, {1, 0, 0});
    EXPECT_TRUE(bag.restartTimer());
    EXPECT_EQ(counts(bag), (std::vector<int>{15}));
}

// The two Grain stacks have room for 8 and 2, so 10 more units fill both exactly and open no new
// stack. The Stone stack between them is left alone and the order is kept.
TEST_F(DropBoxTest, MergingFillsTheFullestStackFirst) {
    DropBox chest;
    chest.items = std::vector<SavePlayerItems>{{1, 0, 12, 0}, {2, 0, 3, 0}, {1, 0, 18, 0}};
    SavePlayerItems add(1, 0, 10, 0);
    chest.Merge(add);
    EXPECT_EQ(counts(chest), (std::vector<int>{20, 3, 20}));
    SavePlayerItems odd(3, 0, 2, 0);
    chest.Merge(odd); // a stack limit below 1 stacks one per stack
    EXPECT_EQ(counts(chest), (std::vector<int>{20, 3, 20, 1, 1}));
}

// The search starts at the smallest id in use and returns the first number missing after it. So
// {1, 2, 5, 6} gives 3, but {2, 3} gives 4 and not 1; an empty pool starts at 1.
TEST_F(DropBoxTest, BagIdsReuseTheFirstGap) {
    struct Case {
        std::vector<int> used;
        int expected;
    };
    const std::vector<Case> cases = {{{}, 1},  {{1, 2, 3}, 4},    {{1, 3}, 2},    {{2, 3}, 4},
                                     {{5}, 6}, {{1, 2, 5, 6}, 3}, {{1, 2, 5}, 3}, {{3, 4}, 5}};
    for (const Case& c : cases) {
        bags.idPool = c.used;
        EXPECT_EQ(bags.GetNewObjectId(), c.expected);
    }
}

TEST_F(DropBoxTest, EmptiedBagsLeaveAndTheirIdsComeBack) {
    BagEvents events;
    // At 100 units apart the drops are too far from one another to merge, which gives bags 1, 2
    // and 3.
    for (int i = 0; i < 3; ++i)
        drop(1, 1, {100.f * i, 0, 0});
    bags.CheckDestroy(bags.Get(2));
    EXPECT_NE(bags.Get(2), nullptr) << "a bag with stacks stays";
    bags.DestroyDropBox(bags.Get(2));
    EXPECT_EQ(bags.Get(2), nullptr);
    EXPECT_EQ(events.goneIds, (std::vector<int>{2}));
    // Bags 1 and 3 remain, so the gap at 2 is filled again.
    drop(1, 1, {500, 0, 0});
    EXPECT_NE(bags.Get(2), nullptr);
    bags.DestroyDropBox(bags.Get(1));
    bags.DestroyDropBox(bags.Get(2));
    // Only bag 3 is left, so counting starts there and the next id is 4.
    drop(1, 1, {700, 0, 0});
    EXPECT_NE(bags.Get(4), nullptr) << "ids below the smallest in use are not handed out";
    bags.CheckDestroy(nullptr);
    EXPECT_EQ(bags.Get(99), nullptr);
}

// Load rebuilds the id pool from the map keys, for bags of other islands too, so their ids are not
// given out twice. Clear announces both bags as gone, including the one that was never shown.
TEST_F(DropBoxTest, LoadShowsOnlyTheCurrentIslandsBagsAndClearTakesAllAway) {
    BagEvents events;
    DropBox a, b;
    a.islandId = 1;
    b.islandId = 2;
    a.id = 5;
    b.id = 99; // a record whose id disagrees with its key takes the key
    bags.boxes = {{5, a}, {8, b}};
    g_island = 2;
    bags.Load();
    EXPECT_EQ(bags.idPool, (std::vector<int>{5, 8}));
    EXPECT_EQ(bags.boxes.at(8).id, 8);
    EXPECT_EQ(events.shownIds, (std::vector<int>{8}));
    bags.Clear();
    EXPECT_EQ(events.goneIds, (std::vector<int>{5, 8}));
    EXPECT_TRUE(bags.boxes.empty());
    EXPECT_TRUE(bags.idPool.empty());
}

// The static call only raises a request carrying a copy; it takes nothing from the stack itself,
// whose count stays 6. The copy keeps stack id and durability but loses the worn flag, and a null
// stack raises nothing.
TEST_F(DropBoxTest, DroppingOneStackAsksForABagOfItsCopy) {
    BagEvents events;
    PlayerItemsTemplate stack(4, 2, 6);
    stack.isEquipped = true;
    DropBoxManager::DropItem(&stack);
    DropBoxManager::DropItem(nullptr);
    ASSERT_EQ(events.asks.size(), 1u);
    EXPECT_EQ(events.asks[0], (std::vector<SavePlayerItems>{{2, 4, 6, stack.itemDurability, false}}));
    EXPECT_EQ(stack.itemCount, 6);
}

// Room is what is left in matching stacks plus the free places: 20 - 15 = 5, and one free place
// holds 20 more, so 25 fits and 26 does not. With a capacity of 9 there is no free place and only
// 5 would fit.
TEST_F(DropBoxTest, ChestRoomCheck) {
    struct Case {
        int add;
        bool fits;
    };
    // Capacity 10 with 9 stacks, one of them 15 units of a 20-unit item.
    const std::vector<Case> cases = {{5, true}, {10, true}, {25, true}, {26, false}, {30, false}, {0, true}};
    PlayerChestManager chests;
    DropBox& chest = chests.Get(40);
    chest.items = std::vector<SavePlayerItems>(8, SavePlayerItems(2, 0, 20, 0));
    chest.items->push_back(SavePlayerItems(1, 0, 15, 0));
    for (const Case& c : cases)
        EXPECT_EQ(chests.CheckAdd(40, SavePlayerItems(1, 0, c.add, 0), 10), c.fits) << c.add;
    EXPECT_FALSE(chests.CheckAdd(40, SavePlayerItems(1, 0, 6, 0), 9));
}

// Reading the count leaves the chest map empty, whereas CheckAdd creates the record and stamps it
// with the current island. The count is of stacks, not units: 25 Grain become 20 + 5, hence 2.
TEST_F(DropBoxTest, ChestRecordsAreMadeOnFirstUseAndKept) {
    PlayerChestManager chests;
    g_island = 3;
    EXPECT_EQ(chests.GetItemsCount(7), 0);
    EXPECT_TRUE(chests.boxs.empty()) << "counting makes no record";
    EXPECT_TRUE(chests.CheckAdd(7, SavePlayerItems(1, 0, 5, 0), 4));
    ASSERT_EQ(chests.boxs.size(), 1u);
    EXPECT_EQ(chests.boxs.at(7).islandId, 3);
    SavePlayerItems in(1, 0, 25, 0);
    chests.Add(7, in);
    EXPECT_EQ(in.itemCount, 0);
    EXPECT_EQ(chests.GetItemsCount(7), 2);
    // Points into the chest's own list, so it has to be taken after the last Add: a growing vector
    // may move its stacks.
    const SavePlayerItems* first = &chests.Get(7).items->front();
    SavePlayerItems lookalike = *first;
    chests.Delete(7, &lookalike); // only that very stack object is removed
    EXPECT_EQ(chests.GetItemsCount(7), 2);
    chests.Delete(7, first);
    EXPECT_EQ(chests.GetItemsCount(7), 1);
}

// The slot file carries bags and chests as DropBox records, and old files may still hold
// interactive world chests.
struct BagHolder {
    static constexpr std::string_view binaryClass = "BagHolder";
    // Both maps are optional, so a file that has only one of them can still be represented.
    std::optional<std::map<std::int32_t, ChestInteract>> interactChest;
    std::optional<std::map<std::int32_t, DropBox>> boxs;
    // One field list serves reading and writing, with S const or not; the strings are the names
    // stored in the stream.
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f.dictionary("interactChest", self.interactChest);
        f.dictionary("boxs", self.boxs);
    }
};

// Values differ from their defaults, with a negative island among them, so a field that was
// skipped would show up after reading.
TEST_F(DropBoxTest, BagsAndLegacyChestsRoundTripThroughTheSlotStream) {
    BagHolder h;
    DropBox bag;
    bag.id = 4;
    bag.islandId = -2;
    bag.position = {1.5f, 2, 3};
    bag.items = std::vector<SavePlayerItems>{{1, 0, 20, 0}, {2, 0, 3, 9}};
    bag.lifeTime = 61;
    bag.restartTimer(true);
    bag.dropType = DropBox::DropType::wheat;
    h.boxs = std::map<std::int32_t, DropBox>{{4, bag}};
    ChestInteract old;
    old.type = 2;
    old.objectUniqueId = 77;
    old.isOpen = true;
    old.money = ChestTemplateMoney{1, 50};
    h.interactChest = std::map<std::int32_t, ChestInteract>{{77, old}};
    const auto bytes = engine::nrbf::write(h);
    const std::string text(bytes.begin(), bytes.end());
    // The names are searched for in the raw bytes because a round trip alone would still pass if
    // writer and reader both changed a name, and existing files would then no longer match.
    for (const char* name : {"DropBox", "DropBox+DropType", "<restartTimer>k__BackingField", "lifeTime",
                             "islandId", "ChestInteract", "objectUniqueId", "isOpen", "ChestTemplateMoney"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    auto back = engine::nrbf::read<BagHolder>(bytes);
    ASSERT_TRUE(back) << back.error().describe();
    const DropBox& b = back.value().boxs->at(4);
    EXPECT_EQ(b.id, 4);
    EXPECT_EQ(b.islandId, -2);
    EXPECT_EQ(b.position, bag.position);
    EXPECT_EQ(b.items, bag.items);
    EXPECT_EQ(b.lifeTime, 61);
    EXPECT_TRUE(b.restartTimer());
    EXPECT_EQ(b.dropType, DropBox::DropType::wheat);
    const ChestInteract& c = back.value().interactChest->at(77);
    EXPECT_EQ(c.objectUniqueId, 77);
    EXPECT_TRUE(c.isOpen);
    EXPECT_EQ(c.money->count, 50);
    // The chest was written without an item list and must come back without one, not with an empty
    // one.
    EXPECT_FALSE(c.items);
}

} // namespace
