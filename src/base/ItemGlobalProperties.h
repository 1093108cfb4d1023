#pragma once

#include "base/ItemEnums.h"
#include "base/StatEnum.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A named list of item kinds sharing a multiplier (the armour and weapon durability groups).
struct ItemGlobalPropertiesList {
    static constexpr std::string_view xmlType = "type_list";
    ItemGlobalPropertiesListType id = ItemGlobalPropertiesListType::armor;
    std::string type; ///< kind names, comma-separated
    float k = 0;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("type", self.type);
        f.attribute("k", self.k);
    }

    bool ContainsInList(WeaponType t) const;
    /// The kinds of "type", parsed on first use and kept.
    const std::vector<WeaponType>& GetWeaponType() const;

private:
    mutable std::optional<std::vector<WeaponType>> m_list;
};

/// A building set: pieces naming it in "buildSet" share its comfort bonus.
struct BuildSetProperties {
    static constexpr std::string_view xmlType = "build_set";
    int id = 0;
    std::string name;
    int buildBonus = 0;
    int cap = 0;
    std::string unlockItemName;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("name", self.name);
        f.attribute("buildBonus", self.buildBonus);
        f.attribute("cap", self.cap);
        f.attribute("unlockItemName", self.unlockItemName);
    }
};

/// One stat change of a status effect.
struct StatMod {
    static constexpr std::string_view xmlType = "stat";
    float value = 0;
    StatEnum stat = StatEnum::HP;
    bool isMult = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("value", self.value);
        f.attribute("stat", self.stat);
        f.attribute("isMult", self.isMult);
    }
};

/// A status-effect template (the sleep buffs).
struct EffectTemplateCfg {
    static constexpr std::string_view xmlType = "effect_template";
    std::string name;
    int maxTime = 0;
    std::string sprite;
    std::vector<StatMod> stats;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("maxTime", self.maxTime);
        f.attribute("sprite", self.sprite);
        f.flat("stat", self.stats);
    }
};

/// The item table's global properties: type lists, building sets, status effects.
struct ItemGlobalProperties {
    static constexpr std::string_view xmlType = "properties";
    std::vector<ItemGlobalPropertiesList> list;
    std::vector<BuildSetProperties> build_set;
    std::vector<EffectTemplateCfg> effects;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("type_list", self.list);
        f.flat("build_set", self.build_set);
        f.flat("effect_template", self.effects);
    }

    /// Whether the first list with that id holds the kind (later lists of the id are not read).
    bool ContainsInList(ItemGlobalPropertiesListType id, WeaponType t) const;
    /// The first such list's kinds; empty when no list has the id.
    std::vector<WeaponType> GetWeaponType(ItemGlobalPropertiesListType id) const;
    float GetK(ItemGlobalPropertiesListType id) const;

private:
    const ItemGlobalPropertiesList* first(ItemGlobalPropertiesListType id) const;
};
