/*
 * Drives gathering, wear and fighting through the player hub over small tables made for these
 * tests. ResourceGather takes an object and its template; ResourceManager keeps what is left under
 * the object's unique id, goods go to the hub's items and the wallet, and the steps are logged as
 * PlayerActions. The spawner brings used-up objects back according to the player's own
 * statistic.time, which the tests set by hand. Creatures and pets are fakes put into process-wide
 * slots, so a test has to take them out again. Tests that run several cases call MyPlayer::NewGame
 * before each.
 */
#include "PlayerFixture.h"

#include "base/AnimalsManager.h"
#include "base/PlayerPets.h"
#include "world/ResourceManager.h"
#include "world/ResourceObject.h"
#include "base/ResourcesTemplate.h"
#include "world/SpawnResourceController.h"

#include "items/Balance.h"
#include "items/ItemUnlockManager.h"

#include "core/Localization.h"
#include "core/MyLoad.h"

#include "engine/assets/Assets.h"
#include "engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Attacks are even so that half of them is a whole number of wear: 10 gives 5, 8 gives 4 and 4
// gives 2. HandAxe goes to the left arm and can be held together with StoneAxe. Sandals have no
// stats, for the case of armour without defence.
const std::string kItems = playerItemTable(R"(
  <item_template item_id="1" name="Wood" type="Resource" max_stack="100" />
  <item_template item_id="2" name="Stick" type="Resource" max_stack="50" />
  <item_template item_id="3" name="Leaf" type="Resource" max_stack="50" />
  <item_template item_id="4" name="Stone" type="Resource" max_stack="50" />
  <item_template item_id="5" name="Meat" type="Food" max_stack="50" />
  <item_template item_id="10" name="StoneAxe" slot="RightArm" type="Axe" max_stack="1" durability="100">
    <stats><stat name="ATTACK" value="10" /></stats></item_template>
  <item_template item_id="11" name="StoneKirk" slot="RightArm" type="Pick" max_stack="1" durability="100">
    <stats><stat name="ATTACK" value="10" /></stats></item_template>
  <item_template item_id="12" name="Sword" slot="RightArm" type="Sword" max_stack="1" durability="100">
    <stats><stat name="ATTACK" value="8" /></stats></item_template>
  <item_template item_id="13" name="HandAxe" slot="LeftArm" type="Axe" max_stack="1" durability="100">
    <stats><stat name="ATTACK" value="4" /></stats></item_template>
  <item_template item_id="20" name="Helmet" slot="Head" type="Helmet" max_stack="1" durability="50">
    <stats><stat name="DEFENSE" value="6" /></stats></item_template>
  <item_template item_id="21" name="Vest" slot="Body" type="Armor" max_stack="1" durability="50">
    <stats><stat name="DEFENSE" value="4" /></stats></item_template>
  <item_template item_id="22" name="Sandals" slot="BottomLeg" type="Boots" max_stack="1" durability="50" />)");

// Each count range is one wide, which fixes the starting amount: the tree has 30, used up by three
// hits of 10. The stones have 1000, so that no single hit uses them up. Entries in the inner list
// form a group of which one is drawn per hit; entries outside it are paid on their own.
const std::string kResources = R"(<resource_templates>
  <resource_template resource_id="7" name="Tree" type="Axe" type_hp="hp" base="10" minDamage="5" count_min="30" count_max="31" respawn="600">
    <list><add_item item_name="Stick" amount="1" weight="3" /><add_item item_name="Leaf" amount="1" weight="3" /></list>
    <add_item item_name="Wood" amount="0" />
  </resource_template>
  <resource_template resource_id="4" name="BigStone" type="Pick" type_hp="hp" minDamage="0" count_min="1000" count_max="1001">
    <add_item item_name="Stone" amount="1" /></resource_template>
  <resource_template resource_id="14" name="HardStone" type="Pick" type_hp="hp" minDamage="1" count_min="1000" count_max="1001" />
  <resource_template resource_id="3" name="Bush" type="Hand" type_hp="count" count_min="3" count_max="4" respawn="300">
    <add_item item_name="Leaf" amount="1" /><add_money currency="GOLD" amount="2" /></resource_template>
  <resource_template resource_id="9" name="Crystal" type="Pick" type_hp="hp" count_min="1" count_max="2">
    <add_item item_name="Leaf" amount="-1" /></resource_template>
</resource_templates>)";

// A ledger of one creature kind: 20 HP, drops meat and gold.
struct FakeLedger final : AnimalsManager {
    std::map<int, AttackAnimal> records;
    std::vector<int> removed, attacked;
    // Gives null for an unknown kind or a removed id, otherwise the record, made at full health on
    // the first request. The caller lowers the health through the pointer, so the same record must
    // come back each time. A std::map does not move its elements, so the pointer holds until
    // Remove erases the record.
    AttackAnimal* GetAnimal(std::int32_t id, std::int32_t typeId) override {
        if (typeId != 1017) return nullptr;
        // Without this check, asking for a killed creature would make a fresh record with 20 HP,
        // and it could be killed and paid for again.
        if (std::find(removed.begin(), removed.end(), id) != removed.end()) return nullptr;
        auto [it, fresh] = records.try_emplace(id);
        if (fresh) it->second = AttackAnimal{20, id, "Litopterna", 20, {{"Leaf", 2}}};
        return &it->second;
    }
    void Remove(std::int32_t id) override {
        removed.push_back(id);
        records.erase(id);
    }
    // The kind's own goods, 2 meat and 5 gold, come first, then the extras kept on the record,
    // here 2 leaves. The extras are read from the record passed in, so it must still be alive at
    // the call.
    AnimalLoot AddItem(const AttackAnimal& r) override {
        AnimalLoot loot{{{"Meat", 2}}, 5};
        loot.items.insert(loot.items.end(), r.additem.begin(), r.additem.end());
        return loot;
    }
    void OnAttacked(UniqueObject& c) override { attacked.push_back(c.uniqueId); }
};

// Notes each amount instead of applying it, so a test sees the sign, the size and the number of
// hits passed on to the pet.
struct RidingPets final : PlayerPets {
    bool riding = false;
    std::vector<float> hp;
    bool isRiding() const override { return riding; }
    void AddHP(float amount) override { hp.push_back(amount); }
};

class GatheringTest : public ::testing::Test {
protected:
    PlayerFixture env{kItems};
    PlayerBus bus;
    SpawnResourceController* spawner = nullptr;

    GatheringTest() {
        env.h->assets().provideText("data/resources", kResources);
        // DEFAULT_ATTACK 5 is what bare hands deal, and DEFAULT_DEFENSE 0 means that defence comes
        // only from what is worn. The expected numbers below rest on both.
        env.h->assets().provideText("data/default_value", R"(<default>
            <ArmorK>1</ArmorK><WeaponK>1</WeaponK><DEFAULT_HP>100</DEFAULT_HP><DEFAULT_FOOD>100</DEFAULT_FOOD>
            <DEFAULT_OXYGEN>100</DEFAULT_OXYGEN><DEFAULT_ATTACK>5</DEFAULT_ATTACK>
            <DEFAULT_ATTACK_SPEED>1000</DEFAULT_ATTACK_SPEED><DEFAULT_ATTACK_RANGE>2</DEFAULT_ATTACK_RANGE>
            <DEFAULT_DEFENSE>0</DEFAULT_DEFENSE><RESOURCE_COLLECT_SPEED>1000</RESOURCE_COLLECT_SPEED></default>)");
        // Tables parsed earlier are dropped only after the new texts are in place, so the next
        // access reads these. The stats are then worked out again from the new defaults.
        ParseObjects::instance().clearAll();
        hub().UpdateStats(true);
        spawner = env.h->createObject("SpawnResourceController")->addComponent<SpawnResourceController>();
    }
    // lastVersion is static, and woodObtained sets it to 1; left so, the next test would start
    // with unlock records switched on.
    ~GatheringTest() override { ItemUnlockManager::lastVersion = 0; }

    MyPlayer& hub() { return env.hub(); }
    const ResourcesTemplate& kind(int id) { return *ParseObjects::instance().resources()->GetResource(id); }
    ResourceObject* resource(int typeId, int uniqueId) {
        auto* o = env.h->createObject("Res")->addComponent<ResourceObject>();
        // The ids are set before AddObject, so the spawner never receives an object without them.
        o->typeId = typeId;
        o->uniqueId = uniqueId;
        spawner->AddObject(o);
        return o;
    }
    PlayerItemsTemplate* hold(const char* name) {
        hub().AddItem(name, 1, true);
        // Found by name, so a second stack of the same item would make the answer unclear. The
        // test with a spare axe therefore calls hold first and adds the spare afterwards.
        PlayerItemsTemplate* s = hub().items.GetItemWithName(name);
        hub().EquipItem(s, true);
        return s;
    }
    // Goods can be spread over several stacks, so the amounts of all of them are added up.
    int count(const char* name) {
        int n = 0;
        for (const PlayerItemsTemplate* s : hub().items.GetItemsWithName(name))
            n += s->itemCount;
        return n;
    }
    /// What the object holds; none (-1000) once it is despawned.
    int left(int uniqueId, int typeId) {
        // Asked before the first hit, this gives the full starting amount, which is how the damage
        // table gets its value to compare with.
        const ResourcesTemplateAction* a = ResourceManager::Instance().GetResourceCount(uniqueId, kind(typeId));
        return a ? a->count : -1000;
    }
    void woodObtained(int n) {
        ItemUnlockManager::lastVersion = 1;
        // Starting afresh keeps the wood of an earlier case from being added to this one. The 1
        // given to Obtain is Wood's item_id in kItems.
        ItemUnlockManager::Instance().OnNewGame();
        if (n > 0) ItemUnlockManager::Instance().Obtain(1, n);
    }
};

} // namespace

TEST_F(GatheringTest, TheGatheringRoadFromHitToRespawn) {
    PlayerItemsTemplate* axe = hold("StoneAxe");
    ResourceObject* tree = resource(7, 7000003);
    // The time at which the tree will be used up: with its respawn of 600 it is due back at 700.
    hub().statistic.time = 100;

    for (int hit = 0; hit < 3; ++hit)
        hub().ResourceGather(tree, &kind(7));
    EXPECT_EQ(left(tree->uniqueId, 7), -1000) << "three hits of 10 use up 30";
    // The table gives Wood an amount of 0, and still it is paid: 0 means that the yield is worked
    // out from the hit and the base. An amount of -1, as on the crystal, pays nothing.
    EXPECT_GE(count("Wood"), 3) << "base 10 and a hit of 10 give 1 to 3 wood";
    EXPECT_LE(count("Wood"), 9);
    EXPECT_EQ(count("Stick") + count("Leaf"), 3) << "one draw of the group per hit";
    EXPECT_EQ(axe->itemDurability, 100 - 3 * 5) << "half the axe's attack per hit while little wood is known";

    // The records: a use and the gets of each hit, then the destruction once it is used up.
    ASSERT_FALSE(env.log.actions.empty());
    const PlayerAction& use = env.log.actions.front();
    EXPECT_EQ(use.kind, PlayerAction::Kind::Use);
    EXPECT_EQ(use.what, "StoneAxe");
    EXPECT_EQ(use.from, PlayerAction::From::Resource);
    EXPECT_EQ(use.fromName, "Tree");
    int gets = 0;
    for (const PlayerAction& a : env.log.actions)
        if (a.kind == PlayerAction::Kind::Get) {
            ++gets;
            EXPECT_EQ(a.with, "StoneAxe");
            EXPECT_EQ(a.withKind, PlayerAction::With::Instrument);
        }
    // Three hits with two gets each: one for the wood and one for the stick or leaf drawn from the
    // group.
    EXPECT_EQ(gets, 6);
    EXPECT_EQ(env.log.actions.back().kind, PlayerAction::Kind::Destruction);
    EXPECT_EQ(env.log.actions.back().what, "Tree");
    EXPECT_EQ(hub().statistic.ResourcesDict[7], 1);

    // It dissolves, stays away and refuses hits, then comes back at the first check after 600 s.
    EXPECT_TRUE(tree->dissolving());
    // Three seconds, enough for the dissolve to end and switch the object off.
    env.h.frames(30, 0.1);
    EXPECT_FALSE(tree->gameObject().activeSelf());
    // Counted once the tree is gone, so any further entry could only come from the hit that must
    // be refused.
    const std::size_t records = env.log.actions.size();
    hub().ResourceGather(tree, &kind(7));
    EXPECT_EQ(env.log.actions.size(), records);
    EXPECT_EQ(ResourceManager::Instance().despawnResource, (std::vector<ResourceDespawed>{{7000003, 700, 0}}));
    // One second short of due. The frames add 6 s of engine time so that the spawner gets to its
    // check; they do not move statistic.time, or 699 would run past 700 and the tree would be
    // back.
    hub().statistic.time = 699;
    env.h.frames(60, 0.1);
    EXPECT_FALSE(tree->gameObject().activeSelf());
    hub().statistic.time = 700;
    env.h.frames(60, 0.1);
    EXPECT_TRUE(tree->gameObject().activeSelf());
    // Being active is not enough after a dissolve: the object must also have its full size again.
    EXPECT_EQ(tree->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(ResourceManager::Instance().despawnResource.empty());
}

TEST_F(GatheringTest, TheDamageOfAHitFollowsTheToolsInHand) {
    struct Case {
        const char* why;
        std::vector<const char*> held;
        int typeId;
        int damage;            ///< what the amount loses; 0 when refused
        std::vector<int> wear; ///< durability lost by each held stack, in `held` order
        const char* toast = "";
    };
    // Each tool that wears loses half its own attack: the pair of axes deals 10 + 4 = 14 and loses
    // 5 and 2. The attack stat with a sword is the sword's 8, not 8 added to the bare hands' 5. A
    // refused hit takes nothing from either side, and a kind counted in hits loses 1 whatever the
    // tool.
    const Case cases[] = {
        {"the right tool hits with its attack", {"StoneAxe"}, 7, 10, {5}},
        {"a tool of the same type in the left hand adds its attack", {"StoneAxe", "HandAxe"}, 7, 14, {5, 2}},
        {"bare hands on a kind of minimum 0 hit with the attack stat", {}, 4, 5, {}},
        {"bare hands under a minimum of 1 are refused", {}, 14, 0, {}, "#UseStrongerItem"},
        {"a sword on stone hits with k times the attack stat (the sword's 8), and every hand wears",
         {"Sword"},
         4,
         8,
         {4}},
        {"a sword under a minimum is refused and wears nothing", {"Sword"}, 14, 0, {0}, "#UseStrongerItem"},
        {"a kind counted in hits always takes one and wears nothing", {"StoneAxe"}, 3, 1, {0}},
    };
    int id = 100;
    for (const Case& c : cases) {
        // A new player for each row, or the tools of the row before would still be in hand and add
        // to the damage.
        MyPlayer::NewGame();
        hub().UpdateStats(true);
        bus.toasts.clear();
        std::vector<PlayerItemsTemplate*> stacks;
        for (const char* name : c.held)
            stacks.push_back(hold(name));
        // What is left is kept by unique id, so a new id gives an untouched amount.
        ResourceObject* target = resource(c.typeId, ++id);
        const int before = left(target->uniqueId, c.typeId);
        hub().ResourceGather(target, &kind(c.typeId));
        EXPECT_EQ(before - left(target->uniqueId, c.typeId), c.damage) << c.why;
        for (std::size_t i = 0; i < stacks.size(); ++i)
            EXPECT_EQ(100 - stacks[i]->itemDurability, c.wear[i]) << c.why;
        // The whole list is compared, so a second or unexpected toast fails as well.
        EXPECT_EQ(bus.toasts, c.toast[0] ? std::vector<std::string>{c.toast} : std::vector<std::string>{})
            << c.why;
    }
}

TEST_F(GatheringTest, ToolsWearFasterAsThePlayerLearnsWood) {
    struct Case {
        int wood;
        int wear;
    };
    // A use of 10 costs 5 below 20 wood, 7 from 20 and the full 10 from 40; the rows stand on both
    // sides of each step. The -1 row has no unlock records at all and wears like little wood.
    for (const Case c : {Case{-1, 5}, Case{19, 5}, Case{20, 7}, Case{39, 7}, Case{40, 10}}) {
        MyPlayer::NewGame();
        if (c.wood >= 0)
            woodObtained(c.wood);
        else
            ItemUnlockManager::lastVersion = 0;
        PlayerItemsTemplate* axe = hold("StoneAxe");
        hub().UpdateDurabilityWeapon(10, {EquipedSlot::RightArm});
        EXPECT_EQ(100 - axe->itemDurability, c.wear) << c.wood << " wood";
    }
    // A tool worn out is taken off and removed; a spare of the same item takes its place.
    MyPlayer::NewGame();
    ItemUnlockManager::lastVersion = 0;
    PlayerItemsTemplate* axe = hold("StoneAxe");
    hub().AddItem("StoneAxe", 1, true);
    // 3 is less than the 5 that one use costs in this state, so the next use finishes the axe.
    hub().items.UpdateItemDurability(axe, 3);
    hub().UpdateDurabilityWeapon(10, {EquipedSlot::RightArm});
    // The worn stack has been removed, so the axe pointer must not be read any more and the checks
    // look the item up by name. The one stack left is the spare, at full durability and already in
    // hand.
    ASSERT_EQ(hub().items.GetItemsWithName("StoneAxe").size(), 1u);
    EXPECT_TRUE(hub().items.GetItemWithName("StoneAxe")->isEquipped);
    EXPECT_EQ(hub().items.GetItemWithName("StoneAxe")->itemDurability, 100);
}

TEST_F(GatheringTest, YieldsPayTheWalletAndSkipGoodsWithoutAnAmount) {
    const float gold = Balance::golds();
    ResourceObject* bush = resource(3, 3000001);
    hub().ResourceGather(bush, &kind(3));
    EXPECT_EQ(count("Leaf"), 1);
    EXPECT_EQ(Balance::golds(), gold + 2);
    ASSERT_GE(env.log.actions.size(), 3u);
    // The log keeps the order of events: the use, the leaf, then the money, which puts the gold at
    // index 2.
    EXPECT_EQ(env.log.actions[2].what, "GOLD");
    EXPECT_EQ(env.log.actions[2].whatKind, PlayerAction::What::Currency);

    // A kind whose only entry has no amount pays nothing and logs no get.
    hold("StoneKirk");
    env.log.actions.clear();
    // The crystal holds just 1, so one hit of 10 uses it up. The leaf count stays at the 1 from
    // the bush.
    hub().ResourceGather(resource(9, 9000001), &kind(9));
    EXPECT_EQ(count("Leaf"), 1);
    ASSERT_EQ(env.log.actions.size(), 2u) << "the use and, used up, the destruction";
    EXPECT_EQ(env.log.actions[1].kind, PlayerAction::Kind::Destruction);
}

TEST_F(GatheringTest, AHitWithoutTheWantedToolShowsThatToolsPicture) {
    // The picture is the build's own icon of the kind; the two kinds spelled with a Cyrillic
    // letter must find theirs as well.
    std::set<std::vector<std::uint8_t>> pictures;
    int id = 200;
    for (WeaponType tool : {WeaponType::Axe, WeaponType::Pick, WeaponType::Lance, WeaponType::Club}) {
        bus.toasts.clear();
        bus.toastIcons.clear();
        // The player holds nothing here; Hit is told directly which tool is wanted, so the four
        // kinds can be tried on the same type of object.
        resource(7, ++id)->Hit(tool);
        ASSERT_EQ(bus.toastIcons.size(), 1u) << int(tool);
        ASSERT_FALSE(bus.toastIcons[0].empty()) << int(tool);
        MyLoad::Sprite picture = MyLoad::GetIcon(bus.toastIcons[0], false);
        ASSERT_TRUE(picture) << "icon/" << bus.toastIcons[0];
        EXPECT_EQ(picture->width, 64);
        // Whole pixel contents go into the set, so two tools that ended up with the same picture
        // are caught even if their icon names differ.
        EXPECT_TRUE(pictures.insert(picture->rgba).second) << bus.toastIcons[0] << " looks like another tool";
    }
    bus.toasts.clear();
    resource(7, ++id)->Hit(WeaponType::Hand);
    EXPECT_TRUE(bus.toasts.empty()) << "bare hands are never asked for";
}

TEST_F(GatheringTest, WhileTheTutorialWaitsForAnItemEachHitGivesOne) {
    hold("StoneAxe");
    hub().tutorial.neadItem = TutorialManager::NeededItem{"Stick", 2};
    ResourceObject* tree = resource(7, 7000010);
    hub().ResourceGather(tree, &kind(7));
    hub().ResourceGather(tree, &kind(7));
    EXPECT_EQ(count("Stick"), 2);
    EXPECT_EQ(count("Wood"), 0);
    // The request stays in place with a count of 0. It is the zero, not a missing request, that
    // lets the next hit yield in the usual way.
    EXPECT_EQ(hub().tutorial.neadItem->count, 0);
    hub().ResourceGather(tree, &kind(7));
    EXPECT_GE(count("Wood"), 1) << "then the hits yield as usual";
}

TEST_F(GatheringTest, HitsTakenAreLoweredByDefenceAndWearTheArmourByShare) {
    struct Case {
        float defense, hit, taken;
    };
    // Defence works as a percentage with a floor of 1: 20 against 30 gives 20 * 0.7 = 14. At 100
    // nothing would be left and at 150 the result would be negative, so both become 1, and so does
    // a hit of 0.
    for (const Case c :
         {Case{30, 20, 14}, Case{100, 20, 1}, Case{150, 20, 1}, Case{0, 0, 1}, Case{0, 7, 7}}) {
        MyPlayer::NewGame();
        hub().UpdateStats(true);
        // Written straight into the stats with nothing worn, so the row tests the formula apart
        // from any armour.
        hub().stats.SetStatValue(StatEnum::DEFENSE, c.defense);
        const float hp = hub().stats.GetStatValue(StatEnum::HP);
        hub().PlayerAttacked(nullptr, c.hit);
        EXPECT_FLOAT_EQ(hp - hub().stats.GetStatValue(StatEnum::HP), c.taken) << c.defense << " " << c.hit;
    }

    struct Wear {
        float hit;
        int helmet, vest;
    };
    // Wear is shared by each piece's part in the total defence of 10: a hit of 10 costs the helmet
    // 6 and the vest 4. A hit of 1 would give 0.6 and 0.4, and both are raised to the least wear
    // of 1.
    for (const Wear w : {Wear{10, 6, 4}, Wear{1, 1, 1}}) {
        MyPlayer::NewGame();
        hub().UpdateStats(true);
        PlayerItemsTemplate* helmet = hold("Helmet");
        PlayerItemsTemplate* vest = hold("Vest");
        ASSERT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::DEFENSE), 10);
        hub().UpdateDurability(w.hit);
        EXPECT_EQ(50 - helmet->itemDurability, w.helmet) << w.hit;
        EXPECT_EQ(50 - vest->itemDurability, w.vest) << w.hit;
    }
    // Armour that gives no defence, with no defence in total: each piece wears the least, no worse.
    MyPlayer::NewGame();
    hub().UpdateStats(true);
    PlayerItemsTemplate* sandals = hold("Sandals");
    ASSERT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::DEFENSE), 0);
    // With a total of 0 the share would be 0 divided by 0, which has no usable result, so this
    // case has to be caught before the division or after it.
    hub().UpdateDurability(20);
    EXPECT_EQ(50 - sandals->itemDurability, 1);
}

TEST_F(GatheringTest, WhileRidingThePetTakesTheHit) {
    RidingPets pets;
    pets.riding = true;
    PlayerPets::Install(&pets);
    PlayerItemsTemplate* helmet = hold("Helmet");
    const float hp = hub().stats.GetStatValue(StatEnum::HP);
    // The floor of 1 holds for the pet too, so a hit of 0 arrives as -1. The 12 arrives whole: the
    // helmet's defence of 6 does not lower it, and the helmet does not wear.
    hub().PlayerAttacked(nullptr, 0);
    hub().PlayerAttacked(nullptr, 12);
    // The pet object is local to this test, so the process-wide slot must be emptied before the
    // function ends.
    PlayerPets::Install(nullptr);
    EXPECT_EQ(pets.hp, (std::vector<float>{-1, -12}));
    EXPECT_EQ(hub().stats.GetStatValue(StatEnum::HP), hp);
    EXPECT_EQ(helmet->itemDurability, 50);
}

TEST_F(GatheringTest, HitsOnCreaturesGoThroughTheLedger) {
    FakeLedger ledger;
    AnimalsManager::Install(&ledger);
    struct Bars {
        std::vector<EventAttackObject> seen;
        void on(const EventAttackObject& e) { seen.push_back(e); }
    } bars;
    Events::instance().AddListener(&bars, &Bars::on);
    auto* beast = env.h->createObject("Litopterna")->addComponent<UniqueObject>();
    beast->typeId = 1017;
    beast->uniqueId = 1017000001;
    auto* stranger = env.h->createObject("Ghost")->addComponent<UniqueObject>();
    // The ledger knows only type 1017, so it returns null for this one, and a hit on it must pay,
    // log and show nothing.
    stranger->typeId = 5;
    const float gold = Balance::golds();

    PlayerItemsTemplate* sword = hold("Sword");
    hub().PlayerAttackAnimals(beast); // 8: the attack stat, the sword's
    EXPECT_EQ(ledger.attacked, (std::vector<int>{1017000001}));
    EXPECT_EQ(100 - sword->itemDurability, 4) << "a melee hit wears the weapon";
    // The damage is cut to a whole number, not rounded. The health goes 20 - 8 = 12, then 12 - 4 =
    // 8, and the pet's 8.5 counts as 8 and kills exactly.
    hub().AttackAnimals(beast, 4.7f, "", ""); // 4
    EXPECT_TRUE(ledger.removed.empty());
    hub().AttackAnimals(beast, 8.5f, "", "Rex"); // 8: killed by the pet
    hub().AttackAnimals(stranger, 50, "", "");
    hub().AttackAnimals(beast, 50, "", ""); // despawned: nothing
    // Listener and ledger are locals and are taken out before the checks, because a failed ASSERT
    // returns at once and would leave pointers to destroyed objects behind.
    Events::instance().RemoveListener(&bars, &Bars::on);
    AnimalsManager::Install(nullptr);

    EXPECT_EQ(ledger.removed, (std::vector<int>{1017000001}));
    EXPECT_EQ(count("Meat"), 2);
    EXPECT_EQ(count("Leaf"), 2) << "the extras recorded on the hurt creature are paid too";
    EXPECT_EQ(Balance::golds(), gold + 5);
    // The pet's kill still counts in the player's own statistics, although the log below names the
    // pet.
    EXPECT_EQ(hub().statistic.KillsDict[1017], 1);
    // Two bars for the player's own hits of 8 and 4; the second one shows the 8 HP left of 20.
    ASSERT_EQ(bars.seen.size(), 2u) << "the pet's kill shows no bar";
    EXPECT_EQ(bars.seen[1].curValue, 8);
    EXPECT_EQ(bars.seen[1].maxValue, 20);
    EXPECT_EQ(bars.seen[1].objectType, AttackObjectType::animal);
    EXPECT_EQ(bars.seen[1].name, "#Litopterna");
    const auto kill = std::find_if(env.log.actions.begin(), env.log.actions.end(), [](const PlayerAction& a) {
        return a.kind == PlayerAction::Kind::Destruction;
    });
    ASSERT_NE(kill, env.log.actions.end());
    EXPECT_EQ(kill->what, "Litopterna");
    // A pet name passed with the hit takes the place of the weapon, although the sword is still in
    // the player's hand.
    EXPECT_EQ(kill->with, "Rex");
    EXPECT_EQ(kill->withKind, PlayerAction::With::Creature);
    EXPECT_EQ(std::count(bus.toasts.begin(), bus.toasts.end(), "#UseCombatWeapons"), 0)
        << "a sword is a weapon";
}
