/*
 * Pins down how obtaining items and quest unlocks open recipes and raise catalogue levels. Obtain
 * and QuestUnlock feed one history in the manager singleton; recipe checks, counters, level
 * callbacks and bus announcements are all answered from it, and GetSaveList and LoadSave carry it
 * between slots. Because that history, the callback and the slot version are shared by the tests,
 * the fixture resets them before and after each one. Expected values depend on the small item and
 * recipe tables the fixture supplies, so changing a row there can shift several tests.
 */
#include "BusRecorder.h"
#include "ItemsFixture.h"

#include "base/ItemCollection.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeCollection.h"

#include "core/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

using M = ItemUnlockManager;

class UnlockTest : public ::testing::Test {
protected:
    UnlockTest() {
        env.provide("data/items", itemTable(R"(
          <item_template item_id="1" name="Leaf" max_stack="50" />
          <item_template item_id="2" name="Rope" max_stack="20" />
          <item_template item_id="3" name="Stick" max_stack="50" />
          <item_template item_id="4" name="Rock" max_stack="50" />
          <item_template item_id="5" name="StoneAxe" slot="RightArm" type="Axe" max_stack="1" />
          <item_template item_id="6" name="Firecamp" type="BuildingsOther" max_stack="1" />
          <item_template item_id="7" name="Oven" type="BuildingsOther" max_stack="1" />
          <item_template item_id="8" name="Meat" type="Food" max_stack="20" />
          <item_template item_id="9" name="Steak" type="Food" max_stack="20" />
          <item_template item_id="10" name="Gem" special="true" max_stack="5" />
          <item_template item_id="11" name="Plank" type="BuildingsWood" max_stack="10" />
          <item_template item_id="12" name="Dust" max_stack="100" />
          <item_template item_id="13" name="Crystal" cat_mult="3" max_stack="100" />
          <item_template item_id="14" name="Blade" slot="RightArm" type="Sword" max_stack="1" />
          <item_template item_id="15" name="Loop1" /><item_template item_id="16" name="Loop2" />
          <item_template item_id="17" name="Pebble" max_stack="5" />)"));
        env.provide("data/recipes", R"(<recipe_templates>
          <recipe_template name="Rope"><ingredient item_name="Leaf" item_count="5" /></recipe_template>
          <recipe_template name="StoneAxe"><ingredient item_name="Stick" item_count="1" />
            <ingredient item_name="Rock" item_count="2" /><ingredient item_name="Rope" item_count="1" /></recipe_template>
          <recipe_template name="Firecamp"><ingredient item_name="Rock" item_count="3" /><ingredient item_name="Stick" item_count="2" /></recipe_template>
          <recipe_template name="Steak" craft_place="Firecamp" stationBlocker="onCraftStationUnlocked"><ingredient item_name="Meat" item_count="1" /></recipe_template>
          <recipe_template name="Oven" craft_place="Firecamp" stationBlocker="onCraftStation"><ingredient item_name="Rock" item_count="9" /></recipe_template>
          <recipe_template name="Blade" itemBlocker="StoneAxe"><ingredient item_name="Stick" item_count="2" /></recipe_template>
          <recipe_template name="Loop1" itemBlocker="Loop2"><ingredient item_name="Leaf" item_count="1" /></recipe_template>
          <recipe_template name="Loop2" itemBlocker="Loop1"><ingredient item_name="Leaf" item_count="1" /></recipe_template>
          </recipe_templates>)");
        // Version 0 switches the unlock rules off, so the current build version is set here to
        // have tests start with them on.
        M::lastVersion = BuildSettings::version;
        m().OnNewGame();
        m().onLevelUp = nullptr;
        items = ParseObjects::instance().items();
        recipes = ParseObjects::instance().recipes();
    }
    ~UnlockTest() override {
        // A destructor body runs before the members are destroyed, so the harness still exists
        // while the singleton is reset. Without this, a callback capturing a test's locals could
        // outlive them.
        m().OnNewGame();
        m().onLevelUp = nullptr;
        M::lastVersion = BuildSettings::version;
    }
    static M& m() { return M::Instance(); }
    int id(const char* name) { return items->GetIdByName(name); }
    const ItemTemplate& item(const char* name) { return *items->GetTemplate(name); }
    bool recipeUnlocked(const char* name) { return m().IsUnlocked(recipes->GetRecipe(name)); }

    // Declared first, so it is built before the two table pointers and destroyed after them.
    ItemsHarness env;
    std::shared_ptr<const ItemCollection> items;
    std::shared_ptr<const RecipeCollection> recipes;
};

TEST_F(UnlockTest, SlotVersionZeroUnlocksEverythingButStillTracks) {
    M::lastVersion = 0;
    BusRecorder bus;
    for (const auto& r : recipes->Recipes)
        EXPECT_TRUE(m().IsUnlocked(&r)) << r.recipe_name;
    EXPECT_TRUE(m().IsUnlocked("Steak"));
    EXPECT_EQ(m().GetCatalogLevel(item("Dust")), 5);
    EXPECT_EQ(m().GetCounter(&item("Dust")), -1);
    EXPECT_EQ(m().GetCounter("Dust"), -1);
    EXPECT_TRUE(m().IsCatalogUnlock(&item("Dust")));
    m().Obtain(id("Leaf"), 3);
    EXPECT_EQ(m().entries().size(), 1u);
    // Leaf is recorded as new, but the recipe list after the colon is empty: with the rules off
    // Rope was open already. With them on, the same call would announce "Leaf: Rope".
    EXPECT_EQ(bus.unlocks, std::vector<std::string>{"Leaf:"});
}

TEST_F(UnlockTest, BaseCountsAndLevelThresholds) {
    struct Case {
        const char* name;
        int base;
    };
    // Stack size alone does not decide the base. Leaf, Dust and Pebble give a fifth of their
    // stacks of 50, 100 and 5, yet Rope gives 2 from 20. Special Gem gives 0, and Crystal gives
    // its cat_mult of 3 despite a stack of 100.
    for (const Case& c : {Case{"Gem", 0}, Case{"Plank", 2}, Case{"Crystal", 3}, Case{"Rope", 2},
                          Case{"Leaf", 10}, Case{"Dust", 20}, Case{"Pebble", 1}, Case{"StoneAxe", 1}})
        EXPECT_EQ(M::GetBaseVal(item(c.name)), c.base) << c.name;
    const auto dust = M::GetLevels(item("Dust"));
    std::vector<int> from;
    for (const auto& l : dust)
        from.push_back(l.countFrom);
    // Dust has base 20, so the thresholds are 1, 5, 15, 50 and 100 times the base.
    EXPECT_EQ(from, (std::vector<int>{20, 100, 300, 1000, 2000}));
    for (const auto& l : M::GetLevels(item("Gem"))) {
        EXPECT_EQ(l.n, 0);
        EXPECT_EQ(l.countFrom, -1);
    }
    // The hook is static and would leak into later tests, hence the reset at the end. Dust gets a
    // description on its first level because the hook accepts it; Leaf, which it rejects, gets
    // none.
    M::shopHasItem = [](std::string_view n) { return n == "Dust"; };
    EXPECT_EQ(M::GetLevels(item("Dust"))[0].desc, "#UnlockCatLevel1");
    EXPECT_EQ(M::GetLevels(item("Dust"))[1].desc, "");
    EXPECT_EQ(M::GetLevels(item("Leaf"))[0].desc, "");
    M::shopHasItem = nullptr;
}

TEST_F(UnlockTest, CatalogueLevelFollowsTheLifetimeCount) {
    struct Case {
        int obtained;
        int level;
    };
    // Amounts sit on both sides of a threshold where it matters: 19 is still level 0 and 20 is
    // level 1, 99 is level 1 and 100 is level 2. Past 2000 the level stays at 5.
    for (const Case& c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{99, 1}, Case{100, 2}, Case{300, 3},
                          Case{1999, 4}, Case{2000, 5}, Case{50000, 5}}) {
        // Obtain adds to the lifetime count, so without a new game the amounts of earlier rows
        // would pile up.
        m().OnNewGame();
        if (c.obtained) m().Obtain(id("Dust"), c.obtained);
        EXPECT_EQ(m().GetCatalogLevel(item("Dust")), c.level) << c.obtained;
        EXPECT_EQ(m().GetCounter("Dust"), c.obtained);
        EXPECT_EQ(m().IsCatalogUnlock(&item("Dust")), c.obtained > 0);
    }
    EXPECT_EQ(m().GetCatalogLevel(item("Gem")), 5); // no levels: always full, obtained or not
}

TEST_F(UnlockTest, LevelUpIsReportedOncePerCallForTheLowestLevelCrossed) {
    std::vector<int> reported;
    // The reported n counts from 0, while GetCatalogLevel counts levels reached: at 300 Dust the
    // callback gets 2 and the catalogue level is 3.
    m().onLevelUp = [&](const ItemTemplate&, const M::UnlockLevelInfo& l) { reported.push_back(l.n); };
    m().Obtain(id("Dust"), 150); // a new entry reports no level
    EXPECT_TRUE(reported.empty());
    m().Obtain(id("Dust"), 150); // 300: crosses level 2 only
    EXPECT_EQ(reported, std::vector<int>{2});
    m().Obtain(id("Dust"), 2000); // crosses 3 and 4; reports 3
    EXPECT_EQ(reported, (std::vector<int>{2, 3}));
    const auto levels = m().GetCatalogLevels(item("Dust"));
    EXPECT_TRUE(levels[3].active);
    EXPECT_FALSE(levels[4].active); // kept until a later call walks past it
    // The total was already 2300, past the threshold of 2000, so one more Dust makes the last
    // level active without reporting it.
    m().Obtain(id("Dust"), 1);
    EXPECT_EQ(reported, (std::vector<int>{2, 3}));
    EXPECT_TRUE(m().GetCatalogLevels(item("Dust"))[4].active);
    M::lastVersion = 0;
    m().Obtain(id("Dust"), 100000);
    EXPECT_EQ(reported.size(), 2u); // no notice while unlocks are off
}

TEST_F(UnlockTest, RecipeRules) {
    // Nothing obtained: all locked.
    for (const char* r : {"Rope", "StoneAxe", "Steak", "Oven", "Blade"})
        EXPECT_FALSE(recipeUnlocked(r)) << r;
    m().Obtain(id("Leaf"), 5);
    // What matters is that the ingredient is tracked, not the recipe's item_count: the
    // announcement test below opens Rope, which asks for five Leaf, with a single one.
    EXPECT_TRUE(recipeUnlocked("Rope"));
    // A quest-unlocked product is unlocked without its ingredients.
    m().QuestUnlock("StoneAxe");
    EXPECT_TRUE(recipeUnlocked("StoneAxe"));
    EXPECT_TRUE(m().IsUnlocked("StoneAxe"));
    // All ingredients with onCraftStation: no need for the station.
    m().Obtain(id("Rock"), 9);
    // Firecamp, the Oven's station, is still locked at this point because no Stick has been
    // obtained.
    EXPECT_TRUE(recipeUnlocked("Oven"));
    // onCraftStationUnlocked: the station must be unlocked as well.
    m().Obtain(id("Meat"), 1);
    EXPECT_FALSE(recipeUnlocked("Steak"));
    m().Obtain(id("Stick"), 1); // Firecamp's ingredients are now all tracked
    // Firecamp itself was never obtained; a product also counts as unlocked when a recipe that
    // makes it is.
    EXPECT_TRUE(m().IsUnlocked("Firecamp"));
    EXPECT_TRUE(recipeUnlocked("Steak"));
    // itemBlocker: the blocking item must be unlocked (here it is, by quest).
    EXPECT_TRUE(recipeUnlocked("Blade"));
    // Items neither tracked nor made by any recipe are locked; the empty name too.
    EXPECT_FALSE(m().IsUnlocked("Gem"));
    EXPECT_FALSE(m().IsUnlocked(""));
    EXPECT_FALSE(m().IsUnlocked(static_cast<const RecipeTemplate*>(nullptr)));
    // Debug switch opens everything.
    m().OnNewGame();
    // The switch is a toggle: the first call opens everything and makes the count read 999, the
    // second restores the normal rules.
    m().SwitchDebugUnlock();
    EXPECT_TRUE(recipeUnlocked("Steak"));
    EXPECT_EQ(m().GetUnlockCount(), 999);
    m().SwitchDebugUnlock();
    EXPECT_FALSE(recipeUnlocked("Steak"));
}

TEST_F(UnlockTest, ItemBlockerThatLoopsIsLockedNotEndless) {
    // Leaf satisfies the ingredients of both recipes, leaving the mutual blockers as the only
    // thing that can keep them locked.
    m().Obtain(id("Leaf"), 1);
    EXPECT_FALSE(recipeUnlocked("Loop1"));
    EXPECT_FALSE(m().IsUnlocked("Loop2"));
}

TEST_F(UnlockTest, NewItemAnnouncesExactlyTheRecipesItCompletes) {
    BusRecorder bus;
    m().Obtain(id("Stick"), 1);
    m().Obtain(id("Rock"), 2);
    m().Obtain(id("Leaf"), 1);
    m().Obtain(id("Rope"), 1);
    m().Obtain(id("Rock"), 7);
    // Stick alone completes nothing. Rock then completes Firecamp and Oven. Leaf opens Rope, but
    // StoneAxe waits until Rope itself is obtained, since a craftable ingredient is not yet a
    // tracked one. StoneAxe in turn lifts the blocker on Blade. The second Rock call is silent
    // because Rock is already tracked.
    EXPECT_EQ(bus.unlocks, (std::vector<std::string>{"Stick:", "Rock: Firecamp,Oven", "Leaf: Rope",
                                                     "Rope: StoneAxe,Blade"}));
    // A quest unlock of a new item announces; of a tracked item it says nothing.
    m().QuestUnlock(id("Gem"));
    m().QuestUnlock(id("Rock"));
    m().QuestUnlock(999);
    m().Obtain(999, 3);
    // Gem adds the fifth announcement. The unknown id 999 is ignored by both calls, so five items
    // are tracked: Stick, Rock, Leaf, Rope and Gem.
    EXPECT_EQ(bus.unlocks.size(), 5u);
    EXPECT_EQ(m().GetUnlockCount(), 5);
}

TEST_F(UnlockTest, SaveListRoundTripsAndLoadingReplacesTheHistory) {
    m().Obtain(id("Leaf"), 7);
    m().QuestUnlock("StoneAxe");
    const auto saved = m().GetSaveList();
    // Each record holds the item id, the lifetime count and the quest state. StoneAxe was unlocked
    // by quest only, so its count is 0 and its state 2.
    EXPECT_EQ(saved, (std::vector<M::ItemUnlockSave>{{1, 7, 0}, {5, 0, 2}}));

    // A second slot: Stick and Rock tracked, a record of no item, a duplicate and a bad state.
    m().LoadSave({{3, 1, 0}, {4, 2, 0}, {404, 9, 0}, {3, 50, 0}, {8, 1, 7}});
    // Unknown item 404 is dropped, the first record for item 3 wins with count 1 rather than 50,
    // and Meat keeps its count while its bad state 7 becomes 0.
    EXPECT_EQ(m().GetSaveList(), (std::vector<M::ItemUnlockSave>{{3, 1, 0}, {4, 2, 0}, {8, 1, 0}}));
    BusRecorder bus;
    // Rope completes StoneAxe (and so Blade); Firecamp was already open in this slot, so it is
    // not announced, whatever the game played before had seen.
    m().Obtain(id("Rope"), 1);
    EXPECT_EQ(bus.unlocks, (std::vector<std::string>{"Rope: StoneAxe,Blade"}));

    m().LoadSave(saved);
    EXPECT_EQ(m().GetSaveList(), saved);
    EXPECT_TRUE(recipeUnlocked("StoneAxe"));
}

TEST_F(UnlockTest, HistoryKeepsItsRecipesAcrossARereadOfTheTable) {
    m().Obtain(id("Stick"), 1);
    ParseObjects::instance().ClearRecipes();
    // The fixture's own pointer is dropped as well, so the test no longer holds the old recipe
    // table when Rock arrives.
    recipes.reset();
    BusRecorder bus;
    m().Obtain(id("Rock"), 9);
    EXPECT_EQ(bus.unlocks, (std::vector<std::string>{"Rock: Firecamp,Oven"}));
}

} // namespace
