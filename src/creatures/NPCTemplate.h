#pragma once

#include "base/SavePlayerPet.h"

#include "engine/xml/XmlTraits.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RouletteAwards;
namespace engine {
class Random;
}

/// How a wild creature behaves toward what comes near.
enum class NPCAIEnum : std::int32_t { AGGRESSIVE = 0, INDIFFERENT = 1, SHY = 2, GUARD = 3, RUNAWAY = 4 };
constexpr auto xmlEnumNames(NPCAIEnum) {
    using E = NPCAIEnum;
    return std::array<engine::xml::EnumName<E>, 5>{{{E::AGGRESSIVE, "AGGRESSIVE"},
                                                    {E::INDIFFERENT, "INDIFFERENT"},
                                                    {E::SHY, "SHY"},
                                                    {E::GUARD, "GUARD"},
                                                    {E::RUNAWAY, "RUNAWAY"}}};
}
enum class NPCSkinEnum : std::int32_t { SKIN = 0, WOOL = 1 };
constexpr auto xmlEnumNames(NPCSkinEnum) {
    using E = NPCSkinEnum;
    return std::array<engine::xml::EnumName<E>, 2>{{{E::SKIN, "SKIN"}, {E::WOOL, "WOOL"}}};
}
/// Where the taming screen sends a player who lacks eggs.
enum class NPCTakeEnum : std::int32_t { gold_gacha = 0, crystal_gacha = 1, offers = 2 };
constexpr auto xmlEnumNames(NPCTakeEnum) {
    using E = NPCTakeEnum;
    return std::array<engine::xml::EnumName<E>, 3>{
        {{E::gold_gacha, "gold_gacha"}, {E::crystal_gacha, "crystal_gacha"}, {E::offers, "offers"}}};
}

struct NPCAI {
    static constexpr std::string_view xmlType = "ai";
    NPCAIEnum type = NPCAIEnum::AGGRESSIVE;
    bool carnivore = false; ///< may start its life eating a carcass
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("type", self.type);
        f.attribute("carnivore", self.carnivore);
    }
};

struct NPCStats {
    static constexpr std::string_view xmlType = "stats";
    std::int32_t max_hp = 0;
    std::int32_t walk_speed = 0;
    std::int32_t run_speed = 0;
    std::int32_t fly_speed = 0;
    std::int32_t attack = 0; ///< one bite
    float attack_speed = 1000;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("max_hp", self.max_hp);
        f.attribute("walk_speed", self.walk_speed);
        f.attribute("run_speed", self.run_speed);
        f.attribute("fly_speed", self.fly_speed);
        f.attribute("attack", self.attack);
        f.attribute("attack_speed", self.attack_speed);
    }
};

struct NPCSProperties {
    static constexpr std::string_view xmlType = "properties";
    std::int32_t respawn_time = 300;    ///< seconds of play from a kill to the return
    std::int32_t spawn_radius = 0;      ///< of the wander area
    std::int32_t stopping_distance = 0; ///< the body's reach
    std::int32_t danger_distance = 0;   ///< radius in which it notices targets
    std::int32_t despawn_delay = 0;     ///< seconds a body lies before it goes
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("respawn_time", self.respawn_time);
        f.attribute("spawn_radius", self.spawn_radius);
        f.attribute("stopping_distance", self.stopping_distance);
        f.attribute("danger_distance", self.danger_distance);
        f.attribute("despawn_delay", self.despawn_delay);
    }
};

struct NPCTemplateDropItem {
    static constexpr std::string_view xmlType = "drop_item";
    std::string name;
    std::int32_t amount = 0;
    float random = 1.0f; ///< chance of a chance drop, 1 = always
    std::int32_t weight = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("amount", self.amount);
        f.attribute("random", self.random);
        f.attribute("weight", self.weight);
    }
};

/// A weighted list: one of its items drops per kill.
struct NPCTemplateDropItemList {
    static constexpr std::string_view xmlType = "list";
    std::vector<NPCTemplateDropItem> items;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("drop_item", self.items); }
    std::int32_t GetWeight() const;
    /// At most one item: r from 1 to the total weight minus 1, walked down the weights.
    RouletteAwards GetReward(engine::Random& random) const;
};

struct NPCTemplateDropExp {
    static constexpr std::string_view xmlType = "drop_exp";
    std::int32_t amount = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.attribute("amount", self.amount); }
};

struct NPCTemplateDropGold {
    static constexpr std::string_view xmlType = "drop_gold";
    std::int32_t min = 0;
    std::int32_t max = 0; ///< exclusive
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("min", self.min);
        f.attribute("max", self.max);
    }
};

struct NPCTemplateTameColor {
    static constexpr std::string_view xmlType = "colors";
    NPCColorEnum color = NPCColorEnum::NORMAL;
    std::int32_t cost = 0; ///< gold
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("color", self.color);
        f.attribute("cost", self.cost);
    }
};

struct NPCTemplateTame {
    static constexpr std::string_view xmlType = "tame";
    std::string item; ///< the egg that tames it
    std::int32_t count = 0;
    std::int32_t resurrect = 0;
    bool can_attack = true;
    bool can_ride = true;
    bool can_fly = false;
    bool canSwim = false;       ///< on the water's surface
    bool canUnderwater = false; ///< under water
    bool canBottom = false;     ///< on the sea bottom
    bool canWalk = true;
    float ResTime = 0;
    NPCSkinEnum skin = NPCSkinEnum::SKIN;
    std::vector<NPCTemplateTameColor> colors;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("item", self.item);
        f.attribute("count", self.count);
        f.attribute("resurrect", self.resurrect);
        f.attribute("can_attack", self.can_attack);
        f.attribute("can_ride", self.can_ride);
        f.attribute("can_fly", self.can_fly);
        f.attribute("can_swim", self.canSwim);
        f.attribute("can_underwater", self.canUnderwater);
        f.attribute("can_bottom", self.canBottom);
        f.attribute("can_walk", self.canWalk);
        f.attribute("res_time", self.ResTime);
        f.attribute("skin", self.skin);
        f.flat("colors", self.colors);
    }
    /// Lives in the water: it swims or dives.
    bool InWater() const { return canSwim || canUnderwater; }
};

/// One creature kind of the creature table.
struct NPCTemplate {
    static constexpr std::string_view xmlType = "npc_template";
    std::int32_t npc_id = 0; ///< the type id of its world objects
    std::string name;
    bool hide = false; ///< left out of the tameable list
    NPCTakeEnum take = NPCTakeEnum::crystal_gacha;
    NPCAI ai;
    NPCStats stats;
    NPCSProperties properties;
    std::vector<NPCTemplateDropItemList> list;
    std::vector<NPCTemplateDropItem> drop_item;
    std::vector<NPCTemplateDropExp> drop_exp;
    std::vector<NPCTemplateDropGold> drop_gold;
    NPCTemplateTame tame;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("npc_id", self.npc_id);
        f.attribute("name", self.name);
        f.attribute("hide", self.hide);
        f.attribute("take", self.take);
        f.element("ai", self.ai);
        f.element("stats", self.stats);
        f.element("properties", self.properties);
        f.flat("list", self.list);
        f.flat("drop_item", self.drop_item);
        f.flat("drop_exp", self.drop_exp);
        f.flat("drop_gold", self.drop_gold);
        f.element("tame", self.tame);
    }

    /// The localised name ("#" + name).
    std::string GetNameLocalization() const;
    std::string GetIconPath() const;
    /// Gold cost of the first colour entry of that colour; 0 without one.
    std::int32_t GetColorCost(NPCColorEnum color) const;
    /// The kind's own drops of one kill: each chance drop whose draw from 0 to 100 is at most
    /// random × 100, then gold from min to max − 1 (when at least 1).
    RouletteAwards GetReward(engine::Random& random) const;
    /// The debug text of the template and its drops.
    std::string ToString() const;
};
