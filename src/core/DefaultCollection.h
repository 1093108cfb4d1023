#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The game's default numbers: durability factors, the player's default stats, creature attack
/// delay and the no-ads countdown timings ("data/default_value", root "default").
struct DefaultCollection {
    static constexpr std::string_view xmlType = "default";

    float ArmorK = 0;
    float WeaponK = 0;
    float DEFAULT_HP = 0;
    float DEFAULT_FOOD = 0;
    float DEFAULT_OXYGEN = 0;
    float DEFAULT_ATTACK = 0;
    float DEFAULT_ATTACK_SPEED = 0;
    float DEFAULT_ATTACK_RANGE = 0;
    float DEFAULT_ATTACK_RANGE_WATER_KOEFF = 0;
    float DEFAULT_DEFENSE = 0;
    float RESOURCE_COLLECT_SPEED = 0;
    float NPC_ATTACK_DELAY = 0;
    float ADS_TIMER = 0;
    float ADS_TIMER_SHOW = 0;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("ArmorK", self.ArmorK);
        f.element("WeaponK", self.WeaponK);
        f.element("DEFAULT_HP", self.DEFAULT_HP);
        f.element("DEFAULT_FOOD", self.DEFAULT_FOOD);
        f.element("DEFAULT_OXYGEN", self.DEFAULT_OXYGEN);
        f.element("DEFAULT_ATTACK", self.DEFAULT_ATTACK);
        f.element("DEFAULT_ATTACK_SPEED", self.DEFAULT_ATTACK_SPEED);
        f.element("DEFAULT_ATTACK_RANGE", self.DEFAULT_ATTACK_RANGE);
        f.element("DEFAULT_ATTACK_RANGE_WATER_KOEFF", self.DEFAULT_ATTACK_RANGE_WATER_KOEFF);
        f.element("DEFAULT_DEFENSE", self.DEFAULT_DEFENSE);
        f.element("RESOURCE_COLLECT_SPEED", self.RESOURCE_COLLECT_SPEED);
        f.element("NPC_ATTACK_DELAY", self.NPC_ATTACK_DELAY);
        f.element("ADS_TIMER", self.ADS_TIMER);
        f.element("ADS_TIMER_SHOW", self.ADS_TIMER_SHOW);
    }

    /// The record in a document with root "default"; none when the document is not one.
    static std::optional<DefaultCollection> LoadFromText(std::string_view text);
    static std::optional<DefaultCollection> LoadFromTextAsset(std::string_view path);
    std::string ToString() const;
};
