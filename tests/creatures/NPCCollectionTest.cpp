/*
 * Checks the creature table from parsing to loot. The first test reads the shipped table through
 * ParseObjects; the others build small tables from inline XML, so that each rule of the format
 * stands alone. Lookups, defaults and taming offers are compared directly, while the drops are
 * rolled many times with a seeded generator and judged by their extremes, counts or the set of
 * items seen.
 */
#include "creatures/NPCCollection.h"

#include "base/RouletteAwards.h"

#include "core/ParseObjects.h"

#include "engine/random/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Wraps the body in the root element that LoadFromText asks for. A text that does not parse marks
// the test as failed and gives an empty collection; EXPECT is used because ASSERT cannot stand in
// a function that returns a value.
NPCCollection table(const char* body) {
    auto t = NPCCollection::LoadFromText(std::string("<npc_templates>") + body + "</npc_templates>");
    EXPECT_TRUE(t.has_value());
    return t ? *t : NPCCollection{};
}

// Adds up every money entry of the bag, each cut to a whole number. A bag without money gives 0,
// the same as a draw of zero.
int gold(const RouletteAwards& bag) {
    int sum = 0;
    for (const auto& m : bag.moneys)
        sum += int(m.amount);
    return sum;
}

} // namespace

// The shipped table holds the nine creatures the island and the quests rely on, one of each AI
// kind at least, a flyer, a swimmer that dives and a bottom walker, each with an egg item.
TEST(NPCCollection, shippedTableCoversEveryKindTheGameNeeds) {
    engine::testing::Harness h;
    // ParseObjects is shared by the whole process and keeps its tables, so one left by an earlier
    // test would otherwise answer here.
    ParseObjects::instance().clearAll();
    const auto npcs = ParseObjects::instance().npcs();
    ASSERT_TRUE(npcs);
    ASSERT_EQ(npcs->NPCs.size(), 9u);
    EXPECT_EQ(npcs->NPCs.front().name, "Compsognathus");
    ASSERT_NE(npcs->GetTemplateById(1017), nullptr);
    EXPECT_EQ(npcs->GetTemplateById(1017)->name, "Litopterna");
    EXPECT_EQ(npcs->GetTemplateById(1007)->name, "Compsognathus");
    EXPECT_EQ(npcs->GetTemplateByEgg("CompsognathusEgg")->npc_id, 1007);
    std::set<NPCAIEnum> kinds;
    bool flyer = false, diver = false, bottom = false;
    for (const NPCTemplate& t : npcs->NPCs) {
        kinds.insert(t.ai.type);
        flyer |= t.tame.can_fly;
        // A swimmer that can also walk does not count as the diver; all three flags must fit the
        // same template.
        diver |= t.tame.canSwim && t.tame.canUnderwater && !t.tame.canWalk;
        bottom |= t.tame.canBottom;
        EXPECT_FALSE(t.tame.item.empty()) << t.name;
        EXPECT_GT(t.stats.max_hp, 0) << t.name;
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(flyer && diver && bottom);
    // Equal to the full count, so none of the shipped creatures is hidden: GetTame leaves hidden
    // ones out.
    EXPECT_EQ(npcs->GetTame().size(), 9u);
}

TEST(NPCCollection, lookupsAndDefaultsFollowTheFormat) {
    const NPCCollection t = table(R"(
        <npc_template npc_id="5" name="A" hide="true"><tame item="EggA"><colors color="RED" cost="10"/>
            <colors color="RED" cost="20"/></tame></npc_template>
        <npc_template npc_id="6" name="B"><ai type="GUARD" carnivore="true"/></npc_template>
        <npc_template npc_id="5" name="C"/>)");
    ASSERT_EQ(t.NPCs.size(), 3u);
    // The first with the id wins; a hidden kind is still found but not offered for taming.
    EXPECT_EQ(t.GetTemplateById(5)->name, "A");
    EXPECT_EQ(t.GetTemplateByEgg("EggA")->name, "A");
    EXPECT_EQ(t.GetTemplateByName("Z"), nullptr);
    // Three templates less the hidden A leave B and C, in the order of the text. The second entry
    // with id 5 is still offered, although a lookup by id finds A.
    ASSERT_EQ(t.GetTame().size(), 2u);
    EXPECT_EQ(t.GetTame()[0]->name, "B");
    // The first entry for a color wins, so RED costs 10 and not 20; a color without an entry costs
    // 0.
    EXPECT_EQ(t.GetTemplateById(5)->GetColorCost(NPCColorEnum::RED), 10);
    EXPECT_EQ(t.GetTemplateById(5)->GetColorCost(NPCColorEnum::BLUE), 0);
    const NPCTemplate& b = *t.GetTemplateByName("B");
    EXPECT_EQ(b.ai.type, NPCAIEnum::GUARD);
    EXPECT_TRUE(b.ai.carnivore);
    // B gives no properties, stats or tame element, so the values from here on are the defaults.
    // Changing one changes every template that leaves it out.
    EXPECT_EQ(b.properties.respawn_time, 300);
    EXPECT_EQ(b.stats.attack_speed, 1000);
    EXPECT_TRUE(b.tame.canWalk && b.tame.can_attack && b.tame.can_ride);
    EXPECT_EQ(b.take, NPCTakeEnum::crystal_gacha);
    EXPECT_FALSE(NPCCollection::LoadFromText("<other/>").has_value());
}

// Gold is drawn from min to max − 1; equal bounds pay min; a zero draw pays nothing.
TEST(NPCCollection, goldAndChanceDrops) {
    struct Case {
        const char* drops;
        int runs;
        int minGold, maxGold; ///< over all runs, per kill
        int itemKills;        ///< kills that dropped the item
    };
    // With min 1 and max 3 a kill pays 1 or 2, so the runs must be many enough to show both ends.
    // An item without a random attribute drops on every kill, and random="0" on none.
    const Case cases[] = {
        {R"(<drop_gold min="5" max="5"/>)", 50, 5, 5, 0},
        {R"(<drop_gold min="0" max="1"/>)", 50, 0, 0, 0},
        {R"(<drop_gold min="1" max="3"/>)", 200, 1, 2, 0},
        {R"(<drop_item name="X" amount="2"/>)", 50, 0, 0, 50},
        {R"(<drop_item name="X" amount="2" random="0"/>)", 200, 0, 0, 0},
    };
    // The fixed seed makes the exact bounds below repeatable. All cases and the quarter-chance run
    // share this generator, so adding or reordering cases can shift the later draws.
    engine::Random random(42);
    for (const Case& c : cases) {
        const NPCCollection t = table(
            (std::string(R"(<npc_template npc_id="1" name="A">)") + c.drops + "</npc_template>").c_str());
        // Both start outside any expected payout, so the first kill sets them, even when it pays
        // 0.
        int lo = 1 << 30, hi = -1, items = 0;
        for (int i = 0; i < c.runs; ++i) {
            const RouletteAwards bag = t.NPCs[0].GetReward(random);
            lo = std::min(lo, gold(bag));
            hi = std::max(hi, gold(bag));
            if (!bag.items.empty()) {
                // Counts kills, not units: a drop of amount 2 adds one.
                ++items;
                EXPECT_EQ(bag.items[0].amount, 2);
            }
        }
        EXPECT_EQ(lo, c.minGold) << c.drops;
        EXPECT_EQ(hi, c.maxGold) << c.drops;
        EXPECT_EQ(items, c.itemKills) << c.drops;
    }
    // A quarter chance drops in about a quarter of the kills.
    const NPCCollection quarter = table(
        R"(<npc_template npc_id="1" name="A"><drop_item name="X" amount="1" random="0.25"/></npc_template>)");
    int dropped = 0;
    for (int i = 0; i < 4000; ++i)
        dropped += quarter.NPCs[0].GetReward(random).items.empty() ? 0 : 1;
    // 4000 kills at 0.25 give 1000 on average with a standard deviation of about 27, so the margin
    // of 120 is more than four deviations wide.
    EXPECT_NEAR(dropped, 1000, 120);
}

// The weighted draw never reaches the last unit of weight of the last item.
TEST(NPCCollection, weightedListDrawsOneItem) {
    engine::Random random(7);
    const NPCCollection t = table(R"(
        <npc_template npc_id="1" name="Even"><list><drop_item name="A" amount="1" weight="1"/>
            <drop_item name="B" amount="1" weight="1"/></list></npc_template>
        <npc_template npc_id="2" name="Zero"><list><drop_item name="A" amount="1" weight="0"/></list></npc_template>
        <npc_template npc_id="3" name="Wide"><list><drop_item name="A" amount="1" weight="3"/>
            <drop_item name="B" amount="4" weight="3"/></list></npc_template>)");
    std::set<std::string> wide;
    for (int i = 0; i < 200; ++i) {
        const RouletteAwards even = t.NPCs[0].list[0].GetReward(random);
        ASSERT_EQ(even.items.size(), 1u);
        // The weights add up to 2 and the last unit is out of reach, which leaves only A's. In
        // Wide, five of the six units can be drawn, three for A and two for B, so both turn up.
        EXPECT_EQ(even.items[0].name, "A");
        EXPECT_TRUE(t.NPCs[1].list[0].GetReward(random).items.empty());
        const RouletteAwards w = t.NPCs[2].list[0].GetReward(random);
        ASSERT_EQ(w.items.size(), 1u);
        wide.insert(w.items[0].name);
    }
    EXPECT_EQ(wide, (std::set<std::string>{"A", "B"}));
    // The sum of the weights, 3 + 3, with the unreachable unit included; the amounts 1 and 4 play
    // no part.
    EXPECT_EQ(t.NPCs[2].list[0].GetWeight(), 6);
}
