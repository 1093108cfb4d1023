/*
 * Checks how the item table is read from XML, looked up, and turned into numbers and texts.
 * Fixture tests read the shipped table or hand in their own through load() or env.provide(), then
 * ask ParseObjects for the collection; a few parse text directly with
 * ItemCollection::LoadFromText(). ParseObjects reads the table once, so a test must provide its
 * text, and start capturing the log, before the first items() call. The tests of comma lists and
 * number formatting need no fixture.
 */
#include "ItemsFixture.h"

#include "base/ItemCollection.h"

#include "core/DefaultCollection.h"

#include "engine/log/Log.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// Both words look like plain Latin on screen but carry one Cyrillic letter, and the table refuses
// the Latin spellings. The escapes keep the difference visible in the source.
const char* kLance = "Lanc\xD0\xB5"; // "Lanc" + U+0435
const char* kClub = "\xD0\xA1lub";   // U+0421 + "lub"

class ItemTableTest : public ::testing::Test {
protected:
    ItemsHarness env;
    // Works once per test: a second call would provide a new text but return the collection
    // already read. The items are given without the root element, which itemTable() adds.
    std::shared_ptr<const ItemCollection> load(std::string_view items, std::string_view props = {}) {
        env.provide("data/items", itemTable(items, props));
        return ParseObjects::instance().items();
    }
};

TEST_F(ItemTableTest, ShippedTableLoadsWithEveryItemNamedDescribedAndUnique) {
    engine::LogCapture log;
    auto items = ParseObjects::instance().items();
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""))
        << (log.lines().empty() ? "" : log.lines()[0].text);
    ASSERT_EQ(items->Items.size(), 75u);
    EXPECT_EQ(items->Properties.build_set.size(), 6u);
    // ASSERT because the loop below indexes five effects, and fewer would read past the end.
    ASSERT_EQ(items->Properties.effects.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items->Properties.effects[i].name, "sleep" + std::to_string(i + 1));

    const std::set<std::string> filled = shippedTextKeys(env.h);
    std::set<std::string> names;
    std::set<int> ids;
    for (const auto& item : items->Items) {
        EXPECT_FALSE(item.itemName.empty());
        EXPECT_TRUE(names.insert(item.itemName).second) << item.itemName;
        EXPECT_TRUE(ids.insert(item.itemId).second) << item.itemId;
        EXPECT_GE(item.max_stack, 1) << item.itemName;
        EXPECT_LE(item.max_stack, 100) << item.itemName;
        // These are the keys GetNameLocalization() and GetDescriptionLocalization() build: Wood
        // needs #GameIconWoodInfo for its name and #GameIconWoodInfo2 for its description.
        EXPECT_TRUE(filled.count("#GameIcon" + item.itemName + "Info")) << item.itemName;
        EXPECT_TRUE(filled.count("#GameIcon" + item.itemName + "Info2")) << item.itemName;
    }
    for (const char* required :
         {"Rope", "Rock", "Stick", "StoneAxe", "StoneKirk", "WoodSword", "Leaf", "Torch", "Wood", "Apple",
          "Berries", "Firecamp", "Oven", "WallInteriorTorch", "CrystallSword"})
        EXPECT_TRUE(names.count(required)) << required;
    EXPECT_EQ(items->GetIdByName("Apple"), 28);
    EXPECT_EQ(items->GetIdByName("StoneAxe"), 1001000);
}

// Many keys are put together from a prefix and an XML name, so a search for the full key would not
// find its use. Walking the enum names lets a newly added kind or stat be checked without touching
// this test.
TEST_F(ItemTableTest, EveryKeyTheItemTextsBuildIsShipped) {
    const std::set<std::string> keys = shippedTextKeys(env.h);
    std::vector<std::string> wanted = {"#GameDurability", "#GameDurabilityNotDestroy", "#InventoryIsFull",
                                       "#UnlockCatLevel1", "#WalletUnreadableMessage"};
    for (const auto& k : xmlEnumNames(WeaponType{}))
        wanted.push_back("#ItemType_" + std::string(k.name));
    for (const auto& s : xmlEnumNames(StatEnum{}))
        wanted.push_back("#Stat_" + std::string(s.name));
    for (const auto& c : {"GOLD", "CRYSTAL_EGG", "ANCILLARY"}) {
        wanted.push_back(std::string("#Currency") + c);
        wanted.push_back(std::string("#Currency") + c + "Description");
    }
    for (const auto& k : wanted)
        EXPECT_TRUE(keys.count(k)) << k;
}

TEST_F(ItemTableTest, EveryShippedItemHasItsOwnIcon) {
    auto items = ParseObjects::instance().items();
    ASSERT_FALSE(items->Items.empty());
    std::set<std::vector<std::uint8_t>> seen;
    std::vector<std::pair<std::string, ItemTemplate::Sprite>> icons;
    for (const auto& item : items->Items) {
        auto icon = item.GetIcon();
        ASSERT_TRUE(icon) << "icon/" << item.itemName;
        EXPECT_EQ(icon->width, 64);
        EXPECT_EQ(icon->height, 64);
        EXPECT_TRUE(seen.insert(icon->rgba).second) << item.itemName << " shares its icon";
        EXPECT_EQ(item.GetIcon(), icon); // kept once found
        icons.emplace_back(item.itemName, icon);
    }

    // Each icon is a shaded picture on a clear ground, not a flat token or an empty frame.
    for (const auto& [name, icon] : icons) {
        std::size_t covered = 0;
        std::set<std::uint32_t> tones;
        for (std::size_t p = 0; p + 3 < icon->rgba.size(); p += 4) {
            // Pixels less than half opaque count as background. Tones are taken only from fully
            // opaque ones, so soft edges cannot make a flat shape pass as shaded.
            if (icon->rgba[p + 3] < 128) continue;
            ++covered;
            if (icon->rgba[p + 3] == 255)
                tones.insert(std::uint32_t(icon->rgba[p]) << 16 | std::uint32_t(icon->rgba[p + 1]) << 8 |
                             icon->rgba[p + 2]);
        }
        // A 64 by 64 icon has 4096 pixels, so the covered part must lie between 205 and 3685.
        const std::size_t frame = icon->rgba.size() / 4;
        EXPECT_GT(covered, frame / 20) << name << " is nearly empty";
        EXPECT_LT(covered, frame * 9 / 10) << name << " fills its frame";
        EXPECT_GE(tones.size(), 16u) << name << " is not shaded";
    }
    // And no two are near-copies: telling them apart must not take a second look.
    for (std::size_t a = 0; a < icons.size(); ++a)
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            const auto& x = icons[a].second->rgba;
            const auto& y = icons[b].second->rgba;
            std::size_t differ = 0;
            // Both buffers are walked by the length of x, which relies on the icons being the same
            // size. A pixel counts once, as soon as one of its four channels is more than 24
            // apart; the break stops the others adding to it.
            for (std::size_t p = 0; p + 3 < x.size(); p += 4)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(x[p + c]) - int(y[p + c])) > 24) {
                        ++differ;
                        break;
                    }
            // 4096 / 70 is 58, so a pair needs at least 59 clearly different pixels.
            EXPECT_GT(differ, x.size() / 4 / 70) << icons[a].first << " and " << icons[b].first << " look alike";
        }
}

// The first item sets fields away from their defaults, with blanks around the id and an unknown
// attribute and child that must be passed over. The second gives only an id, so the rest of what
// it holds are the defaults.
TEST_F(ItemTableTest, ReadsEveryFieldAndDefaults) {
    auto items = load(R"(
      <item_template item_id=" 7 " name="Pile" slot="Head" type="Helmet" max_stack="3" cat_mult="-2" special="1"
                     secret="true" durability="40" buildSet="WoodHouse" buildBonus="5" unknown="x">
        <properties is_for_building="true" build_floor="delete" is_for_use="true" despawn_time="900" despawn_spawn="wheat">
          <drop_item item_name="Wheat" amount="6" weight="2" />
          <drop_item item_name="Rock" />
        </properties>
        <stats><stat name="DEFENSE" value="4.5" /><stat name="REGEN" value="0.25" /></stats>
        <extra><stat name="ATTACK" value="3" type="Axe,Torch" /></extra>
        <actions><heal stat="FOOD" value="-3" /></actions>
        <ignored_child />
      </item_template>
      <item_template item_id="8" />)");
    ASSERT_EQ(items->Items.size(), 2u);
    const ItemTemplate& a = items->Items[0];
    EXPECT_EQ(a.itemId, 7);
    EXPECT_EQ(a.slot, EquipedSlot::Head);
    EXPECT_EQ(a.type, WeaponType::Helmet);
    EXPECT_EQ(a.cat_mult, -2);
    EXPECT_TRUE(a.special && a.secret);
    EXPECT_EQ(a.m_durability, 40);
    EXPECT_EQ(a.buildSet, "WoodHouse");
    EXPECT_EQ(a.buildBonus, 5);
    EXPECT_TRUE(a.properties.is_for_build && a.properties.is_for_use);
    EXPECT_EQ(a.properties.build_floor, ItemProperties::BuildFloor::delete_);
    EXPECT_EQ(a.properties.despawn_time, 900);
    EXPECT_EQ(a.properties.despawn_spawn, "wheat");
    ASSERT_EQ(a.properties.items.size(), 2u);
    EXPECT_EQ(a.properties.items[1].amount, -1);
    EXPECT_EQ(a.getStatValue(StatEnum::DEFENSE), 4.5f);
    // ATTACK stands only under extra, which fills stats_modify and not the plain stats, so the
    // lookup finds nothing and answers 0.
    EXPECT_EQ(a.getStatValue(StatEnum::ATTACK), 0.0f);
    ASSERT_EQ(a.stats_modify.size(), 1u);
    EXPECT_EQ(a.stats_modify[0].modify, "Axe,Torch");
    ASSERT_EQ(a.actions.size(), 1u);
    EXPECT_EQ(a.actions[0].value, -3);

    const ItemTemplate& b = items->Items[1];
    EXPECT_EQ(b.slot, EquipedSlot::Inventory);
    EXPECT_EQ(b.type, WeaponType::None);
    EXPECT_EQ(b.buildBonus, -1);
    EXPECT_EQ(b.properties.build_floor, ItemProperties::BuildFloor::none);
    EXPECT_TRUE(b.stats.empty() && b.actions.empty() && b.properties.items.empty());
}

// Reads, writes and reads again, so the writer must produce the same Cyrillic spelling the reader
// takes. One unknown kind makes the whole table fail instead of falling back to WeaponType::None;
// "sword" is there because names are matched with their case.
TEST_F(ItemTableTest, CyrillicMembersRoundTripAndLatinSpellingsMakeTheTableUnreadable) {
    std::string doc = itemTable(std::string("<item_template item_id=\"1\" name=\"Pike\" type=\"") + kLance +
                                "\" /><item_template item_id=\"2\" name=\"Mace\" type=\"" + kClub + "\" />");
    auto read = ItemCollection::LoadFromText(doc);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Items[0].type, WeaponType::Lance);
    EXPECT_EQ(read->Items[1].type, WeaponType::Club);
    EXPECT_TRUE(read->Items[0].IsWeapon());
    const std::string written = engine::xml::write(*read);
    EXPECT_NE(written.find(std::string("type=\"") + kLance + "\""), std::string::npos);
    auto again = ItemCollection::LoadFromText(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Items[1].type, WeaponType::Club);

    engine::LogCapture log;
    for (const char* latin : {"Lance", "Club", "sword"}) {
        EXPECT_FALSE(
            ItemCollection::LoadFromText(itemTable(std::string("<item_template type=\"") + latin + "\" />")))
            << latin;
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Lance"));
}

// An item in a foreign namespace is skipped and the rest still load. A root in a foreign namespace
// is refused as a whole, and so is a table where one item gives item_id twice, which is not
// well-formed XML.
TEST_F(ItemTableTest, OnlyItemsOutsideEveryNamespaceAreItemsOfTheTable) {
    auto read = ItemCollection::LoadFromText(
        itemTable("<item_template xmlns=\"urn:other\" item_id=\"7\" name=\"Ghost\" />"
                  "<item_template item_id=\"8\" name=\"Wood\" />"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Items.size(), 1u);
    EXPECT_EQ(read->Items[0].itemName, "Wood");

    engine::LogCapture log;
    EXPECT_FALSE(ItemCollection::LoadFromText(
        "<item_templates xmlns=\"urn:other\"><item_template item_id=\"1\" /></item_templates>"));
    EXPECT_FALSE(ItemCollection::LoadFromText(itemTable(
        "<item_template item_id=\"1\" name=\"Wood\" /><item_template item_id=\"1\" item_id=\"2\" />")));
}

// A failed read still yields a collection, so callers get an empty table and not a null pointer.
// The good text provided afterwards changes nothing: the same pointer comes back.
TEST_F(ItemTableTest, TableThatFailsToParseIsLoggedAndEmptyAndNotRetried) {
    env.provide("data/items", "<item_templates><item_template slot=\"Nowhere\" /></item_templates>");
    engine::LogCapture log;
    auto items = ParseObjects::instance().items();
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->Items.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "data/items"));
    env.provide("data/items", itemTable("<item_template item_id=\"1\" name=\"Wood\" />"));
    EXPECT_EQ(ParseObjects::instance().items(), items); // read once, even when that read failed
}

// Names and ids are repeated on purpose: Twin has ids 5 and 6, id 5 also belongs to Other, and
// Camp has caps 3 and 9. The earlier entry answers each time. A miss gives 0, an empty name or a
// null pointer, so a result of 0 from GetIdByName() cannot tell a missing item from one whose id
// is 0.
TEST_F(ItemTableTest, LookupsTakeTheFirstMatchAndReportMisses) {
    auto items = load(R"(<item_template item_id="5" name="Twin" buildSet="Camp" />
                         <item_template item_id="6" name="Twin" />
                         <item_template item_id="5" name="Other" />)",
                      R"(<build_set id="1" name="Camp" cap="3" /><build_set id="2" name="Camp" cap="9" />)");
    EXPECT_EQ(items->GetTemplate("Twin")->itemId, 5);
    EXPECT_EQ(items->GetIdByName("Twin"), 5);
    EXPECT_EQ(items->GetNameById(5), "Twin");
    EXPECT_EQ(items->GetIdByName("Nothing"), 0);
    EXPECT_EQ(items->GetNameById(99), "");
    EXPECT_EQ(items->GetTemplate(99), nullptr);
    EXPECT_EQ(items->GetBuildSet(items->GetTemplate("Twin"))->cap, 3);
    EXPECT_EQ(items->GetBuildSet(&items->Items[1]), nullptr);
    EXPECT_EQ(items->GetBuildSet(nullptr), nullptr);
    EXPECT_EQ(items->GetBuildSet("Nope"), nullptr);
}

// Both parsers see the same text and divide it: a piece that reads as a kind goes to the first
// list, the rest to the second. Numbers work too: 5 is read as Lance, while 99 belongs to no kind
// and stays a name. Kinds may have blanks around them, but names keep theirs, as " Torch " shows.
TEST(ItemTypeListTest, CommaListsSplitIntoKindsAndNames) {
    struct Case {
        std::string text;
        std::vector<WeaponType> kinds;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"Axe, Sword", {WeaponType::Axe, WeaponType::Sword}, {}},
        {"Axe,,Bow", {WeaponType::Axe, WeaponType::Bow}, {""}},
        {"Lance", {}, {"Lance"}},
        {std::string(kLance) + ",5", {WeaponType::Lance, WeaponType::Lance}, {}},
        {"Axe,Torch", {WeaponType::Axe}, {"Torch"}},
        {"99, Torch ,axe", {}, {"99", " Torch ", "axe"}},
        {"", {}, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemStatModify::PaseToWeaponTypeList(c.text), c.kinds) << c.text;
        EXPECT_EQ(ItemStatModify::PaseToStringList(c.text), c.names) << c.text;
    }
}

// The armor list given here comes after one that itemTable() already supplies, so its k of 3 is
// ignored and GetK() still answers 1. Properties without any list contain nothing and give a K of
// 0.
TEST_F(ItemTableTest, TypeListsAnswerFromTheFirstListOfAnId) {
    auto items = load("", R"(<type_list id="armor" type="Boots" k="3" />)");
    const auto& p = items->Properties;
    EXPECT_TRUE(p.ContainsInList(ItemGlobalPropertiesListType::armor, WeaponType::Hand));
    EXPECT_FALSE(p.ContainsInList(ItemGlobalPropertiesListType::armor, WeaponType::Axe));
    EXPECT_TRUE(p.ContainsInList(ItemGlobalPropertiesListType::weapon, WeaponType::Lance));
    EXPECT_EQ(p.GetK(ItemGlobalPropertiesListType::armor), 1.0f);
    EXPECT_EQ(p.GetWeaponType(ItemGlobalPropertiesListType::weapon).size(), 7u);
    ItemGlobalProperties none;
    EXPECT_FALSE(none.ContainsInList(ItemGlobalPropertiesListType::armor, WeaponType::Hand));
    EXPECT_TRUE(none.GetWeaponType(ItemGlobalPropertiesListType::weapon).empty());
    EXPECT_EQ(none.GetK(ItemGlobalPropertiesListType::weapon), 0.0f);
}

// The table's durability is multiplied by the factor of its list and made whole: Helm is 7 x 1.5 =
// 10.5, giving 10, and Knife is 100 x 1.2 = 120. Hat is in no list and keeps 55. Both is named in
// the added armor list, but that is the second with this id, so the weapon factor applies: 10 x
// 1.2 = 12.
TEST_F(ItemTableTest, MaximumDurabilityFollowsTheKindsList) {
    // The game's defaults: ArmorK 1.5, WeaponK 1.2.
    auto items = load(R"(<item_template name="Helm" type="Helmet" durability="7" />
                         <item_template name="Knife" type="Sword" durability="100" />
                         <item_template name="Hat" type="Decor" durability="55" />
                         <item_template name="Both" type="Special" durability="10" />)",
                      R"(<type_list id="armor" type="Special" k="1" />)");
    struct Case {
        const char* name;
        float k;
        int max;
    };
    for (const Case& c :
         {Case{"Helm", 1.5f, 10}, Case{"Knife", 1.2f, 120}, Case{"Hat", 1.0f, 55}, Case{"Both", 1.2f, 12}}) {
        const ItemTemplate* item = items->GetTemplate(c.name);
        EXPECT_EQ(item->durabilityMultiK(), c.k) << c.name;
        EXPECT_EQ(item->durability(), c.max) << c.name;
    }
}

// Axe stands in both lists and the armor factor is taken: 10 x 1.5 = 15, where the weapon factor
// would give 12. The whole document is written out because load() would put other lists first and
// these would be ignored.
TEST_F(ItemTableTest, ArmourListWinsOverWeaponList) {
    env.provide("data/items", R"(<item_templates><properties>
        <type_list id="armor" type="Axe" k="1" /><type_list id="weapon" type="Axe" k="1" /></properties>
        <item_template name="A" type="Axe" durability="10" /></item_templates>)");
    EXPECT_EQ(ParseObjects::instance().items()->GetTemplate("A")->durability(), 15);
}

// Egg is usable by its kind alone, Worn by its slot, Meal by is_for_use and Wall by
// is_for_building; Log has none of these. An arm slot does not make a weapon: Axe is usable, yet
// IsWeapon() says no.
TEST_F(ItemTableTest, UsabilityAndWeaponClass) {
    auto items = load(R"(<item_template name="Egg" type="Egg" />
                         <item_template name="Worn" slot="Body" type="Armor" />
                         <item_template name="Meal" type="Food"><properties is_for_use="true" /></item_template>
                         <item_template name="Wall" type="BuildingsWood"><properties is_for_building="true" /></item_template>
                         <item_template name="Log" type="Resource" />
                         <item_template name="Bow" slot="BothArm" type="Bow" />
                         <item_template name="Axe" slot="RightArm" type="Axe" />)");
    struct Case {
        const char* name;
        bool usable, weapon;
    };
    for (const Case& c : {Case{"Egg", true, false}, Case{"Worn", true, false}, Case{"Meal", true, false},
                          Case{"Wall", true, false}, Case{"Log", false, false}, Case{"Bow", true, true},
                          Case{"Axe", true, false}}) {
        EXPECT_EQ(items->GetTemplate(c.name)->IsUsable(), c.usable) << c.name;
        EXPECT_EQ(items->GetTemplate(c.name)->IsWeapon(), c.weapon) << c.name;
    }
    EXPECT_TRUE(items->GetTemplate("Bow")->forShooting());
    EXPECT_FALSE(items->GetTemplate("Log")->is_for_equip());
}

// The limit is inclusive, so 1 reads 100% while 1.5 stays a plain number. The last case makes sure
// a large value is written in full, without an exponent.
TEST(ItemStatNumberTest, AtMostOneIsAPercentage) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.25f, "25%"}, Case{1.0f, "100%"}, Case{3.0f, "3"}, Case{1.5f, "1.5"},
                          Case{0.333333f, "33.3333%"}, Case{1234567.0f, "1234567"}})
        EXPECT_EQ(itemStatNumber(c.value), c.text) << c.value;
}

TEST_F(ItemTableTest, DescriptionTexts) {
    // No localisation is installed, so every key reads as itself.
    auto items = load(R"(
      <item_template name="Torch" slot="LeftArm" type="Special" />
      <item_template name="Ring" slot="Head" type="Decor" durability="20">
        <stats><stat name="DEFENSE" value="4" /><stat name="ATTACK_SPEED" value="900" /><stat name="MAX_HP" value="0.1" /></stats>
        <extra><stat name="ATTACK" value="2" type="Axe,Torch" /><stat name="REGEN" value="1" type="" />
               <stat name="HP" value="0" type="Axe" /></extra>
        <actions><heal stat="HP" value="10" /><heal stat="FOOD" value="0" /><heal stat="FOOD" value="-4" /></actions>
      </item_template>
      <item_template name="Log" />
      <item_template name="Cap" slot="Head" />)");
    const ItemTemplate* ring = items->GetTemplate("Ring");
    EXPECT_EQ(ring->GetNameLocalization(), "#GameIconRingInfo");
    EXPECT_EQ(ring->GetDescriptionLocalization(), "#GameIconRingInfo2");
    // Each action brings its own leading line break, a gain gets a plus sign, and the FOOD action
    // with value 0 is left out.
    EXPECT_EQ(ring->GetActionsLocalization(), "\n#Stat_HP +10\n#Stat_FOOD -4");
    // Axe is a kind and takes an #ItemType_ key; Torch is not, so it is treated as an item name.
    // HP at 0 is dropped, and REGEN at 1 becomes 100% as in itemStatNumber().
    EXPECT_EQ(ring->GetExtraLocalization(),
              "#Stat_ATTACK 2 (#ItemType_Axe, #GameIconTorchInfo)\n#Stat_REGEN 100%\n");
    // ATTACK_SPEED is in the table but left out of the text. The extra lines follow the plain
    // ones.
    EXPECT_EQ(ring->GetStatsLocalization(),
              "#Stat_DEFENSE 4\n#Stat_MAX_HP 10%\n" + ring->GetExtraLocalization());
    EXPECT_EQ(ring->GetDurabilityLocalization(), "#GameDurability 20");
    EXPECT_EQ(ring->GetDurabilityLocalization(30), "#GameDurability 30/20"); // Decor is in no list: K 1
    EXPECT_EQ(ring->GetInfoLocalization(), "#GameIconRingInfo2\n\n#Stat_HP +10\n#Stat_FOOD -4" +
                                               ring->GetStatsLocalization() + "#GameDurability 20");
    // Without a durability the slot decides: Log has none and gets no text, while Cap can be worn
    // and is said not to break, whatever current value is passed.
    EXPECT_EQ(items->GetTemplate("Log")->GetDurabilityLocalization(), "");
    EXPECT_EQ(items->GetTemplate("Cap")->GetDurabilityLocalization(), "#GameDurabilityNotDestroy");
    EXPECT_EQ(items->GetTemplate("Cap")->GetDurabilityLocalization(5), "#GameDurabilityNotDestroy");
    EXPECT_EQ(items->GetTemplate("Log")->GetInfoLocalization(), "#GameIconLogInfo2");
}

// The argument counts multiplied units, the text the table's own: 6.67 is cut to 6 and set against
// 7, not against the multiplied maximum of 10.
TEST_F(ItemTableTest, DurabilityTextShowsBaseUnits) {
    auto items = load(R"(<item_template name="Helm" slot="Head" type="Helmet" durability="7" />)");
    EXPECT_EQ(items->GetTemplate("Helm")->GetDurabilityLocalization(10), "#GameDurability 6/7"); // 10 / 1.5
}

} // namespace
