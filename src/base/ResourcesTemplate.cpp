/*
 * Holds the loot tables of resources: loading them, looking them up and turning them into award
 * bags. A weighted list pays at most one entry per draw, while a template's own items and moneys
 * are all paid outright. The two are separate calls, so a template's reward leaves its weighted
 * groups undrawn. The parsed table is reached through ParseObjects as a shared pointer.
 */
#include "base/ResourcesTemplate.h"

#include "base/RouletteAwards.h"

#include "core/ParseObjects.h"
#include "core/XmlTable.h"

#include "engine/app/Engine.h"
#include "engine/random/Random.h"

#include <algorithm>

namespace {

// The fallback is static, so draws made without an engine continue one sequence instead of
// restarting at each call.
engine::Random& gameRandom() {
    static engine::Random fallback;
    engine::Engine* e = engine::Engine::current();
    return e ? e->random() : fallback;
}

} // namespace

std::string ResourcesActionAddItem::ToString() const {
    return " item_name " + item_name + " amount " + std::to_string(amount) + " weight " +
           std::to_string(weight);
}

std::string ResourcesActionAddMoney::ToString() const {
    return " currency " + std::string(enumName(currency)) + " amount " + std::to_string(amount) + " weight " +
           std::to_string(weight);
}

std::int32_t ResourcesAddItemList::GetWeight() const {
    // Summed in 64 bits so that the total cannot wrap before it is clamped.
    std::int64_t w = 0;
    if (items)
        for (const auto& i : *items)
            w += i.weight;
    if (moneys)
        for (const auto& m : *moneys)
            w += m.weight;
    // A table whose weights overflow would draw from a wrapped range; hold it to what a draw can take.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(w, INT32_MIN, INT32_MAX));
}

// Walks the entries, moneys first, subtracting weights until the draw is used up. With a money of
// weight 3 and items of 5 and 2, the draw is 1 to 9: 1 to 3 pays the money, 4 to 8 the first item
// and 9 the second. Reordering the entries or the two loops changes what a given draw pays.
RouletteAwards ResourcesAddItemList::GetReward(engine::Random& random) const {
    RouletteAwards bag;
    const std::int32_t w = GetWeight();
    // 1 up to but excluding the total, as the game has always drawn.
    std::int64_t r = w == 1 ? 1 : random.range(1, w);
    // A draw of 0 or less would otherwise pay the first entry even at weight 0; past this line a
    // zero-weight entry cannot be picked.
    if (r <= 0) return bag;
    if (moneys)
        for (const auto& m : *moneys) {
            r -= m.weight;
            if (r <= 0) {
                bag.AddMoney(m.currency, m.amount);
                return bag;
            }
        }
    if (items)
        for (const auto& i : *items) {
            r -= i.weight;
            if (r <= 0) {
                bag.AddItem(i.item_name, i.amount);
                return bag;
            }
        }
    // Reached when the weights run out before the draw does, so the bag is empty.
    return bag;
}

RouletteAwards ResourcesAddItemList::GetReward() const {
    return GetReward(gameRandom());
}

bool ResourcesAddItemList::FindItem(std::string_view item_name) const {
    // An absent item list finds nothing; moneys are not searched.
    return items && std::any_of(items->begin(), items->end(),
                                [&](const ResourcesActionAddItem& i) { return i.item_name == item_name; });
}

std::string ResourcesAddItemList::ToString() const {
    std::string s;
    if (items)
        for (const auto& i : *items)
            s += i.ToString() + "\n";
    if (moneys)
        for (const auto& m : *moneys)
            s += m.ToString() + "\n";
    return s;
}

// Looks in the weighted groups as well as the outright items, so a hit means the item can be
// listed here, not that GetReward() pays it.
bool ResourcesTemplate::FindItem(std::string_view item_name) const {
    for (const auto& group : list)
        if (group.FindItem(item_name)) return true;
    return std::any_of(items.begin(), items.end(),
                       [&](const ResourcesActionAddItem& i) { return i.item_name == item_name; });
}

RouletteAwards ResourcesTemplate::GetReward() const {
    RouletteAwards bag;
    for (const auto& m : moneys)
        bag.AddMoney(m.currency, m.amount);
    for (const auto& i : items)
        bag.AddItem(i.item_name, i.amount);
    return bag;
}

std::string ResourcesTemplate::ToString() const {
    std::string s = " resource_id " + std::to_string(resource_id) + " name " + name + " type " +
                    std::string(enumName(type)) + " type_hp " + std::string(enumName(type_hp)) +
                    " baseValue " + std::to_string(baseValue) + " count_min " + std::to_string(count_min) +
                    " count_max " + std::to_string(count_max) + " despawn " + (despawn ? "true" : "false") +
                    " respawn " + std::to_string(respawn);
    for (const auto& group : list)
        s += "\n List: \n" + group.ToString();
    s += "\n items: \n";
    for (const auto& i : items)
        s += i.ToString() + "\n";
    s += "\n moneys: \n";
    for (const auto& m : moneys)
        s += m.ToString() + "\n";
    return s;
}

std::optional<ResourcesCollection> ResourcesCollection::LoadFromText(std::string_view text,
                                                                     std::string_view file) {
    return readXmlTable<ResourcesCollection>(text, file.empty() ? kAsset : file);
}

std::optional<ResourcesCollection> ResourcesCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<ResourcesCollection>(path);
}

// The first match wins when names repeat. The result points into this collection, so it must not
// outlive it.
const ResourcesTemplate* ResourcesCollection::GetResource(std::string_view ResourcesName) const {
    for (const auto& r : Resources)
        if (r.name == ResourcesName) return &r;
    return nullptr;
}

const ResourcesTemplate* ResourcesCollection::GetResource(std::int32_t id) const {
    for (const auto& r : Resources)
        if (r.resource_id == id) return &r;
    return nullptr;
}

std::string ResourcesCollection::ToString() const {
    std::string s;
    for (const auto& r : Resources)
        s += r.ToString() + "\n";
    return s;
}

std::shared_ptr<const ResourcesCollection> ParseObjects::resources() {
    // Keep the returned shared pointer for as long as a template found through it is in use.
    return table<ResourcesCollection>().get(CacheRule::Once, [] {
        return LoadTable<ResourcesCollection>(ResourcesCollection::kAsset, [](std::string_view text) {
            return ResourcesCollection::LoadFromText(text);
        });
    });
}
