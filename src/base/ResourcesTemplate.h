#pragma once

#include "core/Currency.h"
#include "base/RouletteAwards.h"
#include "base/ItemEnums.h"

#include "engine/xml/XmlTraits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}
class RouletteAwards;

/// How the hits on a resource count: each removes 1, or each removes the hit's damage.
enum class ResourcesTypeHP : int { count = 0, hp = 1 };

constexpr auto xmlEnumNames(ResourcesTypeHP) {
    using E = ResourcesTypeHP;
    return std::array<engine::xml::EnumName<E>, 2>{{{E::count, "count"}, {E::hp, "hp"}}};
}

/// An item a hit yields. An amount of 0 or less is filled in from the hit when the kind has a
/// base value.
struct ResourcesActionAddItem {
    static constexpr std::string_view xmlType = "add_item";
    std::string item_name;
    std::int32_t amount = -1;
    std::int32_t weight = 0; ///< inside a weighted group only
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("item_name", self.item_name);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
    }
    std::string ToString() const;
};

/// Money a hit yields, filled in like an item.
struct ResourcesActionAddMoney {
    static constexpr std::string_view xmlType = "add_money";
    Currency currency = Currency::GOLD;
    std::int32_t amount = 0;
    std::int32_t weight = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("currency", self.currency);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
    }
    std::string ToString() const;
};

/// A weighted group: every hit draws at most one of its entries, money entries walked first.
struct ResourcesAddItemList {
    static constexpr std::string_view xmlType = "list";
    std::optional<std::vector<ResourcesActionAddItem>> items;
    std::optional<std::vector<ResourcesActionAddMoney>> moneys;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("add_item", self.items);
        f.flat("add_money", self.moneys);
    }

    /// The item weights, then the money weights, summed.
    std::int32_t GetWeight() const;
    /// One draw: r from 1 to the total weight minus 1, and the first entry that brings it to 0
    /// or below wins, money before items; empty when no entry does.
    RouletteAwards GetReward(engine::Random& random) const;
    RouletteAwards GetReward() const;
    bool FindItem(std::string_view item_name) const;
    std::string ToString() const;
};

/// One kind of gatherable object: the tool it needs, how hits count, how much a fresh object
/// holds, whether and when a used-up one comes back, and what a hit yields. Its id is the type id
/// of its world objects.
class ResourcesTemplate {
public:
    static constexpr std::string_view xmlType = "resource_template";
    std::int32_t resource_id = 0;
    std::string name; ///< "#" + name is its display text
    WeaponType type = WeaponType::Hand;
    ResourcesTypeHP type_hp = ResourcesTypeHP::hp;
    float baseValue = 0;
    float minDamage = 0;
    std::int32_t count_min = 1;
    std::int32_t count_max = 1; ///< exclusive
    bool despawn = true;
    std::int32_t respawn = 0; ///< play seconds; 0 never comes back
    std::vector<ResourcesAddItemList> list;
    std::vector<ResourcesActionAddItem> items;
    std::vector<ResourcesActionAddMoney> moneys;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("resource_id", self.resource_id);
        f.attribute("name", self.name);
        f.attribute("type", self.type);
        f.attribute("type_hp", self.type_hp);
        f.attribute("base", self.baseValue);
        f.attribute("minDamage", self.minDamage);
        f.attribute("count_min", self.count_min);
        f.attribute("count_max", self.count_max);
        f.attribute("despawn", self.despawn);
        f.attribute("respawn", self.respawn);
        f.flat("list", self.list);
        f.flat("add_item", self.items);
        f.flat("add_money", self.moneys);
    }

    /// True when a group or a direct entry can yield the item.
    bool FindItem(std::string_view item_name) const;
    /// The direct entries as written: every money entry, then every item entry.
    RouletteAwards GetReward() const;
    std::string ToString() const;
};

/// The resource table, "data/resources": the kinds in file order, read once.
class ResourcesCollection {
public:
    static constexpr std::string_view xmlType = "resource_templates";
    static constexpr std::string_view kAsset = "data/resources";
    std::vector<ResourcesTemplate> Resources;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("resource_template", self.Resources);
    }

    /// The table in a document; none (logged) when the text is not one.
    static std::optional<ResourcesCollection> LoadFromText(std::string_view text, std::string_view file = {});
    static std::optional<ResourcesCollection> LoadFromTextAsset(std::string_view path);

    /// The first kind of that name (exact), or none.
    const ResourcesTemplate* GetResource(std::string_view ResourcesName) const;
    /// The first kind with that id (a world object's type id), or none.
    const ResourcesTemplate* GetResource(std::int32_t id) const;
    bool IsResource(std::string_view ResourcesName) const { return GetResource(ResourcesName) != nullptr; }
    std::string ToString() const;
};
