// What a newcomer meets about the start point of the baked start island, measured against the
// shipped tables: the things to gather there yield to bare hands and the first tools, and every
// creature that can reach the start is beaten with the first sword before it could beat the player.
#include "island_baker/IslandBake.h"

#include "creatures/NPCCollection.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "items/RecipeCollection.h"
#include "player/MyPlayer.h"
#include "base/ResourcesTemplate.h"

#include "core/DefaultCollection.h"
#include "core/ParseObjects.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// What lies this near the start point is what a newcomer finds on the first walk about.
constexpr float kStartArea = 100;

const BakedIsland& islandZero() {
    static const BakedIsland island = [] {
        BakedIsland b;
        std::string error;
        EXPECT_TRUE(BakeIsland(IslandZeroRecipe(), b, error)) << error;
        return b;
    }();
    return island;
}

float fromStart(const BakedIsland& b, glm::vec3 at) {
    return std::hypot(at.x - b.enterPoint.x, at.z - b.enterPoint.z);
}

struct Tables {
    engine::testing::Harness harness;
    Tables() { ParseObjects::instance().clearAll(); }
    ~Tables() { ParseObjects::instance().clearAll(); }
    ParseObjects& p() { return ParseObjects::instance(); }
};

float ownAttack(const ItemTemplate& item) {
    for (const ItemStat& s : item.stats)
        if (s.name == StatEnum::ATTACK) return s.value;
    return 0;
}

bool yields(const ResourcesTemplate& r, const std::string& item) {
    for (const ResourcesActionAddItem& a : r.items)
        if (a.item_name == item) return true;
    for (const ResourcesAddItemList& l : r.list)
        if (l.items)
            for (const ResourcesActionAddItem& a : *l.items)
                if (a.item_name == item && a.weight > 0) return true;
    return false;
}

} // namespace

// Every resource about the start gives way to bare hands or to the first axe or pick, a tree the
// first axe fells stands beside the start, and the first axe's materials are all had by hand there.
TEST(StartArea, whatLiesAboutTheStartYieldsToHandsAndTheFirstTools) {
    Tables t;
    const BakedIsland& b = islandZero();
    auto resources = t.p().resources();
    auto items = t.p().items();
    auto recipes = t.p().recipes();
    ASSERT_TRUE(resources && items && recipes);
    const std::map<WeaponType, std::string> firstTool = {{WeaponType::Axe, "StoneAxe"},
                                                         {WeaponType::Pick, "StoneKirk"}};

    std::set<std::string> byHand; // items bare hands gather about the start
    float nearestFellable = INFINITY;
    int near = 0;
    for (const auto& cell : b.cells.cellInfo)
        for (const auto& o : cell.uniqueObjectListTemplate) {
            const float d = fromStart(b, o.position);
            if (d >= kStartArea) continue;
            ++near;
            const ResourcesTemplate* r = resources->GetResource(o.uniqueId / 1000000);
            ASSERT_NE(r, nullptr) << o.name;
            if (r->type == WeaponType::Hand || r->type_hp == ResourcesTypeHP::count) {
                for (const ItemTemplate& i : items->Items)
                    if (yields(*r, i.itemName)) byHand.insert(i.itemName);
                continue;
            }
            ASSERT_TRUE(firstTool.count(r->type)) << o.name << " needs a tool a newcomer cannot make";
            const ItemTemplate* tool = items->GetTemplate(firstTool.at(r->type));
            ASSERT_NE(tool, nullptr);
            EXPECT_LE(r->minDamage, ownAttack(*tool))
                << o.name << " at " << d << " is too hard for the " << tool->itemName;
            if (r->type == WeaponType::Axe && r->minDamage <= ownAttack(*tool))
                nearestFellable = std::min(nearestFellable, d);
        }
    EXPECT_GT(near, 5);
    EXPECT_LT(nearestFellable, 60) << "a tree the first axe fells stands beside the start";

    // The first axe, its ingredients and theirs in turn, made by hand from what the hands find.
    std::vector<std::string> needed = {"StoneAxe"};
    std::set<std::string> seen;
    while (!needed.empty()) {
        const std::string item = needed.back();
        needed.pop_back();
        if (!seen.insert(item).second || byHand.count(item)) continue;
        const RecipeTemplate* recipe = recipes->GetRecipe(item);
        ASSERT_NE(recipe, nullptr) << item << " is neither found by hand about the start nor made";
        EXPECT_TRUE(recipe->craft_place.empty()) << item << " needs a station";
        for (const Ingredients& i : recipe->ingredient)
            needed.push_back(i.item_name);
    }
}

// Every creature whose wander area and notice radius reach the start point is one the first sword
// beats: it dies within the sword's life and sooner than its bites, at its rate, would kill a
// newcomer without armour, as if it fought back from the first moment. The start-area kinds and
// their numbers are listed in assets/CONTENT.md.
TEST(StartArea, everyCreatureThatReachesTheStartFallsToTheFirstSwordFirst) {
    Tables t;
    const BakedIsland& b = islandZero();
    auto npcs = t.p().npcs();
    auto defaults = t.p().defaultValue();
    ASSERT_TRUE(npcs && defaults);

    // The newcomer: the first sword in hand, no armour.
    MyPlayer::NewGame();
    MyPlayer& p = MyPlayer::instance();
    const auto stacks = p.AddItem("WoodSword", 1, true);
    ASSERT_FALSE(stacks.empty());
    p.EquipItem(stacks.front(), true);
    const float damage = std::max(p.stats.GetStatValue(StatEnum::ATTACK), 1.f);
    const float swing = p.stats.GetStatValue(StatEnum::ATTACK_SPEED) / 1000;
    const float health = p.stats.GetStatValue(StatEnum::MAX_HP);
    const float defence = p.stats.GetStatValue(StatEnum::DEFENSE);
    EXPECT_EQ(damage, ownAttack(*stacks.front()->itemInfo));
    int swordLife = 0; // the hit that breaks the sword, worn as in the first hours
    while (p.items.GetItemInMainArm() && swordLife < 1000) {
        ++swordLife;
        p.UpdateDurabilityWeapon(damage, {EquipedSlot::RightArm});
    }

    // A bite comes once per attack clip and the pause after it.
    auto text = t.harness->assets().text("data/animators/Creature");
    ASSERT_TRUE(text);
    std::string error;
    auto animator = engine::AnimatorController::parse(*text, error);
    ASSERT_TRUE(animator) << error;
    const engine::AnimatorLayerData& base = animator->layers.at(0);
    const int attack = base.stateIndex("Attack");
    ASSERT_GE(attack, 0);
    const float biteEvery = std::ceil(base.states[std::size_t(attack)].clips.at(0).length +
                                      defaults->NPC_ATTACK_DELAY / 1000);

    std::set<std::string> reaching;
    int huntable = 0;
    for (const auto& cell : b.cells.cellInfo)
        for (const auto& c : cell.animalObjectListTemplate) {
            const NPCTemplate* k = npcs->GetTemplateById(c.uniqueId / 1000000);
            ASSERT_NE(k, nullptr) << c.name;
            const float d = fromStart(b, c.position);
            if (d < kStartArea && (k->ai.type == NPCAIEnum::SHY || k->ai.type == NPCAIEnum::RUNAWAY)) ++huntable;
            if (d > float(k->properties.spawn_radius + k->properties.danger_distance)) continue;
            if (!reaching.insert(k->name).second) continue;
            SCOPED_TRACE(k->name + " spawned " + std::to_string(int(d)) + " from the start");
            const int hits = int(std::ceil(float(k->stats.max_hp) / damage));
            const float bite = float(k->stats.attack) * (1 - defence / 100);
            const int bites = bite > 0 ? int(std::ceil(health / bite)) : 1000000;
            const float timeToKill = float(hits - 1) * swing;
            const float timeToDie = float(bites - 1) * biteEvery;
            EXPECT_LT(hits, swordLife) << "the sword breaks first";
            EXPECT_LT(timeToKill, timeToDie) << hits << " hits against " << bites << " bites";
        }
    EXPECT_FALSE(reaching.empty());
    EXPECT_GE(huntable, 2) << "creatures to hunt about the start";
}
