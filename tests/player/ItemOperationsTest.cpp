#include "PlayerFixture.h"

#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"

#include <gtest/gtest.h>

namespace {

// Tests refer to these rows by number as well as by name: 1 is Stick, 4 is Axe and 10 is Chest in
// SavePlayerItems, CheckAddItem and BuildingSpawn. The stack limits are just as binding, since
// expected counts such as {10, 10, 2} follow from Stick's limit of 10.
const std::string kItems = playerItemTable(R"(
  <item_template item_id="1" name="Stick" type="Resource" max_stack="10" />
  <item_template item_id="2" name="Stone" type="Resource" max_stack="10" />
  <item_template item_id="3" name="Rope" type="Resource" max_stack="20" />
  <item_template item_id="4" name="Axe" slot="RightArm" type="Axe" max_stack="1" durability="40" />
  <item_template item_id="5" name="Bow" slot="BothArm" type="Bow" max_stack="1" durability="50" />
  <item_template item_id="6" name="Shield" slot="LeftArm" type="Special" max_stack="1" durability="10" />
  <item_template item_id="7" name="Apple" type="Food" max_stack="20"><actions><heal stat="FOOD" value="10" /></actions></item_template>
  <item_template item_id="8" name="Herb" type="Food" max_stack="20"><actions><heal stat="HP" value="20" /></actions></item_template>
  <item_template item_id="9" name="Toadstool" type="Food" max_stack="20"><actions><heal stat="HP" value="-30" /></actions></item_template>
  <item_template item_id="10" name="Chest" type="BuildingsWood" max_stack="5" />)");

// Only Rope can be made from the start: 2 Stick and 1 Stone give 2 Rope. The others are rejected
// for different reasons. Ghost has no row in kItems, Chest lists Stone on two rows that add up to
// 5, and Axe asks for -1 Stick.
const std::string kRecipes =
    R"(<recipe_template name="Rope" product_item_count="2" type_tabs="Resources">
         <ingredient item_name="Stick" item_count="2" /><ingredient item_name="Stone" item_count="1" /></recipe_template>
       <recipe_template name="Ghost" product_item_count="1"><ingredient item_name="Stick" item_count="1" /></recipe_template>
       <recipe_template name="Chest" product_item_count="1">
         <ingredient item_name="Stone" item_count="2" /><ingredient item_name="Stone" item_count="3" /></recipe_template>
       <recipe_template name="Axe" product_item_count="1">
         <ingredient item_name="Stick" item_count="-1" /><ingredient item_name="Stone" item_count="1" /></recipe_template>)";

class ItemOperationsTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new test object for each test, so the tables are loaded again every
    // time and tests can run in any order.
    PlayerFixture env{kItems, kRecipes};
    MyPlayer& hub() { return env.hub(); }
    // Meant for tests that hold one stack of a name. The test with two axes indexes items.Items
    // instead, because a name can't tell them apart.
    PlayerItemsTemplate* stack(const char* name) { return hub().items.GetItemWithName(name); }
};

// The search starts at the smallest id in use, not at 1: {3, 4} gives 5 although 1 and 2 are free.
// Duplicates don't upset it, so {1, 1, 2} gives 3, and an empty pool starts at 1.
TEST_F(ItemOperationsTest, NewStackIdsFillTheFirstGapAboveTheSmallestUsedId) {
    struct Case {
        std::vector<int> used;
        int expected;
    };
    const std::vector<Case> cases = {{{1, 2, 5}, 3}, {{3, 4}, 5}, {{}, 1},
                                     {{1, 1, 2}, 3}, {{5}, 6},    {{2, 3}, 4}};
    for (const Case& c : cases) {
        hub().objectIds.pullItemId = c.used;
        EXPECT_EQ(hub().GetNewObjectId(), c.expected);
        // Asking for an id must also reserve it. The expected id is absent from each starting
        // pool, so it has to appear exactly once afterwards; otherwise two stacks could be given
        // the same id.
        EXPECT_EQ(
            std::count(hub().objectIds.pullItemId.begin(), hub().objectIds.pullItemId.end(), c.expected),
            std::count(c.used.begin(), c.used.end(), c.expected) + 1);
    }
    // An id freed from the middle comes back before the largest plus one.
    hub().objectIds.pullItemId = {1, 2, 3, 4};
    hub().ClearId(2);
    EXPECT_EQ(hub().GetNewObjectId(), 2);
}

TEST_F(ItemOperationsTest, AddingTopsUpThenMakesStacksAndTheRoomCheckCountsNewCells) {
    hub().AddItem("Stick", 7, false);
    // The size counts cells, and the 7 sticks already fill one of them. It is set after the
    // addition so that only the checks below depend on it.
    hub().bag.size = 2;
    EXPECT_FALSE(hub().CheckAddItem("Stick", 15)); // 3 top up the old stack, then 10 and 2 need two cells
    hub().bag.size = 3;
    EXPECT_TRUE(hub().CheckAddItem("Stick", 15));
    EXPECT_TRUE(hub().CheckAddItem(1, 15));
    // Of 24 sticks, 3 top up the old stack and 21 need cells of 10, 10 and 1. That makes three new
    // cells where only two are free.
    EXPECT_FALSE(hub().CheckAddItem(1, 24));
    EXPECT_FALSE(hub().CheckAddItem("NoSuchItem", 1));

    // The returned list holds the topped-up stack as well as the two new ones, hence three entries
    // for 7 + 15 = 22 sticks.
    auto touched = hub().AddItem("Stick", 15, false);
    EXPECT_EQ(env.counts(), (std::vector<int>{10, 10, 2}));
    EXPECT_EQ(touched.size(), 3u);
    EXPECT_EQ(hub().statistic.CreateDict["Stick"], 2) << "one creation per addition, whatever its size";
    EXPECT_TRUE(hub().AddItem("NoSuchItem", 3, true).empty());
}

TEST_F(ItemOperationsTest, OverflowLeavesAsAnAutomaticBagAndStillCountsAsObtained) {
    PlayerBus bus;
    hub().bag.size = 1;
    // Passing true as the last argument keeps this addition out of CreateDict, which is why the
    // dictionary can be expected empty at the end. The 10 stones fill the only cell and leave no
    // room to top up.
    hub().AddItem("Stone", 10, true);
    // The first number is the template id and the third the count. None of the three fits, yet the
    // list is handled as one: a single toast and a single drop carrying all of it.
    const std::vector<SavePlayerItems> rewards = {{3, 0, 5, 0}, {2, 0, 4, 0}, {1, 0, 12, 0}};
    hub().AddItem(&rewards, false);

    ASSERT_EQ(bus.drops.size(), 1u);
    EXPECT_EQ(bus.drops[0].first, DropBox::DropType::autoDrop);
    EXPECT_EQ(bus.drops[0].second.size(), 3u) << "each saved stack goes whole";
    EXPECT_EQ(bus.toasts, (std::vector<std::string>{"#InventoryIsFull"}));
    EXPECT_EQ(env.counts(), (std::vector<int>{10}));
    ASSERT_EQ(hub().dropBox.boxes.size(), 1u);
    const DropBox& bag = hub().dropBox.boxes.begin()->second;
    // The drop message carries 12 sticks as one entry, while the bag on the ground splits them
    // into 10 and 2, so three entries become four stacks.
    std::vector<int> bagCounts;
    for (const auto& s : *bag.items)
        bagCounts.push_back(s.itemCount);
    EXPECT_EQ(bagCounts, (std::vector<int>{5, 4, 10, 2})) << "split by the item's stack size";
    EXPECT_TRUE(hub().statistic.CreateDict.empty()) << "nothing went in, so nothing was made";
}

TEST_F(ItemOperationsTest, EachShopGoodGetsItsOwnRoomCheckAndBag) {
    // A type local to this test can be passed only because AddItem is a template over the list's
    // element type.
    struct Good {
        std::string name;
        int amount;
    };
    PlayerBus bus;
    bus.bagDrops = false;
    // With no cells at all every good is turned away, so three goods must give three toasts and
    // three separate drops, unlike a reward list, which shares one bag.
    hub().bag.size = 0;
    const std::vector<Good> goods = {{"Stick", 3}, {"Stone", 2}, {"Rope", 1}};
    hub().AddItem(&goods, true);
    EXPECT_EQ(bus.toasts, std::vector<std::string>(3, "#InventoryIsFull"));
    ASSERT_EQ(bus.drops.size(), 3u);
    for (const auto& d : bus.drops)
        EXPECT_EQ(d.first, DropBox::DropType::autoDrop);
    EXPECT_TRUE(hub().items.Items.empty());
    // A bare nullptr would not tell the compiler which element type is meant, hence the cast. A
    // null list adds nothing and drops nothing.
    hub().AddItem(static_cast<const std::vector<Good>*>(nullptr), false);
    EXPECT_EQ(bus.drops.size(), 3u);
}

TEST_F(ItemOperationsTest, ASingleToolKeepsItsWearAndComesInUnequipped) {
    // The saved stack says equipped and has 13 durability left. The wear must survive instead of
    // being reset to the template's 40, while the equipped flag is dropped.
    hub().AddItem(SavePlayerItems(4, 0, 1, 13, true), false);
    ASSERT_NE(stack("Axe"), nullptr);
    EXPECT_EQ(stack("Axe")->itemDurability, 13);
    EXPECT_FALSE(stack("Axe")->isEquipped);
    EXPECT_EQ(hub().statistic.CreateDict["Axe"], 1);
}

TEST_F(ItemOperationsTest, EatingRefusesWhenFullOrTooWeakAndPoisonCanKill) {
    struct Case {
        const char* item;
        float hp, food;
        std::vector<std::string> toasts;
        bool consumed;
        float hpAfter, foodAfter;
        bool dead;
    };
    // Results are held within the stat's range: Apple at food 94 would reach 104 and stops at 100,
    // and Toadstool at hp 25 would reach -5 and stops at 0, which kills. At hp 19 the toadstool is
    // refused without a toast, so the player neither loses it nor dies.
    const std::vector<Case> cases = {
        {"Apple", 100, 96, {"#FullFood"}, false, 100, 96, false},
        {"Apple", 100, 94, {}, true, 100, 100, false},
        {"Herb", 100, 50, {"#FullHP"}, false, 100, 50, false},
        {"Herb", 60, 50, {}, true, 80, 50, false},
        {"Toadstool", 19, 50, {}, false, 19, 50, false},
        {"Toadstool", 25, 50, {}, true, 0, 50, true},
        {"Toadstool", 50, 50, {}, true, 20, 50, false},
    };
    for (const Case& c : cases) {
        MyPlayer::NewGame();
        PlayerBus bus;
        // The log belongs to the fixture, not to the player, so entries from the previous row have
        // to be cleared here.
        env.log.actions.clear();
        hub().stats.SetStatValue(StatEnum::HP, c.hp);
        hub().stats.SetStatValue(StatEnum::FOOD, c.food);
        // Two units are added so that a stack remains after one is eaten, letting the count show 1
        // for consumed and 2 for refused.
        hub().AddItem(c.item, 2, true);
        hub().UseItem(stack(c.item));
        SCOPED_TRACE(std::string(c.item) + " at hp " + std::to_string(c.hp));
        EXPECT_EQ(bus.toasts, c.toasts);
        EXPECT_EQ(env.counts(), (std::vector<int>{c.consumed ? 1 : 2}));
        EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::HP), c.hpAfter);
        EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::FOOD), c.foodAfter);
        EXPECT_EQ(hub().isDead, c.dead);
        EXPECT_EQ(bus.deaths, c.dead ? std::vector<PlayerDeathReason>{PlayerDeathReason::Poison}
                                     : std::vector<PlayerDeathReason>{});
        EXPECT_EQ(env.log.actions.size(), c.consumed ? 1u : 0u) << "a refused use logs nothing";
    }
}

TEST_F(ItemOperationsTest, EatingTheLastUnitRemovesTheStack) {
    // Food is set low so that the apple isn't refused for fullness.
    hub().stats.SetStatValue(StatEnum::FOOD, 10);
    hub().AddItem("Apple", 1, true);
    hub().UseItem(stack("Apple"));
    // A stack that reaches zero is removed, not kept empty, and the log entry must still carry the
    // item's name.
    EXPECT_TRUE(hub().items.Items.empty());
    ASSERT_EQ(env.log.actions.size(), 1u);
    EXPECT_EQ(env.log.actions[0].kind, PlayerAction::Kind::Spend);
    EXPECT_EQ(env.log.actions[0].what, "Apple");
}

TEST_F(ItemOperationsTest, HandRulesForOneAndTwoHandedItems) {
    struct Case {
        std::vector<const char*> before; ///< equipped first, in order
        const char* equip;
        bool on;
        std::vector<const char*> after; ///< equipped afterwards
    };
    // Bow occupies both arms, so putting it on takes off Axe and Shield, and putting on either of
    // those takes off Bow. Axe and Shield use different arms and stay together. Taking one item
    // off leaves the other arm alone.
    const std::vector<Case> cases = {
        {{"Axe", "Shield"}, "Bow", true, {"Bow"}},
        {{"Bow"}, "Shield", true, {"Shield"}},
        {{"Bow"}, "Axe", true, {"Axe"}},
        {{"Axe"}, "Shield", true, {"Axe", "Shield"}},
        {{"Axe", "Shield"}, "Axe", false, {"Shield"}},
        {{"Bow"}, "Bow", false, {}},
    };
    for (const Case& c : cases) {
        MyPlayer::NewGame();
        for (const char* n : {"Axe", "Bow", "Shield"})
            hub().AddItem(n, 1, true);
        // The starting set goes through EquipItem too, so a row's before list must itself obey the
        // hand rules.
        for (const char* n : c.before)
            hub().EquipItem(stack(n), true);
        hub().EquipItem(stack(c.equip), c.on);
        std::vector<const char*> worn;
        for (const char* n : {"Axe", "Bow", "Shield"})
            if (stack(n)->isEquipped) worn.push_back(n);
        std::vector<const char*> expected;
        for (const char* n : {"Axe", "Bow", "Shield"})
            if (std::find_if(c.after.begin(), c.after.end(),
                             [&](const char* a) { return std::string(a) == n; }) != c.after.end())
                expected.push_back(n);
        EXPECT_EQ(worn, expected) << c.equip << (c.on ? " on" : " off");
    }
}

TEST_F(ItemOperationsTest, CraftingThreeTimesTakesAndMakesThreeTimesAndIsLogged) {
    hub().AddItem("Stick", 7, true);
    hub().AddItem("Stone", 4, true);
    const RecipeTemplate* rope = ParseObjects::instance().recipes()->GetRecipe("Rope");
    ASSERT_NE(rope, nullptr);
    // Three crafts need 6 Stick and 3 Stone, leaving one of each from 7 and 4, and make 3 * 2 = 6
    // Rope.
    ASSERT_TRUE(hub().CraftItem(rope, 3));
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stick"), 1);
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stone"), 1);
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Rope"), 6);
    // Both counters grow by units made, 6, not by the number of crafts, 3.
    EXPECT_EQ(hub().statistic.CraftItem, 6);
    EXPECT_EQ(env.service.CraftItem, 6);
    ASSERT_EQ(env.log.actions.size(), 3u);
    // A multiplied craft logs one entry per ingredient, in recipe order, and then one for the
    // product, each with the total amount. The closing text is the recipe's type_tabs value.
    const PlayerAction spendSticks{PlayerAction::Kind::Spend, "Stick",    19, 6,
                                   PlayerAction::From::Craft, "Resources"};
    const PlayerAction getRopes{PlayerAction::Kind::Get,   "Rope",     19, 6,
                                PlayerAction::From::Craft, "Resources"};
    EXPECT_EQ(env.log.actions[0], spendSticks);
    EXPECT_EQ(env.log.actions[1].what, "Stone");
    EXPECT_EQ(env.log.actions[1].amount, 3);
    EXPECT_EQ(env.log.actions[2], getRopes);
}

TEST_F(ItemOperationsTest, CraftingWithoutEveryIngredientMakesNothing) {
    hub().AddItem("Stick", 6, true);
    hub().AddItem("Stone", 2, true);
    const RecipeTemplate* rope = ParseObjects::instance().recipes()->GetRecipe("Rope");
    // For 3 crafts the sticks suffice but the stones don't, so every ingredient must be checked
    // before any is taken. Zero and negative multipliers are refused as well. With 1 << 30, the
    // need of 2 sticks per craft becomes 2^31, past a 32-bit int; wrapped to a negative number it
    // would look as if enough were held.
    for (int mul : {3, 0, -1, 1 << 30}) {
        EXPECT_FALSE(hub().CraftItem(rope, mul)) << mul;
        EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stick"), 6);
        EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stone"), 2);
        EXPECT_EQ(hub().items.GetItemCountByTemplateId("Rope"), 0);
    }
    EXPECT_TRUE(env.log.actions.empty());
    EXPECT_EQ(hub().statistic.CraftItem, 0);
    EXPECT_FALSE(hub().CraftItem(nullptr, 1));
}

TEST_F(ItemOperationsTest, CraftingAFaultyRecipeChangesNothing) {
    // An unknown product, an item named twice whose total is not held, a negative count.
    hub().AddItem("Stick", 6, true);
    hub().AddItem("Stone", 4, true);
    // Chest is the subtle one: with 4 stones held, its rows of 2 and 3 each pass when looked at
    // alone, and only their sum of 5 shows the shortage. CheckCraft and CraftItem are both called
    // so that the two give the same verdict.
    for (const char* name : {"Ghost", "Chest", "Axe"}) {
        const RecipeTemplate* r = ParseObjects::instance().recipes()->GetRecipe(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FALSE(hub().items.CheckCraft(r, 1)) << name;
        EXPECT_FALSE(hub().CraftItem(r, 1)) << name;
        EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stick"), 6) << name;
        EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stone"), 4) << name;
        EXPECT_EQ(hub().items.GetItemCountByTemplateId(name), 0) << name;
    }
    EXPECT_TRUE(env.log.actions.empty());
    hub().AddItem("Stone", 1, true); // now the summed need of the twice-named item is held
    EXPECT_TRUE(hub().CraftItem(ParseObjects::instance().recipes()->GetRecipe("Chest"), 1));
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stone"), 0);
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Chest"), 1);
}

TEST_F(ItemOperationsTest, CraftingTheTutorialsItemMovesTheTutorialOnce) {
    struct Case {
        int rope, bonfire;
        int ropeSteps, bonfireSteps, nextMessages;
    };
    // The tutorial step that is in progress decides who is told: the rope tutorial, the bonfire
    // tutorial, or, when neither is in progress, a general next-step message. Exactly one of the
    // three happens in each row.
    const std::vector<Case> cases = {{TutorialManager::RopeProgress, TutorialManager::None, 1, 0, 0},
                                     {TutorialManager::None, TutorialManager::None, 0, 0, 1},
                                     {TutorialManager::None, TutorialManager::BonfireProgress, 0, 1, 0}};
    const RecipeTemplate* rope = ParseObjects::instance().recipes()->GetRecipe("Rope");
    for (const Case& c : cases) {
        MyPlayer::NewGame();
        PlayerBus bus;
        // The fake's step counts live in the fixture and would otherwise add up from row to row.
        env.tutorial = FakeTutorial{};
        hub().tutorial.RopeQuestTutorialStep = c.rope;
        hub().tutorial.BonfireQuestTutorialStep = c.bonfire;
        hub().tutorial.neadItem = TutorialManager::NeededItem{"Rope", 1};
        hub().AddItem("Stick", 4, true);
        hub().AddItem("Stone", 2, true);
        // One call with multiplier 2 makes 4 Rope, yet the needed count goes only from 1 to 0 and
        // the tutorial moves a single step.
        hub().CraftItem(rope, 2); // the count drops by one per craft, not per unit
        EXPECT_EQ(hub().tutorial.neadItem->count, 0);
        EXPECT_EQ(env.tutorial.rope, c.ropeSteps);
        EXPECT_EQ(env.tutorial.bonfire, c.bonfireSteps);
        EXPECT_EQ(bus.nextSteps, c.nextMessages);
    }
}

TEST_F(ItemOperationsTest, TakingUnitsConsumesEquippedStacksFirstAndReleasesTheirIds) {
    hub().AddItem("Axe", 1, true);
    hub().AddItem("Axe", 1, true);
    // Axe has a stack limit of 1, so the two additions give two stacks. Wearing the second one
    // shows that the worn stack is chosen on purpose and not merely because it comes first.
    hub().EquipItem(hub().items.Items[1].get(), true);
    // The id is copied now because the stack it belongs to is gone after DeleteItem. Its absence
    // from the pool afterwards means it can be handed out again.
    const int wornId = hub().items.Items[1]->itemObjectId;
    hub().DeleteItem("Axe", 1);
    ASSERT_EQ(hub().items.Items.size(), 1u);
    EXPECT_FALSE(hub().items.Items[0]->isEquipped);
    EXPECT_EQ(std::count(hub().objectIds.pullItemId.begin(), hub().objectIds.pullItemId.end(), wornId), 0);
    hub().DeleteItem("Axe", 5); // more than held: everything goes
    EXPECT_TRUE(hub().items.Items.empty());
}

TEST_F(ItemOperationsTest, DroppingOnDeathKeepsWornAndQuickSlotStacks) {
    PlayerBus bus;
    bus.bagDrops = false;
    hub().AddItem("Axe", 1, true);
    hub().AddItem("Stick", 3, true);
    hub().AddItem("Stone", 2, true);
    hub().EquipItem(stack("Axe"), true);
    // Quick slots refer to a stack by its object id, not its template id, so they protect that
    // particular stack.
    hub().fastItems[0] = stack("Stone")->itemObjectId;
    // This only announces the drop and leaves the stacks in place. DeleteNotEqip has to follow it;
    // called first, it would remove the sticks before they could be put in the drop.
    hub().DropNotEquip();
    ASSERT_EQ(bus.drops.size(), 1u);
    EXPECT_EQ(bus.drops[0].first, DropBox::DropType::death);
    ASSERT_EQ(bus.drops[0].second.size(), 1u);
    EXPECT_EQ(bus.drops[0].second[0].itemTemplateId, 1);
    EXPECT_EQ(hub().items.Items.size(), 3u) << "the death flow removes them separately";
    hub().DeleteNotEqip();
    EXPECT_EQ(hub().items.Items.size(), 2u);

    // Unlike the death drop, this ignores worn and quick-slot protection, removes the stacks
    // itself, releases their ids and is marked as manual.
    hub().DropAll();
    ASSERT_EQ(bus.drops.size(), 2u);
    EXPECT_EQ(bus.drops[1].first, DropBox::DropType::manual);
    EXPECT_TRUE(hub().items.Items.empty());
    EXPECT_TRUE(hub().objectIds.pullItemId.empty());
}

TEST_F(ItemOperationsTest, PickingUpTakesTheChosenStacksAndRemovesAnEmptiedBag) {
    std::vector<SavePlayerItems> drop = {{1, 0, 4, 0}, {2, 0, 3, 0}};
    hub().dropBox.PlayerDropItem(drop, {0, 0, 0}, DropBox::DropType::manual);
    DropBox* bag = &hub().dropBox.boxes.begin()->second;
    // The id is kept because the bag disappears once its last stack is taken, so later checks look
    // it up by id and expect null at the end.
    const int id = bag->id;
    hub().PickupDropBox(bag, {(*bag->items)[0]});
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Stick"), 4);
    ASSERT_NE(hub().dropBox.Get(id), nullptr);
    EXPECT_EQ(hub().dropBox.Get(id)->stackCount(), 1u);
    // After the first pick-up the remaining stack has moved to index 0, so the same index now
    // takes the stones.
    hub().PickupDropBox(hub().dropBox.Get(id), {(*hub().dropBox.Get(id)->items)[0]});
    EXPECT_EQ(hub().dropBox.Get(id), nullptr);
    EXPECT_TRUE(hub().statistic.CreateDict.empty()) << "a pick-up is not progress";
}

TEST_F(ItemOperationsTest, PlacingAndTakingBackABuildingLogsThePieceAndRefusesAFullChest) {
    PlayerBus bus;
    hub().AddItem("Chest", 4, true);
    // The 10 is Chest's template id. Placing uses up one unit, taking the held count from 4 to 3.
    hub().BuildingSpawn(10, 0, {1, 2, 3}, 90);
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Chest"), 3);
    EXPECT_EQ(hub().statistic.Builds, 1);
    ASSERT_EQ(env.buildings.placed.size(), 1u);
    const int building = env.buildings.placed.begin()->first;

    SavePlayerItems inside(2, 0, 1, 0);
    // The chest's contents are filed under the building's id, which is how BuildingDespawn finds
    // that this one isn't empty.
    hub().playerChest.Add(building, inside);
    // Clearing the log drops the entries from placing, so what follows concerns only taking the
    // building back.
    env.log.actions.clear();
    hub().BuildingDespawn(building);
    EXPECT_EQ(bus.toasts, (std::vector<std::string>{"#CanNotRemoveChestWithThings"}));
    EXPECT_EQ(env.buildings.placed.size(), 1u);
    EXPECT_TRUE(env.log.actions.empty());

    // Only the stacks are cleared; the record itself stays, so the despawn has to judge by
    // contents and not by whether a record exists.
    hub().playerChest.Get(building).stacks().clear();
    hub().BuildingDespawn(building);
    EXPECT_TRUE(env.buildings.placed.empty());
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("Chest"), 4);
    ASSERT_EQ(env.log.actions.size(), 2u);
    EXPECT_EQ(env.log.actions[0].kind, PlayerAction::Kind::Get);
    EXPECT_EQ(env.log.actions[0].amount, 1) << "the one returned piece, not the stack it joined";
    EXPECT_EQ(env.log.actions[0].from, PlayerAction::From::Take);
    EXPECT_EQ(env.log.actions[0].fromName, "BuildingDespawn");
    EXPECT_EQ(env.log.actions[1].kind, PlayerAction::Kind::Use);
    EXPECT_EQ(env.log.actions[1].amount, -1);
    EXPECT_EQ(hub().playerChest.boxs.count(building), 1u) << "the emptied chest's record stays";
}

// This is a plain TEST with its own fixture because it needs an item table containing Leaf, which
// kItems lacks. The player reference is taken after the fixture is built.
TEST(ItemOperationsTutorialTest, RopeTutorialMovesOnWhenLeavesAreGathered) {
    PlayerFixture leafEnv{
        playerItemTable(R"(<item_template item_id="1" name="Leaf" type="Resource" max_stack="20" />)")};
    MyPlayer& p = MyPlayer::instance();
    p.tutorial.RopeQuestTutorialStep = TutorialManager::RopePrepare;
    // Four leaves aren't enough and the single fifth one is, so the goal looks at the total held
    // and not at the size of one addition.
    p.AddItem("Leaf", 4, false);
    EXPECT_EQ(leafEnv.tutorial.rope, 0);
    p.AddItem("Leaf", 1, false);
    EXPECT_EQ(leafEnv.tutorial.rope, 1);
}

} // namespace

namespace {
// The listener is a plain function and can't capture a local variable, so its count lives here and
// the test resets it before use.
int g_tutorialSteps = 0;
void countTutorialStep(const EventTutorialNextStep&) {
    ++g_tutorialSteps;
}
} // namespace

// Here the goal is met by two separate calls instead of one multiplied call. The first takes the
// needed count from 1 to 0 and sends the message; the second must neither send it again nor push
// the count below 0.
TEST_F(ItemOperationsTest, ATutorialCraftGoalMovesTheTutorialOnceAndNotAgainWhenMetAlready) {
    hub().AddItem("Stick", 8, true);
    hub().AddItem("Stone", 4, true);
    const RecipeTemplate* rope = ParseObjects::instance().recipes()->GetRecipe("Rope");
    ASSERT_NE(rope, nullptr);
    hub().tutorial.neadItem = TutorialManager::NeededItem{"Rope", 1};
    g_tutorialSteps = 0;
    // Adding and removing are given the same function address, which identifies the listener to
    // take off at the end.
    Events::instance().AddListener<EventTutorialNextStep>(&countTutorialStep);
    ASSERT_TRUE(hub().CraftItem(rope, 1));
    EXPECT_EQ(g_tutorialSteps, 1) << "the goal is met";
    ASSERT_TRUE(hub().CraftItem(rope, 1));
    EXPECT_EQ(g_tutorialSteps, 1) << "a goal used up stays met and moves nothing on";
    EXPECT_EQ(hub().tutorial.neadItem->count, 0);
    Events::instance().RemoveListener<EventTutorialNextStep>(&countTutorialStep);
}
