/*
 * Loads the creature table once, finds templates in it by linear search and rolls the loot of a
 * kill. At start-up it also installs two callbacks, through which other code can test and
 * translate creature names without knowing the table. Loot comes from two separate rolls: a
 * template's own chance drops and gold, and a weighted list that yields at most one item. Both
 * return a new bag and draw from the caller's random generator.
 */
#include "creatures/NPCCollection.h"

#include "base/CreatureNames.h"
#include "base/RouletteAwards.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/XmlTable.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"

std::shared_ptr<const NPCCollection> ParseObjects::npcs() {
    return table<NPCCollection>().get(CacheRule::Once, [] {
        return LoadTable<NPCCollection>(NPCCollection::kAsset, NPCCollection::LoadFromText);
    });
}

namespace {

// The table is fetched at each call, so the callbacks below need it only when they run. The
// returned pointer outlasts the local shared pointer and holds only while the cache keeps the
// table.
const NPCTemplate* creatureNamed(const std::string& name) {
    const auto table = ParseObjects::instance().npcs();
    return table ? table->GetTemplateByName(name) : nullptr;
}

// The shop names creature goods by the table's names.
const bool g_namesInstalled =
    (CreatureNames::Install([](const std::string& name) { return creatureNamed(name) != nullptr; },
                            [](const std::string& name) {
                                // A name that is not in the table comes back unchanged.
                                const NPCTemplate* t = creatureNamed(name);
                                return t ? t->GetNameLocalization() : name;
                            }),
     true);

} // namespace

std::optional<NPCCollection> NPCCollection::LoadFromText(std::string_view text) {
    return readXmlTable<NPCCollection>(text, kAsset);
}

std::optional<NPCCollection> NPCCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<NPCCollection>(path);
}

// The result points into NPCs, as with the other lookups, so it is valid only while this
// collection lives and its vector is not changed.
const NPCTemplate* NPCCollection::GetTemplateById(std::int32_t id) const {
    for (const NPCTemplate& t : NPCs)
        if (t.npc_id == id) return &t;
    return nullptr;
}

const NPCTemplate* NPCCollection::GetTemplateByName(std::string_view name) const {
    for (const NPCTemplate& t : NPCs)
        if (t.name == name) return &t;
    return nullptr;
}

const NPCTemplate* NPCCollection::GetTemplateByEgg(std::string_view eggName) const {
    // Several templates may share an egg; table order decides which one is returned.
    for (const NPCTemplate& t : NPCs)
        if (t.tame.item == eggName) return &t;
    return nullptr;
}

std::vector<const NPCTemplate*> NPCCollection::GetTame() const {
    std::vector<const NPCTemplate*> out;
    for (const NPCTemplate& t : NPCs)
        if (!t.hide) out.push_back(&t);
    return out;
}

void NPCCollection::PrintArray() const {
    engine::Log::info("NPCCollection Count:{}", NPCs.size());
    for (const NPCTemplate& t : NPCs)
        engine::Log::info("{}", t.ToString());
}

// Template ---------------------------------------------------------------------------------------

std::string NPCTemplate::GetNameLocalization() const {
    // The "#" prefix is part of the key in the localisation table.
    return Localization::GetText("#" + name);
}

std::string NPCTemplate::GetIconPath() const {
    return "UI/Dinosaurs/icon/" + name + "_icon";
}

std::int32_t NPCTemplate::GetColorCost(NPCColorEnum color) const {
    // A colour with no entry and one listed at 0 give the same result, so a caller cannot tell
    // them apart.
    for (const NPCTemplateTameColor& c : tame.colors)
        if (c.color == color) return c.cost;
    return 0;
}

RouletteAwards NPCTemplate::GetReward(engine::Random& random) const {
    RouletteAwards bag;
    // Each item has its own draw, so one kill may drop several or none. A chance of 0.25 wins on
    // draws up to 25. The weighted lists of the template are not rolled here.
    for (const NPCTemplateDropItem& d : drop_item)
        if (random.range(0.0f, 100.0f) <= d.random * 100) bag.AddItem(d.name, d.amount);
    if (!drop_gold.empty()) {
        // Only the first gold entry counts. With min 2 and max 5 the amount is 2, 3 or 4.
        const NPCTemplateDropGold& g = drop_gold.front();
        // The upper bound is exclusive; equal bounds give the lower one.
        const int gold = g.max > g.min ? random.range(g.min, g.max) : g.min;
        if (gold >= 1) bag.AddMoney(Currency::GOLD, gold);
    }
    // Experience is only logged and does not go into the bag.
    if (!drop_exp.empty()) engine::Log::info("Mob drop Exp {}", drop_exp.front().amount);
    return bag;
}

namespace {

std::string dropText(const NPCTemplateDropItem& d) {
    return "Drop Item: name " + d.name + " amount " + std::to_string(d.amount) + " random " +
           std::to_string(d.random) + " weight " + std::to_string(d.weight);
}

} // namespace

std::string NPCTemplate::ToString() const {
    std::string s = " id " + std::to_string(npc_id) + " name " + name;
    for (const NPCTemplateDropItem& d : drop_item)
        s += dropText(d);
    return s;
}

// Weighted list ----------------------------------------------------------------------------------

std::int32_t NPCTemplateDropItemList::GetWeight() const {
    std::int32_t sum = 0;
    for (const NPCTemplateDropItem& d : items)
        sum += d.weight;
    return sum;
}

RouletteAwards NPCTemplateDropItemList::GetReward(engine::Random& random) const {
    RouletteAwards bag;
    // A total of 1 or less makes no draw, so it leaves the generator's sequence untouched; an
    // empty list gives an empty bag.
    const int total = GetWeight();
    // 1 to total − 1 inclusive, as the gacha draws; so the last unit of weight never wins.
    int r = total > 1 ? random.range(1, total) : 1;
    if (total <= 0) return bag;
    // With weights 2, 3 and 5, r runs from 1 to 9. For r = 6 the walk leaves 4, then 1, then -4,
    // so the third item wins. An item of weight 0 never wins, as r is still above 0 when it is
    // reached.
    for (const NPCTemplateDropItem& d : items) {
        r -= d.weight;
        if (r <= 0) {
            bag.AddItem(d.name, d.amount);
            break;
        }
    }
    return bag;
}
