#pragma once

#include "base/BuildFloor.h"
#include "base/ItemEnums.h"
#include "base/StatEnum.h"

#include "engine/assets/Assets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One entry of a placed piece's drop list: an item name and how many (below 2 gives one).
struct ItemsActionAddItem {
    static constexpr std::string_view xmlType = "drop_item";
    std::string item_name;
    int amount = -1;
    int weight = 0; ///< read by no rule
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("item_name", self.item_name);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
    }
};

/// How an item behaves outside the inventory: building placement, use, despawn of a placed piece.
struct ItemProperties {
    static constexpr std::string_view xmlType = "properties";

    using BuildFloor = ::BuildFloor;

    bool is_for_build = false;
    BuildFloor build_floor = BuildFloor::none;
    bool is_for_use = false;
    std::int64_t despawn_time = 0;         ///< game-time units after placing; 0 never
    std::string despawn_spawn;             ///< drop-bag kind made when the piece disappears; empty none
    std::vector<ItemsActionAddItem> items; ///< that bag's contents

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("is_for_building", self.is_for_build);
        f.attribute("build_floor", self.build_floor);
        f.attribute("is_for_use", self.is_for_use);
        f.attribute("despawn_time", self.despawn_time);
        f.attribute("despawn_spawn", self.despawn_spawn);
        f.flat("drop_item", self.items);
    }
};

constexpr auto xmlEnumNames(ItemProperties::BuildFloor) {
    using E = ItemProperties::BuildFloor;
    return std::array<engine::xml::EnumName<E>, 12>{{
        {E::none, "none"},
        {E::onTerrain, "onTerrain"},
        {E::onFloorGrid, "onFloorGrid"},
        {E::inbuilt, "inbuilt"},
        {E::asFloor, "asFloor"},
        {E::asRoof, "asRoof"},
        {E::onFloor, "onFloor"},
        {E::onWall, "onWall"},
        {E::terrainGrid, "terrainGrid"},
        {E::any, "any"},
        {E::move, "move"},
        {E::delete_, "delete"},
    }};
}

/// A stat the item gives while worn or held.
struct ItemStat {
    static constexpr std::string_view xmlType = "stat";
    StatEnum name = StatEnum::HP;
    float value = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("value", self.value);
    }
};

/// A stat the item adds to the other worn or held items its "type" list selects: item kinds and
/// item names, comma-separated; empty selects every item.
struct ItemStatModify {
    static constexpr std::string_view xmlType = "stat";
    StatEnum name = StatEnum::HP;
    float value = 0;
    std::string modify;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("value", self.value);
        f.attribute("type", self.modify);
    }

    bool CanModifyType(WeaponType type) const;
    bool CanModifyItem(std::string_view itemName) const;
    /// The kinds named in a comma list, in order; pieces that name no kind are skipped.
    static std::vector<WeaponType> PaseToWeaponTypeList(std::string_view text);
    /// The pieces of a comma list that name no kind, exactly as written, in order.
    static std::vector<std::string> PaseToStringList(std::string_view text);

    const std::vector<WeaponType>& types() const;
    const std::vector<std::string>& names() const;

private:
    // Parsed on first use; the table is read-only afterwards.
    mutable std::optional<std::vector<WeaponType>> m_types;
    mutable std::optional<std::vector<std::string>> m_names;
};

/// A use effect: using the item changes the stat by the value.
struct ItemActions {
    static constexpr std::string_view xmlType = "heal";
    StatEnum stat = StatEnum::HP;
    int value = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("stat", self.stat);
        f.attribute("value", self.value);
    }
};

/// One item definition of the item table. Read-only once loaded; the icon is kept on first use.
class ItemTemplate {
public:
    static constexpr std::string_view xmlType = "item_template";
    using Sprite = std::shared_ptr<const engine::Image>;

    int itemId = 0;
    std::string itemName;
    EquipedSlot slot = EquipedSlot::Inventory;
    WeaponType type = WeaponType::None;
    int max_stack = 0;
    /// The largest stack of the item: a `max_stack` below 1 stacks as 1 per stack.
    int stackLimit() const { return max_stack > 1 ? max_stack : 1; }
    std::int16_t cat_mult = 0;
    bool special = false;
    bool secret = false;
    std::int16_t m_durability = 0;
    std::string buildSet;
    int buildBonus = -1;
    ItemProperties properties;
    std::vector<ItemStat> stats;
    std::vector<ItemStatModify> stats_modify;
    std::vector<ItemActions> actions;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("item_id", self.itemId);
        f.attribute("name", self.itemName);
        f.attribute("slot", self.slot);
        f.attribute("type", self.type);
        f.attribute("max_stack", self.max_stack);
        f.attribute("cat_mult", self.cat_mult);
        f.attribute("special", self.special);
        f.attribute("secret", self.secret);
        f.attribute("durability", self.m_durability);
        f.attribute("buildSet", self.buildSet);
        f.attribute("buildBonus", self.buildBonus);
        f.element("properties", self.properties);
        f.wrapped("stats", self.stats, "stat");
        f.wrapped("extra", self.stats_modify, "stat");
        f.wrapped("actions", self.actions, "heal");
    }

    /// The durability multiplier of the item's kind: ArmorK for the armour list (tested first),
    /// WeaponK for the weapon list, else 1.
    float durabilityMultiK() const;
    /// The maximum durability: base times the multiplier, truncated toward zero.
    int durability() const;
    float getStatValue(StatEnum stat) const;
    bool is_for_equip() const { return slot != EquipedSlot::Inventory; }
    bool forShooting() const { return type == WeaponType::Bow; }
    bool IsUsable() const;
    bool IsWeapon() const;

    /// The icon "icon/<name>", kept once found; a call that finds none kept looks again.
    Sprite GetIcon() const;

    std::string GetNameLocalization() const;
    std::string GetDescriptionLocalization() const;
    std::string GetActionsLocalization() const;
    std::string GetStatsLocalization() const;
    std::string GetExtraLocalization() const;
    std::string GetDurabilityLocalization() const;
    /// With the current durability, kept in multiplied units, shown in base units.
    std::string GetDurabilityLocalization(int current) const;
    std::string GetInfoLocalization() const;

private:
    mutable Sprite m_icon;
};

/// A stat value as the item texts show it: at most 1 as a percentage, else the number.
std::string itemStatNumber(float value);
