/*
 * Checks the item container, the stacking rules that work on it, the object id pool and the growth
 * of the bag, all against a small item table handed to the harness. The tests fill the container
 * directly, then start a recorder and compare the text lines it collects with the expected ones,
 * so both the resulting stacks and the order of announcements are fixed. Stacks and ids live in
 * separate objects that must agree, which is why stacks are created with ids taken from the pool.
 * Wallet, sounds, action log and unlock counters are process-wide, so tests that use them set the
 * starting value or remove what they installed.
 */
#include "BusRecorder.h"
#include "ItemsFixture.h"

#include "items/Bag.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "items/ItemObjectIds.h"
#include "items/ItemStacking.h"
#include "items/ItemUnlockManager.h"
#include "items/PlayerItemsColection.h"
#include "base/ItemSounds.h"
#include "base/PlayerActionLog.h"

#include "base/LoadSaveHelper.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The limits are picked to make the arithmetic short: 5 pebbles fill a stack, while 0 for Odd
// exercises the lowest bound. Expected counts, cells and durabilities below are worked out from
// these numbers, so changing an attribute here shifts results in several tests.
const char* kItems = R"(
  <item_template item_id="1" name="Pebble" type="Resource" max_stack="5" />
  <item_template item_id="2" name="Log" type="Resource" max_stack="100" />
  <item_template item_id="3" name="Blade" slot="RightArm" type="Sword" max_stack="1" durability="100" />
  <item_template item_id="4" name="Wall" type="BuildingsWood" max_stack="10" />
  <item_template item_id="5" name="Bow" slot="BothArm" type="Bow" max_stack="1" durability="50" />
  <item_template item_id="6" name="Meal" type="Food" max_stack="20"><actions><heal stat="FOOD" value="10" /></actions></item_template>
  <item_template item_id="7" name="Odd" type="Resource" max_stack="0" />
  <item_template item_id="8" name="Shield" slot="LeftArm" type="Special" max_stack="1" durability="10" />)";

// Members are built in the order they are declared, so the harness exists before the container and
// the id pool and outlives both.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        // Both tables are provided before the item collection is requested. Holding the shared
        // pointer then keeps the collection alive while tests use references obtained from item().
        env.provide("data/items", itemTable(kItems));
        env.provide("data/recipes", R"(<recipe_templates>
            <recipe_template name="Wall"><ingredient item_name="Log" item_count="4" /><ingredient item_name="Pebble" item_count="2" /></recipe_template>
            </recipe_templates>)");
        items = ParseObjects::instance().items();
    }
    // The name must be one from kItems, because the result of the lookup is dereferenced at once.
    const ItemTemplate& item(const char* name) { return *items->GetTemplate(name); }
    /// Stacks of the item with these counts, with ids 1, 2, ... in use.
    void stacksOf(const char* name, std::vector<int> counts) {
        // Each count becomes a stack of its own: adding straight to the container neither merges
        // with an existing stack nor applies the limit. That lets tests build states such as {4,
        // 4} pebbles, or counts far beyond max_stack.
        for (int c : counts)
            inv.AddItem(ids.GetNewObjectId(), item(name).itemId, c);
    }
    // The counts come in container order, so comparing them also checks where new stacks were
    // placed.
    std::vector<int> counts() const {
        std::vector<int> out;
        for (const auto& s : inv.Items)
            out.push_back(s->itemCount);
        return out;
    }

    ItemsHarness env;
    std::shared_ptr<const ItemCollection> items;
    PlayerItemsColection inv;
    ItemObjectIds ids;
};

TEST_F(InventoryTest, AddingPoursIntoStacksUpToTheLimitThenAppendsWithPerStackDeltas) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int add;
        std::vector<int> after;
        std::vector<std::string> messages;
    };
    // In the first case the stack of 3 has room for 2, which leaves 5 of the 7 for a new stack:
    // hence "+2" for id 1 and "+5" for id 2. A stack that is already full gets no message, as {5,
    // 2} shows, where the first line concerns id 2.
    const std::vector<Case> cases = {
        {"Pebble", {3}, 7, {5, 5}, {"count 1 +2", "count 2 +5"}},
        {"Pebble", {}, 11, {5, 5, 1}, {"count 1 +5", "count 2 +5", "count 3 +1"}},
        {"Pebble", {5, 2}, 4, {5, 5, 1}, {"count 2 +3", "count 3 +1"}},
        {"Pebble", {4, 4}, 1, {5, 4}, {"count 1 +1"}},
        {"Log", {99}, 1, {100}, {"count 1 +1"}},
        {"Odd", {}, 2, {1, 1}, {"count 1 +1", "count 2 +1"}}, // a limit below 1 stacks one per stack
        {"Pebble", {2}, 0, {2}, {}},
    };
    for (const Case& c : cases) {
        // Both must be emptied for every case. The messages name object ids, and these begin at 1
        // again only when the pool is empty.
        inv.Clear();
        ids.Clear();
        stacksOf(c.name, c.before);
        // Listening starts after the initial stacks are in, so the lines can hold nothing but what
        // the call under test announces.
        BusRecorder bus;
        auto touched = ItemStacking::AddItem(inv, ids, item(c.name), c.add);
        EXPECT_EQ(counts(), c.after) << c.name << " +" << c.add;
        EXPECT_EQ(bus.lines, c.messages) << c.name << " +" << c.add;
        // The call returns one entry for each stack it changed or created, and so none when 0 is
        // added.
        EXPECT_EQ(touched.size(), c.messages.size());
    }
}

TEST_F(InventoryTest, CapacityCountsRoomInStacksOfTheItemPlusFreeCells) {
    struct Case {
        std::vector<int> pebbles;
        int otherStacks;
        int bag;
        int add;
        int newStacks;
        bool fits;
    };
    // With {3} pebbles, adding 7 fills 2 into the old stack and needs one new stack for the other
    // 5. That makes two cells in all, which a bag of 2 holds and a bag of 1 does not. The case {4}
    // with 24 others shows that a full bag still accepts what merely tops up a stack.
    for (const Case& c :
         {Case{{}, 0, 25, 11, 3, true}, Case{{3}, 0, 2, 7, 1, true}, Case{{3}, 0, 1, 7, 1, false},
          Case{{5, 5}, 22, 25, 5, 1, true}, Case{{5, 5}, 23, 25, 1, 1, false}, Case{{4}, 24, 25, 1, 0, true},
          Case{{}, 25, 25, 1, 1, false}, Case{{}, 0, 25, 0, 0, true}}) {
        inv.Clear();
        ids.Clear();
        stacksOf("Pebble", c.pebbles);
        // Every Log goes in as a separate stack of 1 and uses a cell, although its limit is 100:
        // capacity counts stacks, not units.
        for (int i = 0; i < c.otherStacks; ++i)
            inv.AddItem(ids.GetNewObjectId(), 2, 1);
        EXPECT_EQ(ItemStacking::NewStacksNeeded(inv, item("Pebble"), c.add), c.newStacks);
        EXPECT_EQ(ItemStacking::CheckAddItem(inv, c.bag, item("Pebble"), c.add), c.fits)
            << c.pebbles.size() << " + " << c.otherStacks << " in " << c.bag << " adding " << c.add;
    }
}

TEST(ItemObjectIdsTest, NewIdFillsTheFirstGapAboveTheSmallestUsedId) {
    struct Case {
        std::vector<int> used;
        int next;
    };
    // The search starts from the smallest id in use, so {5, 6} gives 7 and not 1, and {2, 7, 9}
    // gives 3. The list needs no sorting, as {4, 2, 1} shows, and the repeated 1 in the last case
    // is not taken for a gap.
    for (const Case& c : {Case{{}, 1}, Case{{5, 6}, 7}, Case{{1, 2, 4}, 3}, Case{{4, 2, 1}, 3},
                          Case{{1, 2, 3}, 4}, Case{{3}, 4}, Case{{2, 7, 9}, 3}, Case{{1, 1, 2}, 3}}) {
        ItemObjectIds ids;
        ids.pullItemId = c.used;
        EXPECT_EQ(ids.GetNewObjectId(), c.next);
        // A new id is appended to the pool by the call that hands it out, so the next call cannot
        // return it again.
        EXPECT_EQ(ids.pullItemId.back(), c.next);
    }
    ItemObjectIds ids;
    EXPECT_EQ(ids.GetNewObjectId(), 1);
    EXPECT_EQ(ids.GetNewObjectId(), 2);
    EXPECT_EQ(ids.GetNewObjectId(), 3);
    ids.ClearId(2);
    EXPECT_EQ(ids.GetNewObjectId(), 2);
    // This leaves 3 and 2 in use. The search now starts at 2, finds 3 taken as well and arrives at
    // 4.
    ids.ClearId(1);
    EXPECT_EQ(ids.GetNewObjectId(), 4); // below the smallest used id is never reused
}

// UpdateItem compares each value with the stored one and announces just the differences, with
// count before durability before the equipped flag.
TEST_F(InventoryTest, UpdatesAnnounceOnlyChangesInCountDurabilityFlagOrder) {
    stacksOf("Blade", {1});
    PlayerItemsTemplate* s = inv.Items[0].get();
    EXPECT_EQ(s->itemDurability, 120); // 100 x WeaponK 1.2
    BusRecorder bus;
    // These are the values the stack already has, so nothing is announced. A null stack and the
    // unknown id 99 are ignored in the same silent way.
    inv.UpdateItem(s, 1, 120, false);
    inv.UpdateItem(nullptr, 3, 3, true);
    inv.UpdateItem(99, 3, 3, true);
    EXPECT_TRUE(bus.lines.empty());
    // A count of 0 is announced as a change but does not remove the stack here: the pointer is
    // still used for the next two updates. The flag is set by this call too, so the later
    // UpdateItemEquipped finds no difference and adds no line.
    inv.UpdateItem(s->itemObjectId, 0, 100, true);
    inv.UpdateItemDurability(s, 90);
    inv.UpdateItemEquipped(s, true);
    EXPECT_EQ(bus.lines,
              (std::vector<std::string>{"count 1 -1", "durability 1 100", "equip 1 on", "durability 1 90"}));
}

// Counts the break sound through the override. Install is given the address of a local object, so
// the test installs null again before that object goes out of scope.
struct CountingSounds : ItemSounds {
    int breaks = 0;
    void Breakitem() override { ++breaks; }
};

TEST_F(InventoryTest, DeletingAnnouncesEachStackAndAnEquippedOneBreaks) {
    CountingSounds sounds;
    ItemSounds::Install(&sounds);
    stacksOf("Blade", {1});
    stacksOf("Pebble", {2, 3});
    stacksOf("Log", {4});
    inv.Items[0]->isEquipped = true;
    // The ids are 1 for the equipped blade, 2 and 3 for the pebbles and 4 for the log. Listing 3
    // protects that stack and the flag protects 1, so 2 and 4 are deleted; 77 matches no stack.
    FastItems fast{0, 3, 0, 77, 0, 0};
    {
        BusRecorder bus;
        inv.DeleteNotEquip(fast);
        EXPECT_EQ(bus.lines, (std::vector<std::string>{"delete 2", "delete 4"}));
    }
    EXPECT_EQ(counts(), (std::vector<int>{1, 3}));
    // Neither deleted stack was equipped, so there was no break sound. Deleting the worn blade
    // next produces exactly one.
    EXPECT_EQ(sounds.breaks, 0);
    inv.DeleteItem(inv.Items[0].get());
    EXPECT_EQ(sounds.breaks, 1);
    inv.DeleteItem(nullptr);
    ItemSounds::Install(nullptr);
    // An id without a stack behind it is replaced by 0 in its own position, while 3, which still
    // exists, is kept.
    EXPECT_EQ(inv.CheckItemId(fast), (FastItems{0, 3, 0, 0, 0, 0}));
}

TEST_F(InventoryTest, LoadingClampsDurabilityKeepsUnknownItemsAndAnnouncesEquipped) {
    // The fields are template id, object id, count, durability and equipped flag. A durability of
    // -1 loads as the full 120 and 500 is cut to 120, while 40 stays. The unknown template 999 has
    // no maximum to compare with, so its 7 is left alone.
    const std::vector<SavePlayerItems> saved = {{3, 10, 1, -1, false}, {3, 11, 1, 500, true},
                                                {3, 12, 1, 40, false}, {999, 13, 4, 7, false},
                                                {1, 20, 0, 0, false}, // empty: left out
                                                {1, 14, 5, 0, false}};
    // This stack is there to be replaced: loading discards the previous content, and it announces
    // neither the removal nor the counts that come in.
    stacksOf("Log", {9});
    BusRecorder bus;
    inv.LoadItem(saved);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"equip 11 on"});
    ASSERT_EQ(inv.Items.size(), 5u);
    EXPECT_EQ(inv.Items[0]->itemDurability, 120);
    EXPECT_EQ(inv.Items[1]->itemDurability, 120);
    EXPECT_EQ(inv.Items[2]->itemDurability, 40);
    EXPECT_EQ(inv.Items[3]->itemInfo, nullptr);
    // A stack whose item left the table is written back with its id, never lost.
    const auto back = inv.GetListForSave();
    EXPECT_EQ(back[3], (SavePlayerItems{999, 13, 4, 7, false}));
    // Saved records leave the container with the flag cleared, even for the blade that was loaded
    // as equipped.
    EXPECT_FALSE(back[1].isEquipped);
    // The stack of 4 is still held, but without a template it is not counted by the lookup.
    EXPECT_EQ(inv.GetItemCountByTemplateId(999), 0);
    EXPECT_EQ(inv.GetItemsWithName("Blade").size(), 3u);
    // The pool is not updated by loading and has to be rebuilt from the container afterwards. Ids
    // 10 to 14 are then in use without a gap, which makes 15 the next one.
    ids.Clear();
    ids.UpdatePullItemId(inv);
    EXPECT_EQ(ids.GetNewObjectId(), 15);
}

TEST_F(InventoryTest, LoadedCountsAreBoundedByTheStackLimitAndTotalsDoNotOverflow) {
    struct Case {
        int templateId;
        int saved;
        int loaded;
    };
    const std::vector<Case> cases = {
        {3, 2000000000, 1},   // max_stack 1
        {2, 101, 100},        // one over the limit
        {2, 100, 100},        // at the limit: unchanged
        {7, 40, 1},           // max_stack below 1 stacks as 1
        {999, INT_MAX, 1000}, // an item no longer in the table keeps a bounded count
    };
    std::vector<SavePlayerItems> saved;
    for (std::size_t i = 0; i < cases.size(); ++i)
        saved.push_back({cases[i].templateId, int(i) + 1, cases[i].saved, 0, false});
    // The capture must exist before loading, since a reduced count is reported in the log at that
    // moment: the 101 logs are "kept as 100".
    engine::LogCapture log;
    inv.LoadItem(saved);
    ASSERT_EQ(inv.Items.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(inv.Items[i]->itemCount, cases[i].loaded) << "template " << cases[i].templateId;
    EXPECT_TRUE(log.contains("kept as 100"));

    // Stacks added at run time are not bounded here; their totals saturate instead of wrapping.
    inv.Clear();
    // A plain int sum of these stacks would overflow, which is undefined for signed values. The
    // total stops at INT_MAX instead, both for one item and for a whole type.
    stacksOf("Log", {INT_MAX, INT_MAX, 5});
    stacksOf("Wall", {INT_MAX, 1});
    EXPECT_EQ(inv.GetItemCountByTemplateId("Log"), INT_MAX);
    EXPECT_EQ(inv.GetSubtypeCountByTemplateSubtype(WeaponType::BuildingsWood), INT_MAX);
}

TEST_F(InventoryTest, QueriesByNameTypeSlotAndStat) {
    stacksOf("Wall", {5});
    stacksOf("Pebble", {2});
    stacksOf("Wall", {3});
    stacksOf("Bow", {1});
    stacksOf("Meal", {4});
    stacksOf("Shield", {1});
    EXPECT_EQ(inv.GetItemCountByTemplateId("Wall"), 8);
    EXPECT_EQ(inv.GetItemCountByTemplateId(4), 8);
    EXPECT_EQ(inv.GetSubtypeCountByTemplateSubtype(WeaponType::BuildingsWood), 8);
    // The stacks of 5 and 3 are joined into one entry of 8 in the result only. The checks that
    // follow make sure the stacks in the container keep their own counts.
    const auto walls = inv.GetItemsTypeWithStack(WeaponType::BuildingsWood);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].itemCount, 8);
    EXPECT_EQ(inv.Items[0]->itemCount, 5);
    EXPECT_EQ(inv.Items[2]->itemCount, 3);
    EXPECT_EQ(inv.GetItemWithName("Wall"), inv.Items[0].get());
    EXPECT_EQ(inv.GetItemWithStat(StatEnum::FOOD), inv.Items[4].get());
    EXPECT_EQ(inv.GetItemWithStat(StatEnum::HP), nullptr);
    // GetItemsForSlot looks at the template's slot and finds the bow although it is not worn,
    // whereas the next two queries require the equipped flag.
    EXPECT_EQ(inv.GetItemsForSlot(EquipedSlot::BothArm).size(), 1u);
    EXPECT_FALSE(inv.GetItemInSlotEqiped(EquipedSlot::BothArm));
    EXPECT_FALSE(inv.ShootingWeaponIsEqiped());
    // This sets the flag and nothing else, so a two-handed bow and a shield can be worn together
    // here. Taking off conflicting items is the work of ItemStacking::EquipItem.
    inv.UpdateItemEquipped(inv.Items[3].get(), true);
    inv.UpdateItemEquipped(inv.Items[5].get(), true);
    EXPECT_TRUE(inv.ShootingWeaponIsEqiped());
    EXPECT_EQ(inv.GetItemInMainArm(), inv.Items[3].get());
    EXPECT_EQ(inv.GetItemInLeftArm(), inv.Items[5].get());
    EXPECT_EQ(inv.GetItemsEqip().size(), 2u);
    EXPECT_EQ(inv.GetItemsEqip({EquipedSlot::LeftArm, EquipedSlot::Head}).size(), 1u);
}

TEST_F(InventoryTest, CraftCheckNeedsEveryIngredientTimesTheMultiplier) {
    stacksOf("Log", {5, 3});
    stacksOf("Pebble", {4});
    struct Case {
        int multiplier;
        bool ok;
    };
    // One Wall takes 4 logs and 2 pebbles. The 8 logs spread over two stacks and the 4 pebbles are
    // exactly enough for two, while three would need 12 and 6.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}})
        EXPECT_EQ(inv.CheckCraft("Wall", c.multiplier), c.ok) << c.multiplier;
    EXPECT_FALSE(inv.CheckCraft("Nothing", 1));
    // The cast selects the overload that takes a recipe pointer. A null recipe is answered like an
    // unknown name, with false.
    EXPECT_FALSE(inv.CheckCraft(static_cast<const RecipeTemplate*>(nullptr), 1));
}

TEST_F(InventoryTest, RemovingByNameTakesEquippedStacksFirstAndReportsShortfall) {
    stacksOf("Pebble", {2, 3, 4});
    inv.Items[1]->isEquipped = true;
    BusRecorder bus;
    // The equipped stack 2 gives its 3 first and disappears, then stack 1 gives the last one. Its
    // id also leaves the pool, which is why the call needs both objects.
    EXPECT_TRUE(ItemStacking::DeleteItem(inv, ids, "Pebble", 4));
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"delete 2", "count 1 -1"}));
    EXPECT_EQ(counts(), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids.pullItemId, (std::vector<int>{1, 3}));
    engine::LogCapture log;
    // Only 5 pebbles are left for a request of 9. Removal is not all or nothing: the stacks are
    // used up first, and the shortfall is then reported through the result and the log.
    EXPECT_FALSE(ItemStacking::DeleteItem(inv, ids, "Pebble", 9));
    EXPECT_TRUE(inv.Items.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Item not remove: Pebble"));
}

TEST_F(InventoryTest, SavedRecordConversions) {
    stacksOf("Blade", {1});
    inv.Items[0]->isEquipped = true;
    EXPECT_EQ(inv.Items[0]->ItemFoSave(), (SavePlayerItems{3, 1, 1, 120, false}));
    // Records made from a name have object id 0 because no stack exists yet, and full durability.
    // The count is not split by the limit, so two blades stay in one record.
    EXPECT_EQ(PlayerItemsColection::ItemFoSave("Blade", 2),
              (std::vector<SavePlayerItems>{{3, 0, 2, 120, false}}));
    EXPECT_TRUE(PlayerItemsColection::ItemFoSave("Nope", 2).empty());
    EXPECT_EQ(PlayerItemsColection::ItemFoSave(1, 3), (std::vector<SavePlayerItems>{{1, 0, 3, 0, false}}));
    EXPECT_TRUE(PlayerItemsColection::ItemFoSave(404, 3).empty());
    // A name that is not in the table is skipped, and the remaining records keep their order.
    const auto rewards = PlayerItemsColection::ItemFoSave(
        std::vector<std::pair<std::string, int>>{{"Log", 2}, {"Ghost", 1}, {"Pebble", 1}});
    EXPECT_EQ(rewards, (std::vector<SavePlayerItems>{{2, 0, 2, 0, false}, {1, 0, 1, 0, false}}));

    SavePlayerItems source{3, 9, 1, 55, true};
    // Splitting keeps template, durability and flag but resets the object id to 0, so the part
    // does not claim the identity of its source.
    SavePlayerItems part(source, 4);
    EXPECT_EQ(part, (SavePlayerItems{3, 0, 4, 55, true}));
    EXPECT_EQ(part.itemName(), "Blade");
    EXPECT_EQ(part.itemInfo(), &item("Blade"));
    EXPECT_EQ(SavePlayerItems(404, 0, 1, 0).itemName(), "");
}

// The listeners are static functions, so what they record has to be static as well. It outlives a
// single test and must be cleared before use.
struct DropRecorder {
    static inline std::vector<std::vector<SavePlayerItems>> drops;
    static inline std::vector<int> kinds;
    static inline std::vector<std::string> toasts;
    static void drop(const EventPlayerDropItem& e) {
        // The event carries a pointer to the list, so the content is copied for checks made after
        // the event has been handled.
        drops.push_back(*e.items);
        kinds.push_back(static_cast<int>(e.dropType));
    }
    static void toast(const EventSystemMsg& e) { toasts.push_back(e.msg); }
};

TEST_F(InventoryTest, ReceivingFitsWholeRecordsAndDropsTheRestAsOneBag) {
    DropRecorder::drops.clear();
    DropRecorder::kinds.clear();
    DropRecorder::toasts.clear();
    Events::instance().AddListener<EventPlayerDropItem>(&DropRecorder::drop);
    Events::instance().AddListener<EventSystemMsg>(&DropRecorder::toast);
    ItemUnlockManager::Instance().OnNewGame();
    stacksOf("Log", {1});
    // A record is never divided: the stack of 2 pebbles has room for 3 more, yet the record of 6
    // overflows whole. A later record may still fit after an earlier one failed, and the unknown
    // 404 appears neither in the bag nor in the overflow.
    const std::vector<SavePlayerItems> rewards = {{1, 0, 7, 0},  {3, 0, 1, 33}, {1, 0, 6, 0},
                                                  {2, 0, 50, 0}, {3, 0, 1, -1}, {404, 0, 1, 0}};
    // Bag of 4: Log's stack is 1; 7 pebbles need 2; the blade 1 -> full. Then 6 pebbles (2 stacks) do not
    // fit, 50 logs fit in the Log stack, the second blade does not fit.
    auto overflow = ItemStacking::ReceiveItems(inv, ids, 4, &rewards, false);
    Events::instance().RemoveListener<EventPlayerDropItem>(&DropRecorder::drop);
    Events::instance().RemoveListener<EventSystemMsg>(&DropRecorder::toast);
    EXPECT_EQ(counts(), (std::vector<int>{51, 5, 2, 1}));
    EXPECT_EQ(inv.Items[3]->itemDurability, 33); // a single equippable stack keeps its durability
    EXPECT_EQ(overflow, (std::vector<SavePlayerItems>{{1, 0, 6, 0}, {3, 0, 1, -1}}));
    // However many records overflow, they travel in one drop event, and the player gets a single
    // message.
    EXPECT_EQ(DropRecorder::drops, std::vector<std::vector<SavePlayerItems>>{overflow});
    EXPECT_EQ(DropRecorder::kinds, std::vector<int>{3});
    EXPECT_EQ(DropRecorder::toasts, std::vector<std::string>{"#InventoryIsFull"});
    // Every record counts as obtained, fitted or not.
    EXPECT_EQ(ItemUnlockManager::Instance().GetCounter("Pebble"), 13);
    EXPECT_EQ(ItemUnlockManager::Instance().GetCounter("Blade"), 2);
    ItemUnlockManager::Instance().OnNewGame();
    EXPECT_TRUE(ItemStacking::ReceiveItems(inv, ids, 4, nullptr, false).empty());
}

TEST_F(InventoryTest, EquippingTakesOffWhatTheSlotsExclude) {
    stacksOf("Blade", {1, 1});
    stacksOf("Shield", {1});
    stacksOf("Bow", {1});
    PlayerItemsTemplate *blade1 = inv.Items[0].get(), *blade2 = inv.Items[1].get(),
                        *shield = inv.Items[2].get(), *bow = inv.Items[3].get();
    // Lists the worn ids in container order, not in the order of equipping. The local ids hides
    // the fixture's pool of that name.
    auto worn = [&] {
        std::vector<int> ids;
        for (auto* s : inv.GetItemsEqip())
            ids.push_back(s->itemObjectId);
        return ids;
    };
    ItemStacking::EquipItem(inv, blade1, true);
    ItemStacking::EquipItem(inv, shield, true);
    EXPECT_EQ(worn(), (std::vector<int>{1, 3}));
    ItemStacking::EquipItem(inv, blade2, true); // same slot: the first blade comes off
    EXPECT_EQ(worn(), (std::vector<int>{2, 3}));
    ItemStacking::EquipItem(inv, bow, true); // two hands: both one-handed items come off
    EXPECT_EQ(worn(), std::vector<int>{4});
    ItemStacking::EquipItem(inv, shield, true); // one hand: the bow comes off
    EXPECT_EQ(worn(), std::vector<int>{3});
    ItemStacking::EquipItem(inv, shield, false);
    EXPECT_TRUE(worn().empty());
}

TEST_F(InventoryTest, BagCellPriceAndPurchase) {
    struct Case {
        int size, cost;
    };
    // The results match 100 gold for each cell beyond 25 with a minimum of 50: size 27 gives 200,
    // while 25 and 10 both give 50. For INT_MAX the product would not fit an int, so the price
    // stops at INT_MAX.
    for (const Case& c : {Case{25, 50}, Case{26, 100}, Case{27, 200}, Case{30, 500}, Case{10, 50},
                          Case{Bag::MAX_SIZE, 997500}, Case{INT_MAX, INT_MAX}}) {
        Bag b;
        b.size = c.size;
        EXPECT_EQ(b.cost(), c.cost) << c.size;
    }
    Bag bag;
    Balance::golds(49);
    BusRecorder bus;
    EXPECT_FALSE(bag.BuyBag());
    EXPECT_EQ(bag.size, 25);
    EXPECT_TRUE(bus.lines.empty());
    Balance::golds(160);
    // Setting the wallet can announce a change too, so the lines are cleared to leave just the
    // payment.
    bus.lines.clear();
    EXPECT_TRUE(bag.BuyBag());
    EXPECT_EQ(bag.size, 26);
    EXPECT_EQ(Balance::golds(), 110);
    EXPECT_EQ(bus.lines, std::vector<std::string>{"balance 0 50"});
    // At size 26 the next cell costs 100, which takes the 110 gold down to 10. Size 27 then asks
    // for 200 and is refused.
    EXPECT_TRUE(bag.BuyBag());
    EXPECT_FALSE(bag.BuyBag());
    EXPECT_EQ(Balance::golds(), 10);
    // Adding a cell directly costs nothing and skips the wallet check, but it stops at the same
    // maximum size.
    bag.AddNewCell();
    EXPECT_EQ(bag.size, 28);
    Bag full;
    full.size = Bag::MAX_SIZE;
    // The sum exceeds the highest price of 997500, so a refusal can only come from the size bound.
    Balance::golds(2e6f);
    EXPECT_FALSE(full.BuyBag()) << "a bag at its bound sells no more cells";
    full.AddNewCell();
    EXPECT_EQ(full.size, Bag::MAX_SIZE);
    Verdane::LoadSaveHelper::WaitForWrites();
}

// A bought cell is an obtained inventory slot, from the shop, paid in gold; a refused purchase
// logs nothing.
TEST_F(InventoryTest, ABoughtCellIsLoggedAsAnInventorySlotFromTheShop) {
    struct Log final : PlayerActionLog {
        std::vector<PlayerAction> actions;
        void AddAction(const PlayerAction& a) override { actions.push_back(a); }
    } log;
    PlayerActionLog::Install(&log);
    Bag bag;
    Balance::golds(10);
    EXPECT_FALSE(bag.BuyBag());
    EXPECT_TRUE(log.actions.empty());
    Balance::golds(60);
    ASSERT_TRUE(bag.BuyBag());
    // Removed before the next ASSERT, which would leave the test early and let the global pointer
    // outlive the local log.
    PlayerActionLog::Install(nullptr);
    ASSERT_EQ(log.actions.size(), 1u);
    const PlayerAction& got = log.actions[0];
    EXPECT_EQ(got.kind, PlayerAction::Kind::Get);
    EXPECT_EQ(got.whatKind, PlayerAction::What::InventorySlot);
    EXPECT_EQ(got.amount, 1);
    EXPECT_EQ(got.from, PlayerAction::From::Shop);
    EXPECT_EQ(got.fromName, "");
    EXPECT_EQ(got.withKind, PlayerAction::With::Currency);
    EXPECT_EQ(got.with, "Gold");
    Verdane::LoadSaveHelper::WaitForWrites();
}

} // namespace
