/*
 * Checks how the shop catalogue is parsed, queried and written back to XML. Several tests load the
 * small catalogue text below through load() and ask the resulting ShopCollection for entries by
 * name, type, category, currency or item. The later ones use the shipped catalogue and the item
 * table instead, and follow an item's definition through a write and a read. The listIgnored flag
 * and the shared collection are static, so the tests that touch them reset them before they end.
 */
#include "EconomyFixture.h"

#include "economy/ShopCollection.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

namespace {

// The order and overlap of the entries matter. "wood" and "wood_again" both sell Wood, which tests
// that the earlier one is found; "hidden_wood" is ignored and is the sole seller of Stone; "house"
// mixes two item goods with money; the gold pack has no item good and costs real money. Four of
// the five are of type ITEM.
constexpr const char* kCatalogue = R"(<shop_templates>
  <shop_template category="Resources" name="wood" type="ITEM" currency="GOLD" cost="30" isIgnore="false" isnoads="false" ribbon="NONE">
    <add_item name="Wood" amount="50" />
  </shop_template>
  <shop_template category="Buildings" name="house" type="ITEM" currency="GOLD" cost="250" isIgnore="false" isnoads="false" ribbon="BEST_PRICE">
    <properties icon="starter_house" name="#ShopStarterHouse" description="#ShopStarterHouseDesc" />
    <add_item name="WoodWall" amount="6" /><add_item name="Wood" amount="4" />
    <add_money name="Gold" currency="GOLD" amount="10" />
  </shop_template>
  <shop_template category="Resources" name="hidden_wood" type="ITEM" currency="GOLD" cost="1" isIgnore="true" isnoads="false" ribbon="NONE">
    <add_item name="Stone" amount="5" />
  </shop_template>
  <shop_template category="Resources" name="wood_again" type="ITEM" currency="GOLD" cost="10" isIgnore="false" isnoads="false" ribbon="NONE">
    <add_item name="Wood" amount="5" weight="" in_stock="0" /><add_pet name="Lion" color="BLUE"><Bonus>true</Bonus></add_pet>
  </shop_template>
  <shop_template category="GOLD" name="gold_pack_small" type="GOLD" currency="REAL" cost="0.99" isIgnore="false" isnoads="false" ribbon="NONE">
    <add_money name="Gold" currency="GOLD" amount="500" />
  </shop_template>
</shop_templates>)";

ShopCollection load() {
    // A failed parse gives a result that tests false. The helper then records the failure and
    // returns an empty collection, since a function with a return value cannot use ASSERT.
    auto shop = ShopCollection::LoadFromText(kCatalogue);
    EXPECT_TRUE(shop);
    return shop ? std::move(*shop) : ShopCollection{};
}

// Money and pets do not count towards the single-item rule: "wood_again" holds one item good and a
// pet, and is still single with count 5. "house" has goods of 6 and 4, so it is not single and its
// count falls back to 1, as it does for the gold pack with no item good at all.
TEST(ShopCatalogue, EntriesAreSingleItemOnlyWithExactlyOneItemGood) {
    const ShopCollection shop = load();
    struct Case {
        const char* name;
        bool single;
        int count;
        int itemGoods;
    } cases[] = {{"wood", true, 50, 1},
                 {"house", false, 1, 2},
                 {"wood_again", true, 5, 1},
                 {"gold_pack_small", false, 1, 0}};
    for (const Case& c : cases) {
        const ShopTemplate* t = shop.GetTemplate(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->IsSingleItem(), c.single) << c.name;
        EXPECT_EQ(t->GetCount(), c.count) << c.name;
        EXPECT_EQ(t->GetItemsCount(), c.itemGoods) << c.name;
    }
    // "house" carries a properties element and takes its name key from there; "wood" has none and
    // falls back to the name of its item.
    EXPECT_EQ(shop.GetTemplate("house")->GetNameNotLocalization(), "#ShopStarterHouse");
    EXPECT_EQ(shop.GetTemplate("wood")->GetNameNotLocalization(), "Wood");
}

TEST(ShopCatalogue, IgnoredEntriesAreListedOnlyInDebugButAlwaysFoundByName) {
    const ShopCollection shop = load();
    // The flag is saved and put back after the loop. The checks in between are EXPECTs, because an
    // ASSERT would return with the flag still changed.
    const bool was = ShopCollection::listIgnored();
    for (bool debug : {false, true}) {
        ShopCollection::listIgnored() = debug;
        // wood, house and wood_again make 3; hidden_wood is the fourth.
        EXPECT_EQ(shop.GetTemplatesType(ShopItemType::ITEM).size(), debug ? 4u : 3u);
        // Stone is sold by the ignored entry alone, so HasItem follows the flag, while the lookup
        // by name below does not.
        EXPECT_EQ(shop.HasItem("Stone"), debug);
        EXPECT_NE(shop.GetTemplate("hidden_wood"), nullptr);
    }
    ShopCollection::listIgnored() = was;
    // Two entries sell wood: the earlier one wins, whatever the count asked for.
    EXPECT_EQ(shop.GetTemplateWithItem("Wood")->name, "wood");
    // Asking for 500 changes nothing: "wood" sells 50 and is still returned.
    EXPECT_EQ(shop.GetTemplateWithItemCount("Wood", 500)->name, "wood");
    EXPECT_EQ(shop.GetTemplatesType(ShopItemType::ITEM, ShopCategory::Buildings).size(), 1u);
    EXPECT_EQ(shop.GetTemplatesFrom(Currency::REAL).size(), 1u);
}

TEST(ShopCatalogue, NullableAttributesAndBonusRoundTrip) {
    const ShopCollection shop = load();
    // t refers into shop, so shop has to stay alive for as long as t is used.
    const ShopTemplate& t = *shop.GetTemplate("wood_again");
    EXPECT_FALSE(t.items[0].Weight); // empty weight: no value
    ASSERT_TRUE(t.items[0].InStock);
    EXPECT_EQ(*t.items[0].InStock, 0); // 0 is a present value
    EXPECT_TRUE(t.pet[0].Bonus);
    EXPECT_EQ(t.pet[0].color, NPCColorEnum::BLUE);

    const std::string written = engine::xml::write(shop);
    // An attribute without a value is left out of the text, whereas a present 0 is written.
    // Writing both alike would lose the difference when the text is read back.
    EXPECT_EQ(written.find("weight="), std::string::npos);
    EXPECT_NE(written.find("in_stock=\"0\""), std::string::npos);
    auto back = engine::xml::read<ShopCollection>(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value().GetTemplate("wood_again")->pet[0], t.pet[0]);
}

// "Food" is the one value that the catalogue above does not also use, and this single entry makes
// the whole load fail instead of being skipped. The second text is well-formed XML with the wrong
// root element.
TEST(ShopCatalogue, RefusesUnknownMemberNames) {
    EXPECT_FALSE(ShopCollection::LoadFromText(
        R"(<shop_templates><shop_template category="Food" name="x" type="ITEM" currency="GOLD" cost="1" /></shop_templates>)"));
    EXPECT_FALSE(ShopCollection::LoadFromText("<offers/>"));
}

TEST(ShopCatalogue, ShippedCatalogueSellsOnlyItemsOfTheItemTable) {
    EconomyEnv env;
    ShopCollection::SetShared(nullptr);
    const auto shop = ShopCollection::Shared();
    // An empty catalogue would pass the loops below without checking anything, so a minimum size
    // is required first.
    ASSERT_GE(shop->Templates.size(), 20u);
    for (const auto& t : shop->Templates)
        for (const auto& good : t.items)
            EXPECT_NE(good.itemInfo(), nullptr) << t.name << " sells unknown item " << good.name;
    ShopCollection::SetShared(nullptr);
}

// A written item good carries its item's whole definition under "itemInfo", so that an outside
// reader of the file needs no item table; read back, the copy is the record's definition. A
// good of no item writes none, and a record without a copy asks the item table.
TEST(ShopGoods, AnItemGoodWritesItsItemsDefinitionAndReadsTheCopyBack) {
    EconomyEnv env;
    const ItemTemplate* meat = ParseObjects::instance().items()->GetTemplate("CookedMeat");
    ASSERT_NE(meat, nullptr);
    ShopTemplate t;
    t.name = "meat";
    // One good names a real item and the other an item that the table does not have, so a single
    // written text shows both cases.
    t.items = {ShopTemplateActionsItems("CookedMeat", 2, false),
               ShopTemplateActionsItems("NoSuchThing", 1, false)};
    EXPECT_EQ(t.items[0].itemInfo(), meat) << "no copy: the table answers";
    const std::string written = engine::xml::write(t);
    const auto at = written.find("<itemInfo");
    ASSERT_NE(at, std::string::npos) << written;
    // Searching from one past the first match finds a second opening tag if there is one; the
    // closing tag starts with "</" and does not match.
    EXPECT_EQ(written.find("<itemInfo", at + 1), std::string::npos) << "none for a good of no item";
    // The search starts at the copy, so a match earlier in the text cannot satisfy it.
    EXPECT_NE(written.find("item_id=\"" + std::to_string(meat->itemId) + "\"", at), std::string::npos);
    EXPECT_NE(written.find("<heal stat=\"HP\" value=\"10\"", at), std::string::npos);

    auto back = engine::xml::read<ShopTemplate>(written);
    ASSERT_TRUE(back) << back.error().describe();
    const ShopTemplateActionsItems& good = back.value().items[0];
    ASSERT_TRUE(good.itemInfoCopy);
    // Comparing pointers shows that the copy is used ahead of the table, which holds an equally
    // named item.
    EXPECT_EQ(good.itemInfo(), good.itemInfoCopy.get());
    EXPECT_EQ(good.itemInfo()->itemName, "CookedMeat");
    ASSERT_EQ(good.itemInfo()->actions.size(), 2u);
    EXPECT_EQ(good.itemInfo()->type, meat->type);
    EXPECT_FALSE(back.value().items[1].itemInfoCopy);
    EXPECT_EQ(back.value().items[1].itemInfo(), nullptr);
    // Compares the full text, so a field lost or reordered on the way through read and write would
    // show up here.
    EXPECT_EQ(engine::xml::write(back.value()), written) << "the copy is written as it was read";
}

} // namespace
