/*
 * Checks the recipe table from parsing to lookup. The shipped table is tested for consistency with
 * the item table, while small tables supplied as text test fields, defaults, links and search
 * order. Recipes come from the shared data registry, which reads the table on request, links names
 * to item templates and hands out the same copy until it is cleared. Station rules and the event
 * that opens the craft screen are tested without any table.
 */
#include "ItemsFixture.h"

#include "items/CraftPlace.h"
#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The harness member empties the registry on construction and destruction, so a table supplied by
// one test is not found by the next.
class RecipeTableTest : public ::testing::Test {
protected:
    ItemsHarness env;
    // Wraps the given recipe elements in a table over seven fixed items, whose ids 1 to 7 the
    // tests rely on. Both texts must be in place before recipes() is asked for, since that call
    // reads and links them. A second call in the same test would still get the first table unless
    // the registry is cleared in between.
    std::shared_ptr<const RecipeCollection> load(std::string_view recipes) {
        env.provide("data/items", itemTable(R"(<item_template item_id="1" name="Leaf" />
            <item_template item_id="2" name="Rope" /><item_template item_id="3" name="Stick" />
            <item_template item_id="4" name="Firecamp" /><item_template item_id="5" name="Meat" />
            <item_template item_id="6" name="Bread" /><item_template item_id="7" name="Spear" />)"));
        env.provide("data/recipes", "<recipe_templates>" + std::string(recipes) + "</recipe_templates>");
        return ParseObjects::instance().recipes();
    }
};

TEST_F(RecipeTableTest, ShippedTableLoadsLinkedWithEveryNameAnItem) {
    // Started before the tables are requested, so errors logged while they are read and linked are
    // caught.
    engine::LogCapture log;
    auto recipes = ParseObjects::instance().recipes();
    auto items = ParseObjects::instance().items();
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""));
    // An exact count: adding or removing a shipped recipe means changing this number, and perhaps
    // the tab count below.
    ASSERT_EQ(recipes->Recipes.size(), 49u);
    std::set<std::string> tabs, places;
    std::set<RecipeTemplate::RecipeStationBlockerType> blockers;
    int itemBlockers = 0;
    for (const auto& r : recipes->Recipes) {
        EXPECT_NE(r.itemInfo(), nullptr) << r.recipe_name;
        EXPECT_TRUE(RecipeCollection::IsStaticTypes(r.type)) << r.recipe_name;
        tabs.insert(r.type);
        places.insert(r.craft_place);
        blockers.insert(r.stationBlocker);
        EXPECT_GE(r.product_item_count, 1);
        // An empty craft place means made by hand. Any other place is itself the name of an item,
        // so it has to be found in the item table.
        if (!r.craft_place.empty()) {
            EXPECT_NE(items->GetTemplate(r.craft_place), nullptr) << r.craft_place;
        }
        if (!r.itemBlocker.empty()) {
            ++itemBlockers;
            EXPECT_NE(items->GetTemplate(r.itemBlocker), nullptr) << r.itemBlocker;
        }
        for (const auto& ing : r.ingredient) {
            // Asserted rather than expected, because the next line dereferences the template.
            ASSERT_NE(ing.getTemplate(), nullptr) << r.recipe_name << " " << ing.item_name;
            EXPECT_EQ(ing.getTemplate()->itemName, ing.item_name);
            EXPECT_GE(ing.item_count, 1);
        }
    }
    EXPECT_EQ(tabs.size(), 5u);
    EXPECT_TRUE(places.count("") && places.count("Firecamp") && places.count("Oven"));
    // Every blocker that a rule reads is used.
    EXPECT_TRUE(blockers.count(RecipeTemplate::RecipeStationBlockerType::onCraftStation));
    EXPECT_TRUE(blockers.count(RecipeTemplate::RecipeStationBlockerType::onCraftStationUnlocked));
    EXPECT_GE(itemBlockers, 1);
    for (const char* made : {"Rope", "StoneAxe", "StoneKirk", "WoodSword", "Firecamp", "Torch"})
        EXPECT_NE(recipes->GetRecipe(made), nullptr) << made;
}

TEST_F(RecipeTableTest, ReadsFieldsDefaultsAndLinks) {
    auto recipes = load(R"(
      <recipe_template name="Rope" type_tabs="Resources"><ingredient item_name="Leaf" item_count="5" /></recipe_template>
      <recipe_template name="Meat" product_item_count="3" type_tabs="Other" craft_place="Firecamp" lockedByDefault="true"
          stationBlocker="onCraftStationUnlocked" resourceBlocker="haveKeyResource" itemBlocker="Rope" hideType="enigma"
          secret="true">
        <ingredient item_name="Stick" item_count="1" key_ingredient="true" />
        <ingredient item_name="Ghost" item_count="2" />
      </recipe_template>)");
    ASSERT_EQ(recipes->Recipes.size(), 2u);
    // The first recipe leaves out the optional attributes to show their defaults: a product count
    // of 1, no craft place and no station blocker.
    const RecipeTemplate& rope = recipes->Recipes[0];
    EXPECT_EQ(rope.product_item_count, 1);
    EXPECT_EQ(rope.craft_place, "");
    EXPECT_EQ(rope.stationBlocker, RecipeTemplate::RecipeStationBlockerType::no);
    // The ingredient's name Leaf has been linked to the item with id 1.
    EXPECT_EQ(rope.ingredient[0].getTemplate()->itemId, 1);
    // The second recipe sets each attribute to something other than its default, so a field that
    // is not read would show up.
    const RecipeTemplate& meat = recipes->Recipes[1];
    EXPECT_EQ(meat.product_item_count, 3);
    EXPECT_EQ(meat.stationBlocker, RecipeTemplate::RecipeStationBlockerType::onCraftStationUnlocked);
    EXPECT_EQ(meat.resourceBlocker, RecipeTemplate::RecipeResourceBlockerType::haveKeyResource);
    EXPECT_EQ(meat.hideType, RecipeTemplate::RecipeHideType::enigma);
    EXPECT_EQ(meat.itemBlocker, "Rope");
    EXPECT_TRUE(meat.ingredient[0].key_ingredient);
    EXPECT_EQ(meat.ingredient[1].getTemplate(), nullptr); // a name that is no item links to none
    // The product is linked by the recipe's name, here to item 5.
    EXPECT_EQ(meat.itemInfo()->itemId, 5);
    EXPECT_EQ(meat.ToString(), "Meat");
}

TEST_F(RecipeTableTest, LookupsAndTabs) {
    auto recipes = load(R"(
      <recipe_template name="Spear" type_tabs="Weapon" craft_place="Firecamp"><ingredient item_name="Stick" item_count="1" /></recipe_template>
      <recipe_template name="Rope" type_tabs="Resources"><ingredient item_name="Leaf" item_count="5" /></recipe_template>
      <recipe_template name="Bread" type_tabs="" ><ingredient item_name="Stick" item_count="2" /></recipe_template>
      <recipe_template name="Rope" type_tabs="Weapon" />
      <recipe_template name="Meat" type_tabs="Weapon" craft_place="Oven" />)");
    // Rope is listed twice, at indexes 1 and 3; the first in table order wins.
    EXPECT_EQ(recipes->GetRecipe("Rope"), &recipes->Recipes[1]);
    // The number is the item id of the product, not a position in the table: 2 is Rope, which sits
    // at index 1.
    EXPECT_EQ(recipes->GetRecipe(2), &recipes->Recipes[1]);
    EXPECT_EQ(recipes->GetRecipe(99), nullptr);
    EXPECT_EQ(recipes->GetRecipe("Nope"), nullptr);
    EXPECT_EQ(recipes->FindItemIdInRecipe("Meat"), &recipes->Recipes[4]);
    // Spear and Bread both use sticks; the search returns the earlier one, Spear.
    EXPECT_EQ(recipes->FindItemIdInIngredients("Stick"), &recipes->Recipes[0]);
    EXPECT_EQ(recipes->FindItemIdInIngredients("Meat"), nullptr);
    // The tab selects and the station does not: asking at the Oven also returns Spear, a Firecamp
    // recipe, and the second Rope, which is made by hand.
    const auto weapons = recipes->GetRecipeTemplate("Oven", "Weapon");
    ASSERT_EQ(weapons.size(), 3u); // every station and the hand, in table order
    EXPECT_EQ(weapons[0]->recipe_name, "Spear");
    EXPECT_EQ(weapons[2]->recipe_name, "Meat");
    EXPECT_TRUE(recipes->GetRecipeTemplate("", "").size() == 1u);
    // Without arguments nothing is filtered, so all five rows come back, the duplicate included.
    EXPECT_EQ(recipes->GetRecipeTemplate().size(), 5u);
    for (auto tab : RecipeCollection::types)
        EXPECT_TRUE(RecipeCollection::IsStaticTypes(tab));
    // Tab names must match exactly: a different case or a trailing space is enough to fail.
    for (const char* other : {"", "weapon", "Weapon ", "Food"})
        EXPECT_FALSE(RecipeCollection::IsStaticTypes(other)) << other;
}

TEST(RecipeStationTest, CampfireRecipesAlsoMadeAtTheOven) {
    struct Case {
        const char* recipePlace;
        const char* at;
        bool ok;
    };
    // The extra permission runs one way: the Oven accepts Firecamp recipes, but the Firecamp
    // refuses Oven ones. Handmade recipes fit no station, and station recipes can't be made by
    // hand.
    for (const Case& c :
         {Case{"Firecamp", "Firecamp", true}, Case{"Firecamp", "Oven", true}, Case{"Oven", "Oven", true},
          Case{"Oven", "Firecamp", false}, Case{"", "", true}, Case{"", "Firecamp", false},
          Case{"Firecamp", "", false}, Case{"Forge", "Oven", false}}) {
        RecipeTemplate r;
        r.craft_place = c.recipePlace;
        EXPECT_EQ(r.IsCraftplaceCompatible(c.at), c.ok) << c.recipePlace << " at " << c.at;
    }
}

TEST_F(RecipeTableTest, ClearRecipesReadsAndLinksAFreshCopyWhileHoldersKeepTheirs) {
    auto first = load(
        R"(<recipe_template name="Rope"><ingredient item_name="Leaf" item_count="5" /></recipe_template>)");
    // Asking again without clearing returns the same object, not an equal copy.
    EXPECT_EQ(ParseObjects::instance().recipes(), first);
    ParseObjects::instance().ClearRecipes();
    auto second = ParseObjects::instance().recipes();
    // The first table is still held here, so the new one can't have been given its address and
    // comparing pointers is reliable.
    EXPECT_NE(second, first);
    // Clearing the recipes leaves the items loaded, so the old and the new table link to the very
    // same item template.
    EXPECT_EQ(first->Recipes[0].ingredient[0].getTemplate(), second->Recipes[0].ingredient[0].getTemplate());
    EXPECT_EQ(first->Recipes[0].recipe_name, "Rope");
}

TEST_F(RecipeTableTest, UnreadableTableIsEmptyAndLogged) {
    engine::LogCapture log;
    // One unknown enum value costs the whole table, not just its row: the result is an empty
    // collection, not null, and the error names the table.
    auto recipes = load(R"(<recipe_template name="Rope" stationBlocker="sometimes" />)");
    EXPECT_TRUE(recipes->Recipes.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "data/recipes"));
}

// The listener is a plain static function, with no object to write to, so the list is static as
// well. It outlives the test and must be cleared before use.
struct OpenedAt {
    static inline std::vector<std::string> places;
    static void Listener(const EventOpenCraftPlace& e) { places.push_back(e.type); }
};

TEST_F(RecipeTableTest, StationOpensTheCraftScreenAtItsType) {
    OpenedAt::places.clear();
    Events::instance().AddListener<EventOpenCraftPlace>(&OpenedAt::Listener);
    CraftPlace place;
    place.type = "Oven";
    // The event is delivered within this call: the listener is removed straight afterwards, with
    // no engine step between, and the place has still been recorded.
    place.Open();
    Events::instance().RemoveListener<EventOpenCraftPlace>(&OpenedAt::Listener);
    EXPECT_EQ(OpenedAt::places, std::vector<std::string>{"Oven"});
}

} // namespace
