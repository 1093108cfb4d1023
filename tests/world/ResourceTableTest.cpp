/*
 * Checks how a resource table is read from XML text, looked up and turned into rewards. The tests
 * get a collection from a small document, then flatten reward bags into short strings so that
 * contents and order compare in one step. Random draws use fixed seeds and are repeated many
 * times, to pin down which results can occur and, in one case, how often.
 */
#include "base/RouletteAwards.h"
#include "world/ResourceManager.h"
#include "base/ResourcesTemplate.h"

#include "engine/random/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Adds the root element so that callers write just the entries. A function that returns a value
// cannot use ASSERT macros, so a failed parse is recorded by EXPECT and the test goes on with an
// empty collection.
ResourcesCollection table(const std::string& body) {
    auto t = ResourcesCollection::LoadFromText("<resource_templates>" + body + "</resource_templates>");
    EXPECT_TRUE(t.has_value());
    return t ? *t : ResourcesCollection{};
}

// What a bag holds, as "name:amount" for items and "#currency:amount" for money, in bag order.
std::vector<std::string> goods(const RouletteAwards& bag) {
    // Currencies print as their enum number: GOLD is #0 and CRYSTAL_EGG is #1. Amounts print as
    // stored, so unfilled ones such as 0 or -1 stay visible.
    std::vector<std::string> out;
    for (const auto& m : bag.moneys)
        out.push_back(fmt::format("#{}:{}", int(m.currency), m.amount));
    for (const auto& i : bag.items)
        out.push_back(i.name + ":" + std::to_string(i.amount));
    return out;
}

} // namespace

TEST(ResourceTableTest, AKindWithOnlyItsIdAndNameTakesTheDefaults) {
    const ResourcesCollection t = table(R"(<resource_template resource_id="12" name="Twig" />)");
    const ResourcesTemplate* k = t.GetResource(12);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type, WeaponType::Hand);
    EXPECT_EQ(k->type_hp, ResourcesTypeHP::hp);
    EXPECT_EQ(k->count_min, 1);
    EXPECT_EQ(k->count_max, 1);
    EXPECT_TRUE(k->despawn);
    EXPECT_EQ(k->respawn, 0);
    EXPECT_EQ(k->minDamage, 0);
    EXPECT_TRUE(k->list.empty());
    EXPECT_TRUE(goods(k->GetReward()).empty());
}

TEST(ResourceTableTest, LookUpsTakeTheFirstKindAndFindItemsOfWeightedGroups) {
    // Two kinds share the name Tree, so the lookup by name must give the earlier one, id 7. Names
    // are matched with their case, so "tree" finds nothing.
    const ResourcesCollection t = table(R"(
      <resource_template resource_id="7" name="Tree" type="Axe" base="10">
        <list><add_item item_name="Stick" amount="1" weight="3" /><add_item item_name="Leaf" amount="1" weight="3" /></list>
        <add_item item_name="Wood" amount="0" />
        <add_money currency="GOLD" amount="2" />
      </resource_template>
      <resource_template resource_id="8" name="Tree" type="Pick" />)");
    EXPECT_EQ(t.GetResource("Tree")->resource_id, 7);
    EXPECT_EQ(t.GetResource(8)->type, WeaponType::Pick);
    EXPECT_EQ(t.GetResource("tree"), nullptr);
    EXPECT_EQ(t.GetResource(99), nullptr);
    EXPECT_TRUE(t.IsResource("Tree"));
    const ResourcesTemplate& tree = *t.GetResource(7);
    EXPECT_TRUE(tree.FindItem("Leaf")); // only the group yields it
    EXPECT_TRUE(tree.FindItem("Wood"));
    EXPECT_FALSE(tree.FindItem("Stone"));
    // Direct entries as written: money first, then items; the amounts are not filled in here.
    EXPECT_EQ(goods(tree.GetReward()), (std::vector<std::string>{"#0:2", "Wood:0"}));
}

TEST(ResourceTableTest, ADocumentOfAnotherShapeIsNoTable) {
    // A different root, an unknown type and an unclosed root each give an empty optional, which a
    // caller can tell from a table without kinds.
    EXPECT_FALSE(ResourcesCollection::LoadFromText("<resources />").has_value());
    EXPECT_FALSE(ResourcesCollection::LoadFromText(
                     R"(<resource_templates><resource_template type="Spoon" /></resource_templates>)")
                     .has_value());
    EXPECT_FALSE(ResourcesCollection::LoadFromText("<resource_templates>").has_value());
}

TEST(ResourceTableTest, AWeightedGroupDrawsOneEntryMoneyFirstAndNeverTheTotal) {
    struct Case {
        const char* group;
        std::set<std::string> possible; ///< every draw is one of these ("" for nothing)
    };
    // The draw r runs from 1 to the total weight less one, and the first entry whose running sum
    // reaches r wins. With weights 3 and 1, r is 1 to 3 and A covers them all; with 2 and 2, A
    // takes 1 and 2 and B takes 3.
    const Case cases[] = {
        // Two of weight 1: r is always 1, so the first walked wins, money before items.
        {R"(<add_item item_name="A" amount="1" weight="1" /><add_item item_name="B" amount="1" weight="1" />)",
         {"A:1"}},
        {R"(<add_item item_name="A" amount="1" weight="1" /><add_money currency="CRYSTAL_EGG" amount="3" weight="1" />)",
         {"#1:3"}},
        {R"(<add_item item_name="A" amount="1" weight="0" /><add_money amount="3" weight="0" />)", {""}},
        {R"(<add_item item_name="A" amount="2" weight="5" />)", {"A:2"}},
        // The last entry of weight 1 is never reached when the total is 2 or more.
        {R"(<add_item item_name="A" amount="1" weight="3" /><add_item item_name="B" amount="1" weight="1" />)",
         {"A:1"}},
        {R"(<add_item item_name="A" amount="1" weight="2" /><add_item item_name="B" amount="1" weight="2" />)",
         {"A:1", "B:1"}},
    };
    // One generator serves all cases in turn, so adding or moving a case changes the draws of
    // those after it.
    engine::Random random(42);
    for (const Case& c : cases) {
        const ResourcesCollection t =
            table(std::string(R"(<resource_template resource_id="1" name="R"><list>)") + c.group +
                  "</list></resource_template>");
        ASSERT_EQ(t.Resources.size(), 1u);
        const ResourcesAddItemList& group = t.Resources[0].list.at(0);
        std::set<std::string> seen;
        for (int i = 0; i < 300; ++i) {
            const auto got = goods(group.GetReward(random));
            ASSERT_LE(got.size(), 1u) << c.group;
            seen.insert(got.empty() ? "" : got[0]);
        }
        // Equal sets check both directions: nothing unexpected was drawn, and each listed result
        // did turn up. B in the last case comes about once in three draws, so 300 draws are ample.
        EXPECT_EQ(seen, c.possible) << c.group;
    }
}

TEST(ResourceTableTest, AmountsLeftOpenAreScaledByTheHit) {
    engine::Random random(7);
    struct Case {
        float base, attack;
        int lo, hi; ///< every scaled amount lies in [lo, hi]
        bool bothEnds;
    };
    const Case cases[] = {
        {10, 25, 2, 5, false},   // 0 + 2, plus up to three chance units
        {10, 100, 11, 12, true}, // c1 = c2 = 0, c3 = 10: 11, or 12 about one hit in ten
        {20, 10, 0, 3, false},
    };
    for (const Case& c : cases) {
        // The map is ordered, so its first key is the smallest amount drawn and its last key the
        // largest.
        std::map<int, int> counts;
        for (int i = 0; i < 2000; ++i)
            ++counts[ResourceManager::GetItemCount(c.base, c.attack, random)];
        EXPECT_GE(counts.begin()->first, c.lo) << c.base << " " << c.attack;
        EXPECT_LE(counts.rbegin()->first, c.hi) << c.base << " " << c.attack;
        // One hit in ten is about 200 of 2000 draws, so 100 and 320 leave wide room for chance.
        if (c.bothEnds) {
            EXPECT_GT(counts[c.hi], 100);
            EXPECT_LT(counts[c.hi], 320);
        }
    }

    // A kind without a base keeps what is written; with one, only amounts of 0 or less change.
    const ResourcesCollection t = table(R"(
      <resource_template resource_id="1" name="Plain"><add_item item_name="Leaf" /></resource_template>
      <resource_template resource_id="2" name="Based" base="10">
        <list><add_money currency="GOLD" weight="2" /></list>
        <add_item item_name="Wood" amount="0" /><add_item item_name="Stick" amount="3" />
      </resource_template>)");
    EXPECT_EQ(goods(ResourceManager::AddItem(*t.GetResource(1), 100, random)),
              (std::vector<std::string>{"Leaf:-1"}));
    // The group's sole entry has weight 2, so r is 1 and the money is always drawn. Base 10 and
    // attack 100 repeat the second case above, hence 11 or 12 for both open amounts. The positions
    // are fixed because goods lists money ahead of items.
    const auto based = goods(ResourceManager::AddItem(*t.GetResource(2), 100, random));
    ASSERT_EQ(based.size(), 3u);
    EXPECT_TRUE(based[0] == "#0:11" || based[0] == "#0:12") << based[0];
    EXPECT_TRUE(based[1] == "Wood:11" || based[1] == "Wood:12") << based[1];
    EXPECT_EQ(based[2], "Stick:3");
}
